/*
 * Builds airfield scenes for picture tests by writing the glider's position, attitude, camera and
 * launch flags straight into shared state. Each scene then rebuilds the terrain grids and haze
 * around the new eye with BauePlatzUmAugeAuf. Scenes that need a launch type pick the first
 * airfield with it (1 for the winch scenes, 2 for the tow scenes), set AktuellerFlugplatz and
 * return its index, or return -1 before changing anything. LasseFlugplatzLeben advances the
 * airfield objects by whole minutes of frames. SeilVomSitz checks a cockpit picture for the winch
 * cable over grass.
 */
#include "FlugplatzSzene.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Gelaende.h"
#include "SceneryPictures.h"
#include "Himmel.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"
#include "fliegen_Start.h"
#include "moveobjekte.h"
#include "moveobjekte_Staub.h"

namespace kx::test {

namespace {

// The orbit camera `abstand` m behind the glider on compass heading `blick` and `hoehe` m above it.
void SetzeKameraHinter(float blick, float abstand, float hoehe) {
  // The camera's azimuth in the heading's own sense.
  SetzeOrbitkamera(FlugzeugX - abstand * std::sin(blick), FlugzeugY + abstand * std::cos(blick), FlugzeugZ - hoehe,
                   std::hypot(abstand, hoehe), blick - 1.5706806f, -std::atan(hoehe / abstand));
  // Blickkurs is kept in degrees, at 57.3 per radian.
  Blickkurs = blick * 57.3f;
}

int32_t ersterPlatz(int32_t startart) {
  // Searches in index order and returns the first airfield with that launch type; returns -1 when
  // none has it.
  for (int32_t i = 0; i < AnzahlFlugplaetze; ++i)
    if (Flugplaetze[i].Startart == startart) return i;
  return -1;
}

void BauePlatzUmAugeAuf() {
  // Scenes call this after placing the glider and camera; it builds the rotation matrices, near
  // grid, cell distances and coarse grid, and applies the haze last.
  Drehmatrizen();
  BaueNahgitter();
  BerechneZellabstaende();
  BaueGrobgitter();
  WendeDunstAn();
}

}  // namespace

void LasseFlugplatzLeben(int32_t minuten) {
  const uint8_t karte = Kartenseite;
  // The map page is forced to 1 while the objects move, then restored, so the caller's page is
  // unchanged.
  Kartenseite = 1;
  // Assumes 25 frames a second: 2 minutes make 3000 calls, each advancing both frame counters
  // first.
  for (int32_t k = 0; k < minuten * 60 * 25; ++k) {
    ++Bildzaehler;
    ++Aufrufzaehler;
    BewegeUndZeichneObjekte();
  }
  Kartenseite = karte;
}

bool SeglerAmBoden(int32_t platz, int32_t slot) {
  const int16_t p = FlugplatzObjekte[platz][slot].Routenpunkt;
  // Route point 0, or 17 and above, counts as on the ground.
  return p == 0 || p >= 17;
}

void SetzeFlugplatzSzene(int32_t platz) {
  const FlugplatzTyp& a = Flugplaetze[platz];
  float mx = 0, my = 0;
  int n = 0;
  // Covers slots 1..Seglerzahl; slot 0 is the one the tow scenes move.
  for (int32_t j = 1; j <= a.Seglerzahl; ++j) {
    if (!SeglerAmBoden(platz, j)) continue;
    mx += FlugplatzObjekte[platz][j].X;
    my += FlugplatzObjekte[platz][j].Y;
    ++n;
  }
  // With no glider on the ground the centre stays at (0, 0).
  if (n > 0) {
    mx /= static_cast<float>(n);
    my /= static_cast<float>(n);
  }
  // Views from 150 m off the centre, a quarter turn to whichever side of the runway heading the
  // sign of the circuit side selects.
  SetzeBlickAufPunkt(mx, my, a.Bahnrichtung + (a.Platzrundenseite < 0 ? 1.5706806f : -1.5706806f), 150);
}

void SetzeBlickAufPunkt(float x, float y, float richtung, float abstand, float hoehe) {
  const float blick = richtung + 3.14159265f;  // compass heading of the view
  // The glider stands abstand-20 m from the point along richtung and faces back the opposite way.
  // The camera sits 20 m behind it, so the eye ends up abstand m from the point; for abstand 150
  // the glider is 130 m out and the camera 150 m.
  FlugzeugX = x + (abstand - 20) * std::sin(richtung);
  FlugzeugY = y - (abstand - 20) * std::cos(richtung);
  // Up is negative, so subtracting hoehe places the glider hoehe m above the terrain.
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - hoehe;
  HoeheUeberGrund = -hoehe;
  Kurswinkel = blick - 1.5706806f;
  Schraeglage = Nickwinkel = 0.0f;
  // Camera 20 m behind and 6 m above the glider.
  SetzeKameraHinter(blick, 20, 6);
  BauePlatzUmAugeAuf();
}

int32_t SetzeSchlepperStaubSzene() {
  // The same search as ersterPlatz(2), done inline.
  int32_t platz = 0;
  while (platz < AnzahlFlugplaetze && Flugplaetze[platz].Startart != 2) ++platz;
  if (platz >= AnzahlFlugplaetze) return -1;
  AktuellerFlugplatz = platz;
  FlugplatzObjektTyp& s = FlugplatzObjekte[platz][0];
  // Puts the tow plane back at route point 0 with no glider on tow, 30 m from the eye, on the
  // terrain plus its height offset, and marks the airfield as having no tow plane out.
  s.Routenpunkt = 0;
  s.Schleppling = kKeinSchleppling;
  s.AbstandAuge = 30;
  s.Z = GelaendeHoehe(s.X, s.Y) + s.Hoehenversatz;
  Flugplaetze[platz].SchleppflugzeugUnterwegs = 0;
  Fahrt = 20;
  Framerate = 25;
  // Ten frames of a 20 m/s roll at 25 frames a second move it 0.8 m each along its heading, 8 m in
  // all, with dust made at every step.
  for (int k = 0; k < 10; ++k) {
    s.X += Fahrt / Framerate * std::sin(s.Kurs);
    s.Y -= Fahrt / Framerate * std::cos(s.Kurs);
    s.Z = GelaendeHoehe(s.X, s.Y) + s.Hoehenversatz;
    ErzeugeSchlepperStaub();
  }
  // Looks at a point 4 m behind the tow plane, from 30 m off to its side and 2 m up.
  SetzeBlickAufPunkt(s.X - 4 * std::sin(s.Kurs), s.Y + 4 * std::cos(s.Kurs), s.Kurs + 1.5706806f, 30, 2);
  // Speed goes back to 0 once the roll is done.
  Fahrt = 0;
  return platz;
}

void SetzeWasserablassSzene() {
  const FlugplatzTyp& a = Flugplaetze[AktuellerFlugplatz];
  // With richtung 0 the glider is 180 m from the reference point along -y, facing back toward it.
  SetzeBlickAufPunkt(a.Bezugspunkt.x, a.Bezugspunkt.y, 0, 200);
  const float x = FlugzeugX, y = FlugzeugY, z = FlugzeugZ;
  // Unit vector of the flight direction, taken from Kurswinkel.
  const float ostwaerts = std::cos(Kurswinkel), suedwaerts = std::sin(Kurswinkel);
  Wasserballast = 60;
  WasserAblassen = 1;
  Framerate = 25;
  // Lays the track from the oldest point, kFlugspurpunkte-1 m back, to the newest, 1 m apart; the
  // saved position is restored afterwards.
  for (int k = kFlugspurpunkte - 1; k >= 0; --k) {
    FlugzeugX = x - k * ostwaerts;  // 25 m/s at 25 frames a second
    FlugzeugY = y - k * suedwaerts;
    VerschiebeFlugspur();
  }
  FlugzeugX = x, FlugzeugY = y, FlugzeugZ = z;
}

int32_t SetzeWindenstartSzene() {
  const int32_t platz = ersterPlatz(1);
  if (platz < 0) return -1;
  AktuellerFlugplatz = platz;
  const FlugplatzTyp& a = Flugplaetze[platz];
  // Direction from runway point 1 to the start point: atan2 of the x offset and the negated y
  // offset, matching the sin/-cos placement used throughout.
  const float richtung = std::atan2(a.Startpunkt.x - a.Bahnpunkt1.x, -(a.Startpunkt.y - a.Bahnpunkt1.y));
  // Half the distance from runway point 1 to the start point, so the glider sits at the midpoint,
  // 100 m up.
  const float u = std::hypot(a.Startpunkt.x - a.Bahnpunkt1.x, a.Startpunkt.y - a.Bahnpunkt1.y) / 2;
  FlugzeugX = a.Bahnpunkt1.x + u * std::sin(richtung);
  FlugzeugY = a.Bahnpunkt1.y - u * std::cos(richtung);
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - 100;
  HoeheUeberGrund = -100;
  Kurswinkel = richtung - 1.5706806f;
  // Nose up 30 degrees.
  Nickwinkel = 30 / 57.3f;
  Schraeglage = 0;
  // Winch launch on, aerotow off, cable neither released nor broken, airborne and running.
  Windenstart = 1;
  FSchlepp = 0;
  Ausgeklinkt = Seilriss = 0;
  Abgehoben = 1;
  AmBoden = 0;
  SimulationLaeuft = 1;
  // The camera 30 degrees off the tail, so that the cable does not run behind the fuselage.
  const float blick = richtung + 0.5236f;
  SetzeKameraHinter(blick, 25, 5);
  BauePlatzUmAugeAuf();
  return platz;
}

int32_t SetzeWindenbodenSzene() {
  const int32_t platz = ersterPlatz(1);
  if (platz < 0) return -1;
  AktuellerFlugplatz = platz;
  const FlugplatzTyp& a = Flugplaetze[platz];
  const float richtung = std::atan2(a.Startpunkt.x - a.Bahnpunkt1.x, -(a.Startpunkt.y - a.Bahnpunkt1.y));
  // 20 m from runway point 1 toward the start point, 1 m above ground, not yet running.
  FlugzeugX = a.Bahnpunkt1.x + 20 * std::sin(richtung);
  FlugzeugY = a.Bahnpunkt1.y - 20 * std::cos(richtung);
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - 1;
  HoeheUeberGrund = -1;
  Kurswinkel = richtung - 1.5706806f;
  Nickwinkel = Schraeglage = 0;
  Windenstart = 1;
  FSchlepp = 0;
  Ausgeklinkt = Seilriss = 0;
  Abgehoben = 0;
  AmBoden = 1;
  SimulationLaeuft = 0;  // waiting for the start
  Fremdansicht = 0;
  Orbitansicht = 0;
  Cockpitansicht = 1;
  CockpitAnzeigeAn = 1;
  // Rotation matrices are built before KameraCockpit places the eye.
  Drehmatrizen();
  KameraCockpit();  // the eye in the seat
  BauePlatzUmAugeAuf();
  return platz;
}

Seilbefund SeilVomSitz(const kx::kit::Buffer& bild,
                       const std::function<bool(float f, float r, float d, int& px, int& py)>& pixel) {
  Seilbefund b;
  const Punkt3D& w = Flugplaetze[AktuellerFlugplatz].Startpunkt;
  const Punkt3D h = Hakenpunkt();
  Punkt3D s;
  int px = 0;
  WeltpunktZuCockpitsicht(w.x, w.y, w.z, s.x, s.y, s.z);
  // Returns an empty finding when the winch point maps to no pixel; otherwise b.winde holds its
  // row.
  if (!pixel(s.x, s.y, s.z, px, b.winde)) return b;
  // The column of the cable in each row, from points along it in steps of 0.1 m, leaving out its
  // last 25 m at the hook and 10 m at the winch.
  std::vector<int> spalte(static_cast<size_t>(bild.height()), -1);
  const float laenge = std::hypot(w.x - h.x, w.y - h.y, w.z - h.z);
  // Samples are 0.1 m apart: a 1000 m cable is sampled from 25 to 990 m, about 9650 points.
  for (float m = 25; m <= laenge - 10; m += 0.1f) {
    const float t = m / laenge;
    WeltpunktZuCockpitsicht(h.x + t * (w.x - h.x), h.y + t * (w.y - h.y), h.z + t * (w.z - h.z), s.x, s.y, s.z);
    int x = 0, y = 0;
    // Samples start from the hook end, and only the first one to land on a row claims it.
    if (pixel(s.x, s.y, s.z, x, y) && y >= 0 && y < bild.height() && spalte[static_cast<size_t>(y)] < 0) {
      spalte[static_cast<size_t>(y)] = x;
    }
  }
  // Grass means green above red and more than 10 above blue; columns outside the picture never
  // count as grass.
  const auto gras = [&bild](int x, int y) {
    if (x < 0 || x >= bild.width()) return false;
    const kx::kit::Pixel p = bild.at(x, y);
    return kx::kit::greenOf(p) > kx::kit::blueOf(p) + 10 && kx::kit::greenOf(p) > kx::kit::redOf(p);
  };
  for (int y = 0; y < bild.height(); ++y) {
    const int x = spalte[static_cast<size_t>(y)];
    // Rows are skipped unless the pixels 8 px to either side are grass, so b.zeilen counts only
    // cable seen over grass.
    if (x < 0 || !gras(x - 8, y) || !gras(x + 8, y)) continue;
    ++b.zeilen;
    // The background is the bluer of the two side pixels.
    const int grund = std::max(kx::kit::blueOf(bild.at(x - 8, y)), kx::kit::blueOf(bild.at(x + 8, y)));
    // Visible when any pixel from x-2 to x+2 is at least 15 bluer than the background; with sides
    // at blue 40 and 44, a pixel at 59 counts.
    bool sichtbar = false;
    for (int dx = -2; dx <= 2; ++dx)
      sichtbar = sichtbar || (x + dx >= 0 && x + dx < bild.width() && kx::kit::blueOf(bild.at(x + dx, y)) >= grund + 15);
    b.sichtbar += sichtbar;
  }
  return b;
}

int32_t SetzeSchleppSzene() {
  const int32_t platz = ersterPlatz(2);
  if (platz < 0) return -1;
  AktuellerFlugplatz = Schleppflugplatz = platz;
  FlugplatzTyp& a = Flugplaetze[platz];
  const float h = a.Bahnrichtung;
  // 1500 m out from the reference point along the runway heading, 300 m above ground.
  FlugzeugX = a.Bezugspunkt.x + 1500 * std::sin(h);
  FlugzeugY = a.Bezugspunkt.y - 1500 * std::cos(h);
  FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) - 300;
  HoeheUeberGrund = -300;
  Kurswinkel = h - 1.5706806f;
  Nickwinkel = Schraeglage = 0;
  FSchlepp = 1;
  Windenstart = 0;
  Ausgeklinkt = Seilriss = Schlepperunfall = 0;
  Abgehoben = 1;
  AmBoden = 0;
  SimulationLaeuft = 1;
  FlugplatzObjektTyp& t = FlugplatzObjekte[platz][0];
  // The horizontal gap that, with 3 m of height difference, gives a straight cable of kSeillaenge:
  // sqrt(L²-9), about 39.89 m for L of 40.
  const float vor = std::sqrt(kSeillaenge * kSeillaenge - 9.0f);
  t.X = FlugzeugX + vor * std::sin(h);
  t.Y = FlugzeugY - vor * std::cos(h);
  // Up is negative, so the tow plane is 3 m higher than the glider.
  t.Z = FlugzeugZ - 3;
  t.Kurs = h;
  t.Querneigung = 0;
  t.Nickwinkel = 0.05f;
  t.AbstandAuge = kSeillaenge;
  a.SchleppflugzeugUnterwegs = 0;
  AugeX = FlugzeugX;
  AugeY = FlugzeugY;
  // Eye 1 m above the glider's reference point.
  AugeZ = FlugzeugZ - 1;
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);
  Cockpitansicht = 1;
  CockpitAnzeigeAn = 0;
  Fremdansicht = 0;
  Orbitansicht = 0;
  Navigationsseite = 0;
  KameraAzimut = Kurswinkel;
  KameraElevation = 0;
  Blickkurs = h * 57.3f;
  BauePlatzUmAugeAuf();
  // The cable sag is computed after both aircraft and the eye are placed.
  BerechneSeildurchhang();
  return platz;
}

}  // namespace kx::test
