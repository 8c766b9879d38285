#pragma once
// A picture box: a kept picture with a user scale for the plot area and a margin around it for
// axis texts. What is drawn stays until Cls(); mouse events arrive in user units.
#include <QImage>
#include <QWidget>
#include <functional>

class QLineEdit;

// A box that selects its whole text when it gets the focus.
void WaehleAllesBeiFokus(QLineEdit* box);

class Bildfeld : public QWidget {
 public:
  Bildfeld(QWidget* parent, QSize groesse, QMargins rand);

  // User scale of the plot area: x from links (left) to rechts, y from oben (top) to unten.
  void SetzeMassstab(double links, double rechts, double oben, double unten);
  void Cls();
  void Rahmen();
  void Linie(double x1, double y1, double x2, double y2, const QColor& farbe, int breite = 1);
  // A filled circle; the radius is in x units, as the picture boxes measure it.
  void Kreis(double x, double y, double radius, const QColor& fuellung, const QColor& rand);
  // Text at a user point; ausrichtung: Qt::AlignLeft/Right/HCenter with Top/Bottom/VCenter.
  void Text(double x, double y, const QString& text, int ausrichtung, bool fett = false,
            const QColor& farbe = Qt::black);
  // Text at a picture position in pixels (the margins).
  void TextPixel(QPointF p, const QString& text, int ausrichtung, bool fett = false);

  QPointF ZuPixel(double x, double y) const;
  QPointF ZuBenutzer(QPointF pixel) const;
  QRectF Zeichenflaeche() const { return flaeche_; }
  const QImage& Bild() const { return bild_; }
  // Resizes the picture (and clears it).
  void SetzeGroesse(QSize groesse);

  // Mouse in user units: button pressed / moved / released.
  std::function<void(QPointF, Qt::MouseButton)> maus_runter;
  std::function<void(QPointF, Qt::MouseButtons)> maus_bewegt;
  std::function<void(QPointF, Qt::MouseButton)> maus_hoch;
  // Drawn over the kept picture on every paint (a mark that moves, without touching the picture).
  std::function<void(QPainter&)> ueberlagerung;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QImage bild_;
  QMargins rand_;
  QRectF flaeche_;
  double links_ = 0, rechts_ = 1, oben_ = 1, unten_ = 0;
};
