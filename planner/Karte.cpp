/*
 * Draws the airfield markers onto the map picture, converting degrees to pixels through the global
 * calibration; FlugplatzListe and Kalibrierung must be loaded first.
 */
#include "Karte.h"

#include <QImage>
#include <QPainter>

#include "Kalibrierung.h"
#include "Listen.h"

namespace cairnset {

void ZeichneFlugplatzKreise(QImage& bild) {
  QPainter p(&bild);
  p.setPen(QPen(QColor(255, 255, 0), 0));
  p.setBrush(Qt::NoBrush);
  for (int32_t i = 1; i <= FlugplatzAnzahl; ++i) {
    const AirportInfoType& a = FlugplatzListe[static_cast<size_t>(i)];
    const int mx = LaengeNachPixelX(a.Laenge), my = BreiteNachPixelY(a.Breite);
    for (int r : {8, 9, 10}) p.drawEllipse(QPoint(mx, my), r, r);
  }
}

}  // namespace cairnset
