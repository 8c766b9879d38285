/*
 * Draws onto a kept QImage that paintEvent copies to the screen, so each drawing call leaves a
 * mark until Cls or SetzeGroesse, and each ends with update() to repaint. SetzeMassstab sets a
 * user scale that ZuPixel and ZuBenutzer map linearly onto the plot area, the picture less its
 * margins. Lines and circles are clipped to that area widened by one pixel, while TextPixel can
 * write anywhere, including the margins. Mouse events reach the optional callbacks in user units,
 * and ueberlagerung paints over the picture without changing it.
 */
#include "Bildfeld.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QPainter>

namespace {
// Made a child of the box, so Qt deletes it with the box.
class FokusAuswahl : public QObject {
 public:
  explicit FokusAuswahl(QLineEdit* box) : QObject(box), box_(box) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // After the focus event, or the mouse click that brought the focus would clear the selection.
    if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
    // Returns false so the focus event still reaches the box.
    return false;
  }

 private:
  QLineEdit* box_;
};
}  // namespace

void WaehleAllesBeiFokus(QLineEdit* box) { box->installEventFilter(new FokusAuswahl(box)); }

Bildfeld::Bildfeld(QWidget* parent, QSize groesse, QMargins rand) : QWidget(parent), rand_(rand) {
  // Needed so mouse moves with no button held still reach maus_bewegt.
  setMouseTracking(true);
  SetzeGroesse(groesse);
}

// The picture is replaced and the plot area rebuilt from the margins; e.g. 560 by 440 with margins
// 60, 15, 20, 45 gives an area from (60, 15) to (540, 395). The user scale is kept.
void Bildfeld::SetzeGroesse(QSize groesse) {
  setFixedSize(groesse);
  bild_ = QImage(groesse, QImage::Format_RGB32);
  flaeche_ = QRectF(QPointF(rand_.left(), rand_.top()),
                    QPointF(groesse.width() - rand_.right(), groesse.height() - rand_.bottom()));
  Cls();
}

// Affects only later drawing; what is already in the picture is not redrawn.
void Bildfeld::SetzeMassstab(double links, double rechts, double oben, double unten) {
  links_ = links;
  rechts_ = rechts;
  oben_ = oben;
  unten_ = unten;
}

void Bildfeld::Cls() {
  bild_.fill(Qt::white);
  update();
}

QPointF Bildfeld::ZuPixel(double x, double y) const {
  // oben maps to the top edge and unten to the bottom, so a larger oben makes y rise upward; with
  // oben 2, unten -1.5 and an area top 15, height 380, y = 0 lands at about pixel 232.
  return {flaeche_.left() + (x - links_) / (rechts_ - links_) * flaeche_.width(),
          flaeche_.top() + (y - oben_) / (unten_ - oben_) * flaeche_.height()};
}

// The inverse of ZuPixel, used to turn mouse positions into user units.
QPointF Bildfeld::ZuBenutzer(QPointF p) const {
  return {links_ + (p.x() - flaeche_.left()) / flaeche_.width() * (rechts_ - links_),
          oben_ + (p.y() - flaeche_.top()) / flaeche_.height() * (unten_ - oben_)};
}

void Bildfeld::Rahmen() {
  QPainter p(&bild_);
  p.setPen(Qt::black);
  p.drawRect(flaeche_);
  update();
}

void Bildfeld::Linie(double x1, double y1, double x2, double y2, const QColor& farbe, int breite) {
  QPainter p(&bild_);
  p.setRenderHint(QPainter::Antialiasing);
  // The extra pixel keeps lines lying on the frame whole while cutting what falls outside the
  // area.
  p.setClipRect(flaeche_.adjusted(-1, -1, 1, 1));
  p.setPen(QPen(farbe, breite));
  p.drawLine(ZuPixel(x1, y1), ZuPixel(x2, y2));
  update();
}

void Bildfeld::Kreis(double x, double y, double radius, const QColor& fuellung, const QColor& rand) {
  QPainter p(&bild_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(flaeche_.adjusted(-1, -1, 1, 1));
  p.setPen(rand);
  p.setBrush(fuellung);
  // The radius in x units is scaled by area width over x range and kept at 1.5 px at least; e.g.
  // 0.0015 on a 0 to 0.3 range 480 px wide gives 2.4 px.
  const double r = std::max(1.5, std::abs(radius / (rechts_ - links_) * flaeche_.width()));
  p.drawEllipse(ZuPixel(x, y), r, r);
  update();
}

// The alignment flags move the text's top-left corner by its measured size; e.g. AlignRight |
// AlignVCenter at (55, 100) with text 30 by 14 px starts the text at (25, 93).
void Bildfeld::TextPixel(QPointF pos, const QString& text, int ausrichtung, bool fett) {
  QPainter p(&bild_);
  QFont f = font();
  f.setBold(fett);
  p.setFont(f);
  p.setPen(Qt::black);
  const QFontMetricsF m(f);
  const QSizeF s(m.horizontalAdvance(text), m.height());
  double x = pos.x(), y = pos.y();
  if (ausrichtung & Qt::AlignRight) x -= s.width();
  if (ausrichtung & Qt::AlignHCenter) x -= s.width() / 2;
  if (ausrichtung & Qt::AlignBottom) y -= s.height();
  if (ausrichtung & Qt::AlignVCenter) y -= s.height() / 2;
  p.drawText(QRectF(QPointF(x, y), s), Qt::AlignLeft | Qt::AlignTop, text);
  update();
}

void Bildfeld::Text(double x, double y, const QString& text, int ausrichtung, bool fett,
                    const QColor& farbe) {
  // Only black text takes the aligned path; other colours are drawn from the point as the baseline
  // start, with no alignment and no bold.
  if (farbe == Qt::black) {
    TextPixel(ZuPixel(x, y), text, ausrichtung, fett);
    return;
  }
  QPainter p(&bild_);
  p.setPen(farbe);
  p.drawText(ZuPixel(x, y), text);
  update();
}

void Bildfeld::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, bild_);
  // Runs after the picture, so the overlay sits on top on every repaint.
  if (ueberlagerung) ueberlagerung(p);
}

void Bildfeld::mousePressEvent(QMouseEvent* e) {
  // The button passed is the one that changed.
  if (maus_runter) maus_runter(ZuBenutzer(e->position()), e->button());
}

void Bildfeld::mouseMoveEvent(QMouseEvent* e) {
  // The buttons passed are all those held during the move.
  if (maus_bewegt) maus_bewegt(ZuBenutzer(e->position()), e->buttons());
}

void Bildfeld::mouseReleaseEvent(QMouseEvent* e) {
  if (maus_hoch) maus_hoch(ZuBenutzer(e->position()), e->button());
}
