#pragma once
// Drawing onto the map picture, in map pixels.
class QImage;

namespace cairnset {

// Three yellow circles (radius 8, 9 and 10 pixels) around every airfield of FlugplatzListe.
void ZeichneFlugplatzKreise(QImage& bild);

}  // namespace cairnset
