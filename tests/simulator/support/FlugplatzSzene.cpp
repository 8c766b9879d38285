#include "FlugplatzSzene.h"

#include <cmath>

#include "Gelaende.h"
#include "Himmel.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"
#include "moveobjekte.h"

namespace kx::test {

void LasseFlugplatzLeben(int32_t minuten) {
  const uint8_t karte = Kartenseite;
  Kartenseite = 1;
  for (int32_t k = 0; k < minuten * 60 * 25; ++k) {
    ++Bildzaehler;
    ++Aufrufzaehler;
    BewegeUndZeichneObjekte();
  }
  Kartenseite = karte;
}

bool SeglerAmBoden(int32_t platz, int32_t slot) {
  const int16_t p = FlugplatzObjekte[platz][slot].Routenpunkt;
  return p == 0 || p >= 17;
}

void SetzeFlugplatzSzene(int32_t platz) {
  const FlugplatzTyp& a = Flugplaetze[platz];
  float mx = 0, my = 0;
  int n = 0;
  for (int32_t j = 1; j <= a.Seglerzahl; ++j) {
    if (!SeglerAmBoden(platz, j)) continue;
    mx += FlugplatzObjekte[platz][j].X;
    my += FlugplatzObjekte[platz][j].Y;
    ++n;
  }
  if (n > 0) {
    mx /= static_cast<float>(n);
    my /= static_cast<float>(n);
  }
  const float quer = a.Bahnrichtung + (a.Platzrundenseite < 0 ? 1.5706806f : -1.5706806f);
  const float blick = quer + 3.14159265f;  // compass heading of the view
  FlugzeugX = mx + 130 * std::sin(quer);
  FlugzeugY = my - 130 * std::cos(quer);
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - 24;
  HoeheUeberGrund = -24;
  Kurswinkel = blick - 1.5706806f;
  Schraeglage = Nickwinkel = 0.0f;
  AugeX = FlugzeugX - 20 * std::sin(blick);
  AugeY = FlugzeugY + 20 * std::cos(blick);
  AugeZ = FlugzeugZ - 6;
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
  Cockpitansicht = 0;
  Fremdansicht = 0;
  Orbitansicht = 1;
  KameraAbstand = std::hypot(20.0f, 6.0f);
  Navigationsseite = 0;
  KameraAzimut = Kurswinkel;  // the camera's azimuth in the heading's own sense
  KameraElevation = -std::atan(6.0f / 20.0f);
  Blickkurs = blick * 57.3f;
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
  WendeDunstAn();
}

}  // namespace kx::test
