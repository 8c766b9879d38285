#pragma once
// frmCurvana, the polar tool's main window: loads and stores the aircraft data file, shows the
// CL-CD or CL-alpha diagram, edits table points and opens the polar and table windows.
#include <QMainWindow>
#include <memory>

#include "Haupt.h"

class Bildfeld;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class frmPolare;

class frmCurvana : public QMainWindow {
 public:
  explicit frmCurvana(Haupt& h);
  ~frmCurvana() override;

  // Start: the command line (empty: nothing loaded).
  void Start(const std::string& kommandozeile);

  void ZeichneCaCw();
  void ZeichneCaCwKurve(int klappe);
  void ZeichneCaAlfa();
  void ZeichneCaAlfaKurve(int klappe);
  void ZeichneCaAlfaKurveAktiv(int klappe);
  void CaAlfaKurve();
  void VWGZ();
  void ZWerte();

  // Loading and storing as the menu does (an empty path shows the chooser).
  void Laden(const std::string& pfad);
  void Speichern();
  // Refreshes what the window shows of the aircraft, as when it is shown again.
  void Aktivieren();

  // What the polar and table windows read.
  int BallastWert() const;
  double DichteWert() const;
  bool BesteWerte() const;
  bool Rueckenflug() const;
  double Gewicht() const;

  // The polar window's "&Back" and "&Close".
  void PolareBeiseite(bool gleitzahl);
  void PolareGeschlossen();

  Haupt& h;
  Bildfeld* Diagramm = nullptr;
  frmPolare* Polare() const { return polare_.get(); }

 private:
  void Aufbauen();
  void ZeigePolare(bool gleitzahl);
  void ZeigeTabelle(bool klappen);
  void PunktGewaehlt();
  void KlappeGewaehlt();
  void CwFeinGeaendert(int wert);
  void CwUebernehmen(double cw);
  void CwEingabeFertig();
  void NimmCwText(const QString& text);
  void SinkenEingabe();
  void GleitzahlEingabe();
  void FahrtEingabe();
  void FahrtLeisteGeaendert(int wert);
  void BallastGeaendert(int wert);
  void DichteFertig();
  void KoordinateFertig(QLineEdit* box, double reset);
  void AnsichtCaCw();
  void AnsichtCaAlfa();
  void AlfaKlappeGewaehlt(int k);
  void TrimmFertig(QLineEdit* box, float& ziel);
  void CwMaxFertig();
  void MarkierePunkt();
  double Koordinate(QLineEdit* box) const;

  std::unique_ptr<frmPolare> polare_;
  bool feinScharf_ = false;
  bool fahrtSperre_ = false;
  double vorherigeDichte_ = 1.225;
  int alfaKlappe_ = 1;
  int mausWinkel_ = 0;
  int verschiebung_ = 0;
  int bearbeiteteZeile_ = 0;
  bool punktGewaehlt_ = false;

  QAction* menuPolare_ = nullptr;
  QLabel* flugzeug_ = nullptr;
  QScrollBar* ballast_ = nullptr;
  QLabel* ballastLabel_ = nullptr;
  QLabel* gewicht_ = nullptr;
  QLineEdit* dichte_ = nullptr;
  QListWidget* hoehen_ = nullptr;
  QLineEdit* koord_[6] = {};
  QScrollBar* punkt_ = nullptr;
  QLabel* caLabel_ = nullptr;
  QScrollBar* klappe_ = nullptr;
  QLabel* klappeLabel_ = nullptr;
  QLabel* cwLabel_ = nullptr;
  QLineEdit* cwEingabe_ = nullptr;
  QScrollBar* cwFein_ = nullptr;
  QLineEdit* punktV_ = nullptr;
  QLineEdit* punktW_ = nullptr;
  QLineEdit* punktGz_ = nullptr;
  QLineEdit* fahrt_ = nullptr;
  QScrollBar* fahrtLeiste_ = nullptr;
  QLineEdit* intW_ = nullptr;
  QLineEdit* intGz_ = nullptr;
  QLineEdit* intCa_ = nullptr;
  QLineEdit* intCw_ = nullptr;
  QCheckBox* beste_ = nullptr;
  QCheckBox* ruecken_ = nullptr;
  QPushButton* knopfPolare_ = nullptr;
  QPushButton* knopfGleitzahl_ = nullptr;
  QPushButton* knopfTabelle_ = nullptr;
  QPushButton* knopfKlappen_ = nullptr;
  QRadioButton* caCw_ = nullptr;
  QRadioButton* caAlfa_ = nullptr;
  QGroupBox* alfaRahmen_ = nullptr;
  QLabel* kopfZahl_[7] = {};
  QCheckBox* sichtbar_[7] = {};
  QRadioButton* aktiv_[7] = {};
  QCheckBox* steigungCheck_ = nullptr;
  QLineEdit* steigung_ = nullptr;
  QLabel* theorie_ = nullptr;
  QLineEdit* caMax_ = nullptr;
  QLabel* caMaxHinweis_ = nullptr;
  QLabel* zaehler_ = nullptr;
  QCheckBox* position_ = nullptr;
  QLineEdit* trimmKopf_ = nullptr;
  QLineEdit* trimmSchwanz_ = nullptr;
  QLineEdit* cwMax_ = nullptr;
  QLineEdit* stufen_ = nullptr;
};
