#pragma once
// frmPolare: the speed polar (sink over speed) or glide ratio over speed, up to six curves, with
// table points that can be dragged in edit mode.
#include <QMainWindow>
#include <vector>

#include "Regeln.h"

class Bildfeld;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class frmCurvana;

class frmPolare : public QMainWindow {
 public:
  explicit frmPolare(frmCurvana& haupt);

  // Opened from the main window; false when the window refuses (a seventh curve).
  bool Zeige(bool gleitzahl);
  void Init();
  void Diagramm();
  void Kurve(int klappe, const QColor& farbe);
  void Zurueck();
  void Schliessen();

  // The edit menu entry, the coordinates frame and its OK.
  void SchalteEdit();
  void ZeigeKoordinaten();
  void KoordinatenOk();

  bool Gleitzahlmodus() const { return gleitzahl_; }
  bool Beiseite() const { return beiseite_; }
  int Kurvenzahl() const { return kurvenZahl_; }
  const Achsen& Achsen_() const { return achsen_; }
  const std::vector<::Kurve>& Kurven() const { return kurven_; }
  Bildfeld* Bild() const { return bild_; }

  // Drag of a table point in user units: press, move, release.
  void MausRunter(QPointF p);
  void MausBewegt(QPointF p);
  void MausHoch(QPointF p);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ZeichneKurve(const ::Kurve& c);
  void Neuzeichnen();
  void Vorbereiten();

  frmCurvana& haupt_;
  Bildfeld* bild_ = nullptr;
  QLabel* legende_[6] = {};
  QAction* edit_ = nullptr;
  QAction* koordinatenMenu_ = nullptr;
  QGroupBox* koordinaten_ = nullptr;
  QLineEdit* koordBox_[6] = {};
  QFrame* werte_ = nullptr;
  QLabel* werteV_ = nullptr;
  QLabel* werteY_ = nullptr;

  bool gleitzahl_ = false;
  bool beiseite_ = false;
  bool editModus_ = false;
  bool rueckenflug_ = false;
  bool geschlossen_ = false;
  int kurvenZahl_ = 0;
  Achsen achsen_;
  std::vector<::Kurve> kurven_;
  // The dragged point.
  bool gegriffen_ = false;
  int zeile_ = 0;
  double ca_ = 0, fahrt_ = 0, y_ = 0;
  QPoint griff_;
};
