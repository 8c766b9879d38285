/*
 * Shows the speed polar (sink over speed) or the glide ratio over speed of the aircraft loaded in
 * the main window's `h`, and lets table points be dragged to new drag values. The constructor
 * builds the menu, the picture, six legend labels, the coordinates frame and a yellow readout box,
 * then routes the picture's mouse callbacks and overlay into this class. Zeige either opens the
 * window fresh, resetting the axes and drawing the active flap in black, or, after Zurueck set it
 * aside, adds one more curve in the next colour. Every drawn curve is kept in `kurven_` so that
 * Neuzeichnen can repaint them after a drag. closeEvent puts the window back into its fresh state.
 */
#include "PolareForm.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "Bildfeld.h"
#include "CurvanaForm.h"
#include "NumberFormat.h"
#include "Texte.h"

namespace {

// Lets the values box be dragged over the picture with the left button.
class Verschieber : public QObject {
 public:
  // Parented to the box it moves, so it is deleted with it.
  explicit Verschieber(QWidget* w) : QObject(w), w_(w) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      // Remembers where inside the box the press happened.
      griff_ = static_cast<QMouseEvent*>(e)->position().toPoint();
    } else if (e->type() == QEvent::MouseMove &&
               (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) {
      // Subtracting the grab offset keeps the same spot of the box under the cursor while it
      // moves.
      const QPoint p = w_->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint()) - griff_;
      const QRect r = w_->parentWidget()->rect();
      // Clamped so the box stays wholly inside the picture.
      w_->move(std::clamp(p.x(), 0, r.width() - w_->width()), std::clamp(p.y(), 0, r.height() - w_->height()));
    }
    // Returns false so the box and its labels still receive every event.
    return false;
  }

 private:
  QWidget* w_;
  QPoint griff_;
};

}  // namespace

frmPolare::frmPolare(frmCurvana& haupt) : haupt_(haupt) {
  edit_ = menuBar()->addAction(tx(Text::EditAus));
  edit_->setObjectName("MenuEdit");
  connect(edit_, &QAction::triggered, this, [this] { SchalteEdit(); });
  koordinatenMenu_ = menuBar()->addAction(tx(Text::MenuKoordinaten));
  koordinatenMenu_->setObjectName("MenuKoordinaten");
  connect(koordinatenMenu_, &QAction::triggered, this, [this] { ZeigeKoordinaten(); });
  auto* zurueck = menuBar()->addAction(tx(Text::MenuZurueck));
  zurueck->setObjectName("MenuZurueck");
  connect(zurueck, &QAction::triggered, this, [this] { Zurueck(); });
  auto* schliessen = menuBar()->addAction(tx(Text::MenuSchliessen));
  schliessen->setObjectName("MenuSchliessen");
  connect(schliessen, &QAction::triggered, this, [this] { Schliessen(); });

  auto* zentrum = new QWidget(this);
  setCentralWidget(zentrum);
  auto* zeile = new QHBoxLayout(zentrum);
  // A 640×480 picture whose margins leave room for the axis labels and titles.
  bild_ = new Bildfeld(zentrum, QSize(640, 480), QMargins(60, 45, 15, 45));
  bild_->setObjectName("PolarBild");
  zeile->addWidget(bild_, 0, Qt::AlignTop);
  auto* rechts = new QVBoxLayout;
  // Six legend slots, one per possible curve, hidden until Kurve fills one.
  for (int i = 0; i < 6; ++i) {
    legende_[i] = new QLabel(zentrum);
    legende_[i]->setObjectName(QString("Legende%1").arg(i));
    legende_[i]->hide();
    rechts->addWidget(legende_[i]);
  }
  koordinaten_ = new QGroupBox(tx(Text::Koordinaten), zentrum);
  koordinaten_->setObjectName("KoordinatenRahmen");
  auto* kg = new QGridLayout(koordinaten_);
  kg->addWidget(new QLabel(tx(Text::Start)), 0, 1);
  kg->addWidget(new QLabel(tx(Text::Ende)), 0, 2);
  kg->addWidget(new QLabel(tx(Text::Delta)), 0, 3);
  kg->addWidget(new QLabel("v [km/h]:"), 1, 0);
  auto* yName = new QLabel(koordinaten_);
  yName->setObjectName("KoordYName");
  kg->addWidget(yName, 2, 0);
  for (int i = 0; i < 6; ++i) {
    koordBox_[i] = new QLineEdit(koordinaten_);
    koordBox_[i]->setObjectName(QString("Koord%1").arg(i));
    koordBox_[i]->setMaximumWidth(60);
    WaehleAllesBeiFokus(koordBox_[i]);
    // Boxes 0–2 (start, end and step of v) go in row 1 and boxes 3–5 (the y values) in row 2.
    // ZeigeKoordinaten and KoordinatenOk use the same order.
    kg->addWidget(koordBox_[i], 1 + i / 3, 1 + i % 3);
  }
  auto* ok = new QPushButton(tx(Text::Ok), koordinaten_);
  ok->setObjectName("KoordOk");
  auto* abbrechen = new QPushButton(tx(Text::Abbrechen), koordinaten_);
  kg->addWidget(ok, 3, 1);
  kg->addWidget(abbrechen, 3, 2);
  connect(ok, &QPushButton::clicked, this, [this] { KoordinatenOk(); });
  connect(abbrechen, &QPushButton::clicked, koordinaten_, &QWidget::hide);
  koordinaten_->hide();
  rechts->addWidget(koordinaten_);
  rechts->addStretch();
  zeile->addLayout(rechts);

  // A child of the picture, so it is positioned in picture pixels and stays over the diagram.
  werte_ = new QFrame(bild_);
  werte_->setObjectName("WerteBox");
  werte_->setAutoFillBackground(true);
  QPalette p = werte_->palette();
  p.setColor(QPalette::Window, Qt::yellow);
  werte_->setPalette(p);
  werte_->setFrameShape(QFrame::Box);
  auto* wl = new QVBoxLayout(werte_);
  auto* titel = new QLabel(tx(Text::MausWerte), werte_);
  QFont f = titel->font();
  f.setBold(true);
  titel->setFont(f);
  wl->addWidget(titel);
  werteV_ = new QLabel(werte_);
  werteY_ = new QLabel(werte_);
  wl->addWidget(werteV_);
  wl->addWidget(werteY_);
  werte_->adjustSize();
  werte_->installEventFilter(new Verschieber(werte_));
  werte_->hide();

  // Only the left button starts or ends a drag; any move reaches MausBewegt so the readout follows
  // the cursor.
  bild_->maus_runter = [this](QPointF q, Qt::MouseButton b) {
    if (b == Qt::LeftButton) MausRunter(q);
  };
  bild_->maus_bewegt = [this](QPointF q, Qt::MouseButtons) { MausBewegt(q); };
  bild_->maus_hoch = [this](QPointF q, Qt::MouseButton b) {
    if (b == Qt::LeftButton) MausHoch(q);
  };
  // Draws the grabbed point while it is dragged, filled with the colour of the newest curve.
  bild_->ueberlagerung = [this](QPainter& painter) {
    if (!gegriffen_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(kurven_.empty() ? QColor(Qt::black) : kurven_.back().farbe);
    // The x range cancels out, so the radius is the drawing width divided by 300, with a minimum
    // of 3 pixels. A 600-pixel-wide area gives 2, so 3 is used.
    const double r = std::max(3.0, (achsen_.xBis - achsen_.xVon) / 300 /
                                       (achsen_.xBis - achsen_.xVon) * bild_->Zeichenflaeche().width());
    painter.drawEllipse(bild_->ZuPixel(fahrt_, y_), r, r);
  };
  resize(900, 600);
}

bool frmPolare::Zeige(bool gleitzahl) {
  if (beiseite_) {
    // `kurvenZahl_` counts the added curves, so refusing at 5 caps the window at six curves in
    // slots 0 to 5.
    if (kurvenZahl_ >= 5) {
      meldePiep(tx(Text::NurSechsKurven));
      return false;
    }
    // Raised before drawing, so the new curve gets the next colour and legend slot. The count
    // rises even when nothing is loaded.
    ++kurvenZahl_;
    show();
    if (haupt_.h.geladen()) Kurve(haupt_.h.AktiveKlappe, Kurvenfarbe(kurvenZahl_));
    return true;
  }
  // A fresh open. Init resets the axes to their defaults and Diagramm drops any earlier curves.
  gleitzahl_ = gleitzahl;
  QString titel = tx(gleitzahl_ ? Text::MenuGleitzahl : Text::KnopfPolare);
  if (haupt_.Rueckenflug()) titel += " (" + tx(Text::Rueckenflug) + ")";
  setWindowTitle(titel);
  Init();
  show();
  return true;
}

void frmPolare::Init() {
  achsen_ = Standardachsen(gleitzahl_);
  Diagramm();
}

// BerechneKurve reads `Flugmasse` and `Dichte` from `h`, so this runs before every curve
// computation.
void frmPolare::Vorbereiten() {
  Haupt& h = haupt_.h;
  h.Flugmasse = h.Startgewicht + haupt_.BallastWert();
  h.Dichte = haupt_.DichteWert();
}

// Clears the picture, the kept curves and the legends, then draws the grid, the labels and the
// active flap's curve.
void frmPolare::Diagramm() {
  Bildfeld& b = *bild_;
  b.Cls();
  kurven_.clear();
  for (QLabel* l : legende_) l->hide();
  const Achsen& a = achsen_;
  // The polar's default axes have y 0 at the top and 5 at the bottom, so sink grows downward.
  // Glide-ratio axes have 50 at the top.
  b.SetzeMassstab(a.xVon, a.xBis, a.yOben, a.yUnten);
  b.Rahmen();
  const QColor gitter(170, 170, 170);
  // The 0.0001 keeps a quotient that lands just below a whole number from being rounded down.
  // Example: (250 − 50) / 25 = 8 gives 9 vertical lines.
  const long nx = kx::files::pascalRound((a.xBis - a.xVon) / a.xSchritt + 0.0001);
  for (long i = 0; i <= nx; ++i) b.Linie(a.xVon + i * a.xSchritt, a.yOben, a.xVon + i * a.xSchritt, a.yUnten, gitter);
  const double yMin = std::min(a.yOben, a.yUnten), yMax = std::max(a.yOben, a.yUnten);
  const long ny = kx::files::pascalRound((yMax - yMin) / a.ySchritt + 0.0001);
  for (long i = 0; i <= ny; ++i) b.Linie(a.xVon, yMin + i * a.ySchritt, a.xBis, yMin + i * a.ySchritt, gitter);
  const QRectF f = b.Zeichenflaeche();
  // At least one interval, so the division in the loop below never divides by zero.
  const long tx1 = std::max(1L, static_cast<long>(kx::files::pascalRound((a.xBis - a.xVon) / a.xSchritt)));
  for (long i = 0; i <= tx1; ++i) {
    const double x = f.left() + f.width() * i / tx1;
    const QString t = QString::number(std::lround(a.xVon + (a.xBis - a.xVon) * i / tx1));
    // The glide-ratio diagram labels x along its bottom edge. The polar labels x along the top,
    // where sink 0 lies.
    if (gleitzahl_) {
      b.TextPixel(QPointF(x, f.bottom() + 3), t, Qt::AlignHCenter | Qt::AlignTop);
    } else {
      b.TextPixel(QPointF(x, f.top() - 3), t, Qt::AlignHCenter | Qt::AlignBottom);
    }
  }
  for (long i = 0; i <= ny; ++i) {
    // Glide-ratio labels count up from the minimum. Polar labels step from yOben toward yUnten;
    // with the default axes that gives 0, 1, …, 5.
    const double y = gleitzahl_ ? yMin + i * a.ySchritt : a.yOben + (a.yUnten > a.yOben ? 1 : -1) * i * a.ySchritt;
    b.TextPixel(QPointF(f.left() - 5, b.ZuPixel(a.xVon, y).y()), ZeigeZahl(y, 1), Qt::AlignRight | Qt::AlignVCenter);
  }
  if (gleitzahl_) {
    b.TextPixel(QPointF(f.center().x(), f.bottom() + 22), "v [km/h]", Qt::AlignHCenter | Qt::AlignTop, true);
  } else {
    b.TextPixel(QPointF(f.center().x(), f.top() - 24), "v [km/h]", Qt::AlignHCenter | Qt::AlignBottom, true);
  }
  b.TextPixel(QPointF(2, f.center().y()), tx(gleitzahl_ ? Text::AchseGz : Text::AchseW), Qt::AlignLeft | Qt::AlignBottom, true);
  b.TextPixel(QPointF(2, f.center().y()), "[m/s]", Qt::AlignLeft | Qt::AlignTop, true);
  if (haupt_.h.geladen()) Kurve(haupt_.h.AktiveKlappe, Qt::black);
}

// Joins consecutive computed points with lines, then marks the table points with circles.
void frmPolare::ZeichneKurve(const ::Kurve& c) {
  for (size_t i = 1; i < c.linie.size(); ++i) {
    bild_->Linie(c.linie[i - 1].x(), c.linie[i - 1].y(), c.linie[i].x(), c.linie[i].y(), c.farbe);
  }
  // The radius is in x units, 1/300 of the range. Example: a range of 50 to 250 gives about 0.67
  // km/h.
  const double r = (achsen_.xBis - achsen_.xVon) / 300;
  for (const QPointF& p : c.punkte) bild_->Kreis(p.x(), p.y(), r, c.farbe, c.farbe);
}

void frmPolare::Kurve(int klappe, const QColor& farbe) {
  // Flap numbers above 6 draw nothing.
  if (klappe > 6) return;
  Haupt& h = haupt_.h;
  Vorbereiten();
  // Kept so that a later MausRunter mirrors the CL the same way this curve did.
  rueckenflug_ = haupt_.Rueckenflug();
  ::Kurve c = BerechneKurve(h, klappe, haupt_.BesteWerte(), rueckenflug_, gleitzahl_, achsen_.xBis, kurvenZahl_);
  c.farbe = farbe;
  // The clamp keeps the slot index within the six labels.
  QLabel* l = legende_[std::clamp(kurvenZahl_, 0, 5)];
  l->setText(c.legende);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, farbe);
  l->setPalette(p);
  l->show();
  ZeichneKurve(c);
  kurven_.push_back(std::move(c));
}

void frmPolare::Neuzeichnen() {
  // The picture with every kept curve, without clearing the curves.
  std::vector<::Kurve> kurven = std::move(kurven_);
  const bool geladen = haupt_.h.geladen();
  const int aktive = haupt_.h.AktiveKlappe;
  haupt_.h.AktiveKlappe = 0;  // Diagramm draws no curve of its own here
  Diagramm();
  // The active flap is restored only while an aircraft is loaded; otherwise it stays at 0.
  haupt_.h.AktiveKlappe = geladen ? aktive : 0;
  kurven_ = std::move(kurven);
  for (size_t i = 0; i < kurven_.size(); ++i) {
    ZeichneKurve(kurven_[i]);
    // Each label still holds the text that Kurve gave it, so showing it again is enough.
    legende_[std::min<size_t>(i, 5)]->show();
  }
}

void frmPolare::SchalteEdit() {
  editModus_ = !editModus_;
  edit_->setText(tx(editModus_ ? Text::EditAn : Text::EditAus));
  werte_->setVisible(editModus_);
  // Places the readout 20 px from the right edge and 5 px from the top, every time edit mode is
  // switched on.
  if (editModus_) werte_->move(bild_->width() - werte_->width() - 20, 5);
  bild_->setCursor(editModus_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

// `p` is in diagram units, km/h and sink or glide ratio. Nothing is grabbed outside edit mode,
// without an aircraft, or at speeds of 0 and below.
void frmPolare::MausRunter(QPointF p) {
  Haupt& h = haupt_.h;
  if (!editModus_ || !h.geladen() || p.x() <= 0) return;
  Vorbereiten();
  double ca = kx::files::pascalRound(h.CaAusFahrt(p.x()) * 10) / 10.0;
  if (rueckenflug_) ca = -ca;
  // Only CLs strictly between −1 and 2 are grabbed, and only when the flap has a drag value there
  // (1 marks none).
  if (ca >= 2 || ca <= -1 || h.CwAusCa(ca, h.AktiveKlappe) == 1) return;
  gegriffen_ = true;
  ca_ = ca;
  zeile_ = static_cast<int>(kx::files::pascalRound(10 + 10 * ca));
  // The point snaps to the speed of the row's own CL, so only its y moves during the drag.
  fahrt_ = h.FahrtAusCa(std::fabs(ca));
  y_ = p.y();
  bild_->update();
}

void frmPolare::MausBewegt(QPointF p) {
  if (!editModus_) return;
  // The readout follows the cursor in edit mode even when nothing is grabbed.
  werteV_->setText("v[km/h]: " + ZeigeZahl(p.x(), 2));
  werteY_->setText((gleitzahl_ ? QString("L/D: ") : QString("w[m/s]: ")) + ZeigeZahl(p.y(), 3));
  if (!gegriffen_) return;
  y_ = p.y();
  bild_->update();
}

void frmPolare::MausHoch(QPointF p) {
  if (!gegriffen_) return;
  gegriffen_ = false;
  y_ = p.y();
  Haupt& h = haupt_.h;
  // A release at y 0 writes nothing; otherwise CwAusKurvenY turns the y into the new drag of the
  // grabbed row for the active flap.
  if (y_ != 0) h.CaCwTabelle[zeile_][h.AktiveKlappe] = static_cast<float>(CwAusKurvenY(gleitzahl_, y_, ca_, fahrt_));
  if (!kurven_.empty()) {
    Vorbereiten();
    ::Kurve& letzte = kurven_.back();
    const QColor farbe = letzte.farbe;
    const int nummer = static_cast<int>(kurven_.size()) - 1;
    // Only the newest curve is recomputed. A best-values curve (flap 0) is rebuilt in best mode
    // from the active flap.
    letzte = BerechneKurve(h, letzte.klappe == 0 ? h.AktiveKlappe : letzte.klappe, letzte.klappe == 0,
                           rueckenflug_, gleitzahl_, achsen_.xBis, nummer);
    letzte.farbe = farbe;
  }
  Neuzeichnen();
}

void frmPolare::ZeigeKoordinaten() {
  // The y boxes always show min before max, whichever of the two is at the top of the diagram.
  const double werte[6] = {achsen_.xVon, achsen_.xBis, achsen_.xSchritt,
                           std::min(achsen_.yOben, achsen_.yUnten), std::max(achsen_.yOben, achsen_.yUnten),
                           achsen_.ySchritt};
  for (int i = 0; i < 6; ++i) koordBox_[i]->setText(ZeigeZahl(werte[i], 2));
  findChild<QLabel*>("KoordYName")->setText(gleitzahl_ ? "L/D:" : "w [m/s]  :");
  koordinaten_->show();
}

void frmPolare::KoordinatenOk() {
  double w[6];
  for (int i = 0; i < 6; ++i) {
    const auto v = LeseZahl(koordBox_[i]->text());
    if (!v) {
      meldePiep(tx(Text::KoordinatenPruefen));
      return;
    }
    w[i] = *v;
  }
  if (!(w[0] < w[1])) {
    meldePiep(tx(Text::KoordinatenPruefen));
    return;
  }
  // Turns the typed min and max back into top and bottom: the glide ratio puts its maximum on top,
  // the polar its minimum, so sink grows downward.
  Achsen a{w[0], w[1], w[2], 0, 0, w[5]};
  a.yOben = gleitzahl_ ? w[4] : w[3];
  a.yUnten = gleitzahl_ ? w[3] : w[4];
  // Also rejects more than 1000 grid steps on either axis.
  if (!(w[3] < w[4]) || !AchsenGueltig(a) || (a.xBis - a.xVon) / a.xSchritt > 1000 ||
      (w[4] - w[3]) / a.ySchritt > 1000) {
    meldePiep(tx(Text::KoordinatenPruefen2));
    return;
  }
  koordinaten_->hide();
  achsen_ = a;
  Diagramm();
}

void frmPolare::Zurueck() {
  // While set aside only curves can be added, so the axes menu and frame are hidden.
  koordinatenMenu_->setVisible(false);
  koordinaten_->hide();
  beiseite_ = true;
  hide();
  haupt_.PolareBeiseite(gleitzahl_);
}

void frmPolare::Schliessen() {
  // close() goes on to closeEvent, which resets the window for the next fresh open.
  geschlossen_ = true;
  close();
}

void frmPolare::closeEvent(QCloseEvent* e) {
  // Back to a fresh state: the next Zeige opens anew instead of adding a curve, and the axes menu
  // returns.
  beiseite_ = false;
  gleitzahl_ = false;
  kurvenZahl_ = 0;
  kurven_.clear();
  koordinatenMenu_->setVisible(true);
  e->accept();
  haupt_.PolareGeschlossen();
}

void frmPolare::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (beiseite_ || !isVisible()) return;
  // 260 × 20 px are left for the legend column and the margins.
  const QSize frei = centralWidget()->size() - QSize(260, 20);
  // Below 200 × 150 px, or with an unchanged size, the picture is left as it is.
  if (frei.width() < 200 || frei.height() < 150 || frei == bild_->size()) return;
  bild_->SetzeGroesse(frei);
  // Axes that sum to zero, as the all-zero defaults before the first Zeige do, are replaced by the
  // standard axes.
  if (achsen_.xVon + achsen_.xBis == 0) achsen_ = Standardachsen(gleitzahl_);
  // Diagramm clears the kept curves, so after a resize only the active flap's curve is shown.
  Diagramm();
}
