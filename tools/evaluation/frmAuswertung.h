#pragma once
// frmAuswertung ("Auswertung"): the evaluation tool's main window. The map (or the circling plot),
// the barogram and the page text follow one cursor record.
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <string>

#include "Ansichten.h"
#include "modAuswertung.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QTimer;

namespace kx::tallyview {

class Flaeche;

class frmAuswertung : public QMainWindow {
 public:
  enum Seite { kAllgemein = 0, kPunkt, kAbschnitt, kVergleich };

  frmAuswertung();
  ~frmAuswertung() override;

  // Window load: the layout, the archive question, the map picture and the result and settings
  // files. False when a message ended the program.
  bool laden();
  void Init();
  void Restauration();

  // Called once a reader's message has ended the program (default: leave the event loop with 1).
  std::function<void()> beiEnde;
  bool beendet() const { return beendet_; }

  // State the tests look at.
  int cursor() const { return cursor_; }
  int seite() const { return seite_; }
  int zoom() const { return zoom_; }
  Zeitfenster fenster() const { return {t1_, t2_}; }
  bool archivmodus() const { return archivmodus_; }
  const std::string& archivname() const { return archivname_; }
  QImage kartenbild() const { return karte_; }
  QImage barogrammbild() const { return baro_; }
  // Barogram x of a time of the shown window (clock time, or elapsed time on the comparison page).
  double barogrammX(double t) const { return baroX(t); }
  QImage plotbild() const { return plotBild_; }
  QString seitentext() const;
  QString hinweis() const;
  const Kreisplot& kreisplot() const { return plot_; }
  bool flugwegAnsicht() const { return flugweg_; }
  // Map-frame pixel of a position.
  static QPointF kartenpunkt(double breite, double laenge);
  void setzeCursor(int r) { bewegeCursor(r); }
  void setzeMitte(double m);
  void waehleSeite(int s);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Flugdateien dateien() const;
  void beenden(const std::string& meldung);
  void ersteAktivierung();
  void neuLaden();
  bool taste(int key, Qt::KeyboardModifiers mods);

  void bewegeCursor(int r);
  void zeichneKarte(bool vergleich);
  void zeichneStrecke(int a, int b, const QColor& farbe);
  void karteZumCursor();
  void neuesBarogramm(double t1, double t2);
  void zeichneBarogramm();
  void ZeichneVergleichsbarogramm();
  void zeichneVergleichsfenster();
  void zeichneAchsen(QPainter& p, double versatz);
  double baroX(double t) const;
  void hervorheben();
  void zeichneAbschnitt(const QColor& farbe);
  void zeichnePlot();
  void setzeAnsicht(bool flugweg);
  void setzeText(const std::string& text, const QColor& farbe);
  void zeigeText(const std::string& text);
  void abschnittBewegung();
  void abschnittTaste();
  void abschnittLoeschen();
  void vergleichBewegung();
  void LadeVergleichsfluege();
  void animationsSchritt();

  // Widgets.
  QScrollArea* kartenFenster_ = nullptr;
  Flaeche* karteW_ = nullptr;
  Flaeche* plotW_ = nullptr;
  QWidget* leiste_ = nullptr;
  QRadioButton* stAbs_ = nullptr;
  QRadioButton* stLuft_ = nullptr;
  QLineEdit* mitteText_ = nullptr;
  QScrollBar* mitteBalken_ = nullptr;
  Flaeche* baroW_ = nullptr;
  QGroupBox* rahmen_ = nullptr;
  QListWidget* seiten_ = nullptr;
  QRadioButton* karteKnopf_ = nullptr;
  QRadioButton* flugwegKnopf_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* hinweis_ = nullptr;
  QGroupBox* vergleichsBox_ = nullptr;
  QCheckBox* animation_ = nullptr;
  QScrollBar* tempo_ = nullptr;
  QTimer* timer_ = nullptr;

  // Pictures kept between events.
  QImage kartenGrund_;
  QImage karte_;
  QImage baro_;
  QImage plotBild_;

  bool beendet_ = false;
  bool ersteAktivierungOffen_ = false;
  bool archivmodus_ = false;
  std::string archivname_;
  int cursor_ = 1;
  int seite_ = -1;
  bool flugweg_ = false;
  bool vergleichAktiv_ = false;
  // Barogram window (s of day; elapsed s on the comparison page) and zoom divisors.
  double t1_ = 0, t2_ = 1;
  int zoom_ = 1, vergleichsZoom_ = 1;
  double baroRand_ = 0;
  double hoeheOben_ = 500, hoeheUnten_ = 0;
  int hlErster_ = 0, hlLetzter_ = 0;
  Kreisplot plot_;
  double mitte_ = 0;
  bool luftVergleich_ = true;
  QPointF messAnfang_, messEnde_, zugAnfang_;
  bool messen_ = false;
  enum class Abschnitt { kKeiner, kAnfang, kMarkiert } abschnitt_ = Abschnitt::kKeiner;
  bool zahlenOffen_ = false;
};

}  // namespace kx::tallyview
