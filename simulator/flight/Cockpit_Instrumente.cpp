/*
 * Draws the glider's panel and instruments into the 3D cockpit view and keeps the running climb
 * averages that some of them show. The pure angle functions turn a flight value and an instrument
 * record from Cockpitdaten into a needle angle, and the small drawing helpers place needles, texts
 * and texture patches in millimetres on the panel plane, which starts at Panelursprung.
 * ZeichneInstrumentenbrett, ZeichneInstrumente, ZeichneCockpitAnzeigen, ZeichneFaden and
 * ZeichneCockpitHilfslinien each draw one layer, and each one returns early when the renderer or
 * the panel depth is missing. BerechneVariomittelwerte shifts the three averaging windows by one
 * value per call. The unit's state starts at SetzeInstrumenteZurueck's values during static
 * initialisation.
 */
#include "Cockpit_Instrumente.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "Aufwind.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "Draw.h"
#include "NumberFormat.h"
#include "Variablen.h"
#include "SimulatorServices.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Hilfsmotor.h"

int32_t Instrumentenbrettpuffer = -1;
// Indexed [column][row], matching the 2 x 2 quarters that ZeichneInstrumentenbrett cuts out of
// Panelpunkte.
kx::kit::TextureHandle Instrumentenbretttexturen[2][2];
// A 3 x 3 grid of panel corners in the body frame, indexed row * 3 + column, so that neighbouring
// quarters share their edges.
Punkt3D Panelpunkte[9];
float Mittelsteigen;
// 1 draws the guide arrows. The reset sets it to 1.
uint8_t CockpitHilfslinien;
// 1 shows Simulationszeit on the clock. Any other value shows the local wall-clock time.
int32_t UhrSimulationszeit;
// While this is non-zero, the pressure window is drawn only on frames whose Bildzaehler is
// divisible by 5, which makes it flash.
uint8_t DruckEinstellen;

namespace {

using kx::kit::Point3;
using kx::kit::TexPoint3;

constexpr float kVollkreis = 6.28329f;       // one turn of the altimeter and the clock
constexpr float kVariokreis = 6.28272251f;   // one turn of the variometers

// The averages shift their windows by one entry a frame; the newest value is last.
constexpr int kMittel600 = 600, kMittel50 = 50, kMittel70 = 70;
// The windows are zero-filled at reset, so an average leans toward 0 until its window is full. For
// example, 10 frames of a steady 2 m/s give 2 * 10 / 70 ≈ 0.29 in the 70-entry window.
float g_steigen600[kMittel600], g_energie50[kMittel50], g_steigen70[kMittel70];

// Hanging yaw-string shapes: four points each, millimetres from the attachment point.
constexpr int32_t kFadenformen[6][4][3] = {
    {{0, 0, 0}, {-60, 0, -20}, {-110, 0, -35}, {-150, 0, -50}},
    {{0, 0, 0}, {-60, -5, -18}, {-100, 5, -30}, {-140, -3, -42}},
    {{0, 0, 0}, {-50, -5, -16}, {-90, 6, -25}, {-130, -5, -40}},
    {{0, 0, 0}, {-40, -6, -14}, {-80, 7, -21}, {-120, -6, -35}},
    {{0, 0, 0}, {-30, -5, -12}, {-65, 7, -20}, {-100, -5, -30}},
    {{0, 0, 0}, {-30, -5, -10}, {-50, 4, -18}, {-90, -3, -25}},
};

// Rounds to nearest in the current rounding mode. Under the default mode a half goes to the even
// neighbour, so 2.5 gives 2.
int32_t runde(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// Sums in double to keep 600 floats from losing precision. n must be positive.
float mittel(const float* werte, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) s += werte[i];
  return static_cast<float>(s / n);
}

// memmove is needed because source and target overlap. werte[0], the oldest value, is dropped. n
// must be at least 1.
void schiebeAn(float* werte, int n, float neu) {
  std::memmove(werte, werte + 1, sizeof(float) * static_cast<size_t>(n - 1));
  werte[n - 1] = neu;
}

// The needle jitter draw r - 2 while the flight runs; a fresh draw per needle per frame.
float zitter() { return SimulationLaeuft == 1 ? static_cast<float>(RandomReal()) - 2.0f : 0.0f; }

// A switch counts as on only when its value is exactly 1.
bool schalter(int k) { return Cockpitdaten.Schalter[k] == 1; }

kx::kit::Renderer3D* kit3D() { return kx::kit::renderer3D(); }

// View point (depth, right, down) of a body-frame point.
Punkt3D sicht(const Punkt3D& p) {
  Punkt3D s;
  CockpitpunktZuSicht(p.x, p.y, p.z, s.x, s.y, s.z);
  return s;
}

// A point on the panel plane, millimetres sideways and down from Panelursprung.
Punkt3D panelpunkt(float querMm, float tiefMm) {
  // Converts millimetres to metres and keeps x, so every panel point lies in the plane x =
  // Panelursprung.x. For example, (120, -40) gives y + 0.12 and z - 0.04.
  const Punkt3D& o = Cockpitdaten.Panelursprung;
  return {o.x, o.y + querMm / 1000, o.z + tiefMm / 1000};
}

// True when the panel origin lies deeper than grenze in view depth. The panel uses 0.2 and the
// instruments use 0.3, so the instruments drop out first as the panel nears or leaves the view.
bool panelTiefe(float grenze) { return sicht(Cockpitdaten.Panelursprung).x > grenze; }

void zeiger(const InstrumentTyp& i, float winkel) {
  kx::sim::backend::drawNeedle(i.Zeigerform, i.Zeigerfarbe[0], i.Zeigerfarbe[1], i.Zeigerfarbe[2], winkel, i.Zeigerlaenge,
                i.Zeigerfuss, i.Zeigerbreite, i.MitteQuer, i.MitteTief);
}

// Texture-font text on the panel: position (centre sideways, baseline down), width and letter
// height in millimetres from Panelursprung; colour 0..255.
void paneltext(int32_t stil, const std::string& text, float quer, float tief, float breite, float hoehe, int32_t rot,
               int32_t gruen, int32_t blau) {
  const Punkt3D& o = Cockpitdaten.Panelursprung;
  kx::sim::backend::drawPanelText(stil, text, o.x, o.y + quer / 1000, o.z + tief / 1000, breite / 1000, hoehe / 1000,
                                  rot, gruen, blau);
}

void texturelement(const TexturelementTyp& t, float querMm, float tiefMm) {
  // A record with no width or height draws nothing, so an element absent from the cockpit file is
  // skipped.
  if (t.Breite <= 0 || t.Hoehe <= 0) return;
  const Punkt3D p = panelpunkt(querMm, tiefMm);
  ZeichneTexturflaeche(t.BezugX, t.BezugY, t.QuadX, t.QuadY, t.Breite, t.Hoehe, p.x, p.y, p.z);
}

// ---- Instruments ---------------------------------------------------------------------------------

void zeichneFahrtmesser() {
  const InstrumentTyp& i = Cockpitdaten.Instrumente[0];
  // Two separate jitter draws: the first scales with speed and turbulence, the second with the
  // stall-buffet head offset.
  zeiger(i, airspeedAngle(i, Fahrt, Turbulenz, SchuettelKopfversatz, zitter(), zitter()));
}

void zeichneHoehenmesser() {
  const InstrumentTyp& lang = Cockpitdaten.Instrumente[1];
  const InstrumentTyp& kurz = Cockpitdaten.Instrumente[2];
  const float v = altimeterValue(lang.Einheit, Hoehenmesserversatz, FlugzeugZ);
  // The pressure window under the needles; it flashes while the altimeter is being set.
  if (DruckEinstellen == 0 || Bildzaehler % 5 == 0) {
    const TextanzeigeTyp& f = Cockpitdaten.Druckfenster;
    // The letter style is the letter height in texture pixels. Style 8 is used when the scale is
    // not positive.
    const int32_t stil = Panelmassstab > 0 ? runde(f.Buchstabenhoehe / Panelmassstab) : 8;
    char text[16];
    std::snprintf(text, sizeof text, "%d", runde(Hoehenmesserdruck * Einheitenfaktoren[4]));
    paneltext(stil, text, f.Quer, f.Tief, f.Textbreite, f.Buchstabenhoehe, 190, 190, 190);
  }
  // The long needle makes one turn per 1000 units. Its jitter grows with turbulence.
  zeiger(lang, altimeterAngle(v, lang.Nullwinkel, 1000, Turbulenz, zitter()));
  // The short needle turns about the long one's centre.
  InstrumentTyp k = kurz;
  k.MitteQuer = lang.MitteQuer;
  k.MitteTief = lang.MitteTief;
  // The short needle makes one turn per 10000 units and has no jitter.
  zeiger(k, altimeterAngle(v, kurz.Nullwinkel, 10000, 0, 0));
}

void zeichneVariometer() {
  const InstrumentTyp& i = Cockpitdaten.Instrumente[3];
  // In Variomodus 0 the needle shows the speed command when Sollfahrtmodus is 1 and the
  // total-energy average otherwise. Any other mode shows the plain climb average. In command mode
  // varioAngle leaves out the curvature.
  float wert = VarioMittel;
  bool kommando = false;
  if (Variomodus == 0) {
    kommando = Sollfahrtmodus == 1;
    wert = kommando ? Sollfahrtanzeige : EnergievarioMittel;
  }
  zeiger(i, varioAngle(i, wert, kommando, zitter()));
}

void zeichneUhr() {
  const InstrumentTyp& i = Cockpitdaten.Instrumente[4];
  double t = Simulationszeit;
  if (UhrSimulationszeit != 1) {
    // localtime_r fills a caller-owned struct, so no shared static result is used.
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    t = lokal.tm_hour * 3600.0 + lokal.tm_min * 60.0 + lokal.tm_sec;
  }
  const Uhrzeiger u = clockAngles(t);
  zeiger(i, u.Stunde);
  zeiger(i, u.Minute);
  // The second hand takes the record's geometry but a fixed shape 5 and its own colour.
  kx::sim::backend::drawNeedle(5, 250, 135, 0, u.Sekunde, i.Zeigerlaenge, i.Zeigerfuss, i.Zeigerbreite, i.MitteQuer, i.MitteTief);
}

void zeichneKompass() {
  const InstrumentTyp& i = Cockpitdaten.Instrumente[5];
  zeiger(i, compassAngle(Kompasskurs, Schiebewinkel, zitter()));
}

}  // namespace

void ZeichneInstrumentbild() {
  kx::kit::Renderer3D* r = kit3D();
  // Draws the moving compass strip as a textured quad. It needs a positive Panelmassstab, because
  // texture sizes are millimetres divided by it.
  if (!r || Panelmassstab <= 0) return;
  const CockpitdatenTyp& c = Cockpitdaten;
  // While the flight runs, a per-frame random scale near 1 makes the strip tremble.
  const float u = SimulationLaeuft == 1 ? 1 + zitter() * 0.01f : 1.0f;
  // At course 180 with no sideslip and u = 1, the centre column is KompassTexturX. At course 90 it
  // is 36 columns to the right.
  const int32_t b = compassStripColumn(c.KompassTexturX, Kompasskurs, Schiebewinkel, u);
  const float texBreite = c.KompassBreite / Panelmassstab, texHoehe = c.KompassHoehe / Panelmassstab;
  // The left texture edge sits half the strip width left of b. For example, 40 mm at a scale of
  // 0.5 gives 80 columns, so u0 = b - 40.
  const double u0 = runde(b - c.KompassBreite / 2 / Panelmassstab), u1 = u0 + texBreite;
  const double v0 = runde(c.KompassTexturY - 224), v1 = v0 + texHoehe;
  const float links = c.KompassQuer - c.KompassBreite / 2, rechts = c.KompassQuer + c.KompassBreite / 2;
  const float oben = c.KompassTief, unten = c.KompassTief + c.KompassHoehe;
  // The corners run top-left, top-right, bottom-right, bottom-left, in the same order as uv.
  const Punkt3D ecken[4] = {panelpunkt(links, oben), panelpunkt(rechts, oben), panelpunkt(rechts, unten),
                            panelpunkt(links, unten)};
  const double uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  TexPoint3 q[4];
  for (int k = 0; k < 4; ++k) {
    const Point3 p = kitPunkt(sicht(ecken[k]));
    q[k] = {p.x, p.y, p.z, uv[k][0], uv[k][1]};
  }
  r->setRenderState(8);
  r->selectTexture(Zweitblatttextur);
  r->drawTexturedPolygon(q, 4);
}

namespace {

void zeichneMittelwertanzeige() {
  const InstrumentTyp& i = Cockpitdaten.Instrumente[6];
  zeiger(i, averagerAngle(i, Mittelsteigen));
}

void zeichneZweitvario() {
  const InstrumentTyp& i = Cockpitdaten.Instrumente[7];
  zeiger(i, secondVarioAngle(i, VarioMittel));
}

void zeichneDrittvario() {
  const InstrumentTyp& i = Cockpitdaten.Instrumente[8];
  zeiger(i, thirdVarioAngle(i, EnergievarioMittel, Sollfahrtmodus == 1, zitter()));
}

// A segment of the yaw string: three red screen lines side by side.
void fadensegment(const Punkt3D& a, const Punkt3D& b) {
  kx::kit::Renderer3D* r = kit3D();
  if (!r) return;
  int ax, ay, bx, by;
  if (!r->projectPoint(kitPunkt(sicht(a)), ax, ay) || !r->projectPoint(kitPunkt(sicht(b)), bx, by)) return;
  for (int d = -1; d <= 1; ++d)
    kx::kit::drawLine(kx::kit::activeBuffer(), ax + d, ay, bx + d, by, kx::kit::rgb(220, 0, 0));
}

}  // namespace

void ZeichneFaden() {
  kx::kit::Renderer3D* r = kit3D();
  if (!r) return;
  const Punkt3D& p = Cockpitdaten.Fadenpunkt;
  auto plus = [](const Punkt3D& a, float x, float y, float z) { return Punkt3D{a.x + x, a.y + y, a.z + z}; };
  // The patch the string is taped on.
  Punkt3D flicken[4];
  int n = 3;
  // Fadenbefestigung 1 gives a triangular tape patch. Any other value gives a four-cornered one.
  if (Cockpitdaten.Fadenbefestigung == 1) {
    flicken[0] = plus(p, 0.02f, 0, 0.01f);
    flicken[1] = plus(p, -0.02f, -0.02f, -0.01f);
    flicken[2] = plus(p, -0.02f, 0.02f, -0.01f);
  } else {
    n = 4;
    flicken[0] = plus(p, 0.02f, -0.02f, 0.01f);
    flicken[1] = plus(p, -0.02f, -0.022f, -0.01f);
    flicken[2] = plus(p, -0.02f, 0.022f, -0.01f);
    flicken[3] = plus(p, 0.02f, 0.02f, 0.01f);
  }
  Point3 kit[4];
  for (int k = 0; k < n; ++k) kit[k] = kitPunkt(sicht(flicken[k]));
  r->setColourRGB(200, 200, 200);
  r->drawPolygon(kit, n);

  // Below 6.4 m/s the string hangs in one of the six fixed shapes that yawStringShape picks.
  if (Fahrt < 6.4f) {
    const int32_t (&form)[4][3] = kFadenformen[yawStringShape(Fahrt)];
    Punkt3D punkte[4];
    for (int k = 0; k < 4; ++k) punkte[k] = plus(p, form[k][0] / 1000.0f, form[k][1] / 1000.0f, form[k][2] / 1000.0f);
    for (int k = 0; k < 3; ++k) fadensegment(punkte[k], punkte[k + 1]);
    return;
  }
  float& flattern = Cockpitdaten.Fadenamplitude;
  // The sign is stored back into Cockpitdaten, so while the flight runs the flutter alternates
  // sides each frame.
  if (SimulationLaeuft == 1) flattern = -flattern;
  // The string swings by twice the sideslip. With no sideslip, p2 = p + (-0.15, -F/3 * Fahrt/50,
  // -0.04).
  const float a = 2 * Schiebewinkel, F = flattern;
  const Punkt3D p2 = plus(p, -0.15f * std::cos(a), -0.03f * std::sin(a) - F / 3 * Fahrt / 50, -0.04f * std::cos(a));
  const Punkt3D p3 = plus(p2, -0.01f * std::cos(a), -0.02f * std::sin(a) - F * Fahrt / 40, -0.02f * std::cos(a));
  fadensegment(p, p2);
  fadensegment(p2, p3);
}

// ---- Pure parts ------------------------------------------------------------------------------------

float speedUnitFactor(int32_t einheit) { return einheit == 2 ? 0.5396f : einheit == 3 ? 0.6214f : 1.0f; }
// Units 2 and 3 scale the value, and any other unit leaves it unchanged.
float climbUnitFactor(int32_t einheit) { return einheit == 2 ? 3.281f : einheit == 3 ? 1.94256f : 1.0f; }
// Differs from climbUnitFactor only for unit 2.
float thirdVarioUnitFactor(int32_t einheit) {
  return einheit == 2 ? 3.2816668f : einheit == 3 ? 1.94256f : 1.0f;
}

// Converts m/s to km/h (* 3.6) and then to the unit, raised to Minimum so the needle never sweeps
// below the scale start. For example, 25 m/s in unit 1 gives v = 90 and the angle Skala * 90 +
// Nullwinkel + Kruemmung * 8100.
float airspeedAngle(const InstrumentTyp& i, float fahrt, float turbulenz, float kopfversatz, float zitter1,
                    float zitter2) {
  const float v = std::max(fahrt * 3.6f * speedUnitFactor(i.Einheit), i.Minimum);
  return i.Skala * v + i.Nullwinkel + i.Kruemmung * v * v + zitter1 * (fahrt * 0.00015f + turbulenz / 4000) +
         zitter2 * kopfversatz * 57.3f / 5;
}

float altimeterValue(int32_t einheit, float hoehenmesserversatz, float flugzeugZ) {
  // The altitude is the offset minus FlugzeugZ, multiplied by 3.281 for unit 2.
  const float v = hoehenmesserversatz - flugzeugZ;
  return einheit == 2 ? v * 3.281f : v;
}

float altimeterAngle(float wert, float nullwinkel, float proTurn, float turbulenz, float zitter) {
  // For example, a value of 2500 at 1000 per turn gives 2.5 turns past nullwinkel.
  return wert * kVollkreis / proTurn + nullwinkel + zitter * (turbulenz / 2000 + 0.004f);
}

float varioAngle(const InstrumentTyp& i, float wert, bool kommando, float zitter) {
  if (i.Skala == 0) return i.Nullwinkel;  // a record without its scale: the needle rests at zero
  const float f = climbUnitFactor(i.Einheit);
  // The lower bound is min(Minimum/f, Maximum/f), which keeps std::clamp's low ≤ high even when a
  // record gives Minimum above Maximum.
  const float v = std::clamp(wert, std::min(i.Minimum / f, i.Maximum / f), i.Maximum / f);
  // The value is scaled to a fraction of a turn per Skala display units. For example, 2.5 m/s in
  // unit 1 with Skala 10 gives a quarter turn.
  const float vk = v * kVariokreis / i.Skala * f;
  float winkel = vk + i.Nullwinkel;
  if (!kommando) winkel -= i.Kruemmung * vk * vk;
  return winkel + zitter * 0.012f;
}

float thirdVarioAngle(const InstrumentTyp& i, float wert, bool sollfahrtmodus, float zitter) {
  if (i.Skala == 0) return i.Nullwinkel;
  const float f = thirdVarioUnitFactor(i.Einheit);
  const float v = std::clamp(wert, std::min(i.Minimum / f, i.Maximum / f), i.Maximum / f);
  const float vk = v * kVariokreis / i.Skala * f;
  // In speed-command mode the needle is linear and jitters more, with 0.008 against 0.005.
  if (sollfahrtmodus) return vk + i.Nullwinkel + zitter * 0.008f;
  return vk + i.Nullwinkel - i.Kruemmung * vk * vk + zitter * 0.005f;
}

float secondVarioAngle(const InstrumentTyp& i, float wert) {
  if (i.Skala == 0) return i.Nullwinkel;
  // This clamps the raw value against Minimum and Maximum with no unit division, unlike the other
  // variometers. The unit factor applies only to the angle.
  const float v = std::clamp(wert, std::min(i.Minimum, i.Maximum), i.Maximum);
  return v * kVariokreis / i.Skala * thirdVarioUnitFactor(i.Einheit) + i.Nullwinkel;
}

float averagerAngle(const InstrumentTyp& i, float wert) {
  if (i.Skala == 0) return i.Nullwinkel;
  const float f = climbUnitFactor(i.Einheit);
  const float v = std::clamp(wert, std::min(i.Minimum / f, i.Maximum / f), i.Maximum / f);
  return v * f * kVariokreis / i.Skala + i.Nullwinkel;
}

Uhrzeiger clockAngles(double t) {
  Uhrzeiger u;
  // The hour hand turns once per 12 hours and the minute hand once per hour. Rounding t makes the
  // second hand step by whole seconds. For example, 12600 s gives 3.5/12 of a turn for the hour
  // hand.
  u.Stunde = static_cast<float>(t / 3600 * kVollkreis / 12);
  u.Minute = static_cast<float>(t / 60 * kVollkreis / 60);
  u.Sekunde = static_cast<float>(std::nearbyint(t) * kVollkreis / 60);
  return u;
}

float compassAngle(float kompasskurs, float schiebewinkel, float zitter) {
  // The sideslip is turned into degrees and subtracted from the course, then the result is
  // converted back with /57.3.
  return (kompasskurs - schiebewinkel * 57.3f) / 57.3f + zitter * 0.005f;
}

int32_t compassStripColumn(int32_t referenzX, float kompasskurs, float schiebewinkel, float u) {
  return referenzX + runde(u * 0.4 * (180.0 - kompasskurs - schiebewinkel * 57.3));
}

int32_t yawStringShape(float fahrt) {
  // For example, 4.2 m/s gives trunc(3.6) = 3, and 5.9 gives 0. Below 3 m/s the shape is always 5.
  if (fahrt < 3) return 5;
  return std::clamp(static_cast<int32_t>(std::trunc((6 - fahrt) * 2)), 0, 5);
}

std::string macCreadyText(uint8_t sollfahrtmodus, float macCready, float einheitenfaktor) {
  // "X.X" is shown whenever speed-command mode is off.
  if (sollfahrtmodus != 1) return "X.X";
  return kx::files::formatReal(macCready * einheitenfaktor, 3, 1);
}

float ballastBarTop(float oben, float unten, float wasserballast, float maxWasserballast) {
  // Without tanks the top equals the bottom, so the bar has no height. For example, top 0, bottom
  // 100 and half ballast give 50.
  if (maxWasserballast <= 0) return unten;
  return oben + (1 - wasserballast / maxWasserballast) * (unten - oben);
}

float energievarioWert() {
  // Reads 0 unless the glider is airborne and off the ground.
  if (Abgehoben != 1 || AmBoden != 0) return 0;
  // The cosine of the bank reduces the effective glide ratio in a turn. A zero Cw yields 0, which
  // the next line raises to 2.
  float gleitzahl = Cw != 0 ? Ca / Cw * std::cos(Schraeglage) : 0.0f;
  // Deep in the stall the glide ratio falls below 2: the sink is taken as half the airspeed.
  if (std::fabs(gleitzahl) < 2 || !std::isfinite(gleitzahl)) gleitzahl = gleitzahl < 0 ? -2.0f : 2.0f;
  const bool amSeil = (FSchlepp == 1 || Windenstart == 1) && Ausgeklinkt == 0;
  // On the rope or under thrust the polar does not hold, so the path climb is used, without slope
  // lift.
  if (amSeil || Schub > 0) return Bahnsteigen + Vertikalwind + Boee;
  // For example, 30 m/s at a glide ratio of 30 sinks 1 m/s before the air movement is added.
  return -std::fabs(Fahrt / std::fabs(gleitzahl)) + Vertikalwind + Hangaufwind + Boee;
}

// ---- Drawing --------------------------------------------------------------------------------------

void ZeichneInstrumentenbrett() {
  kx::kit::Renderer3D* r = kit3D();
  // The four quarters each get a texture stretched over 0..255 in both directions.
  if (!r || !panelTiefe(0.2f)) return;
  Point3 p[9];
  for (int k = 0; k < 9; ++k) p[k] = kitPunkt(sicht(Panelpunkte[k]));
  for (int c = 0; c < 2; ++c) {
    for (int z = 0; z < 2; ++z) {
      // a, b, d and e are the cell's corners, clockwise from top-left.
      const Point3& a = p[z * 3 + c];
      const Point3& b = p[z * 3 + c + 1];
      const Point3& d = p[(z + 1) * 3 + c + 1];
      const Point3& e = p[(z + 1) * 3 + c];
      const TexPoint3 q[4] = {{a.x, a.y, a.z, 0, 0}, {b.x, b.y, b.z, 255, 0}, {d.x, d.y, d.z, 255, 255},
                              {e.x, e.y, e.z, 0, 255}};
      r->selectTexture(Instrumentenbretttexturen[c][z]);
      r->drawTexturedPolygon(q, 4);
    }
  }
}

void ZeichneInstrumente() {
  // Each instrument is drawn only when its cockpit switch is exactly 1.
  if (!panelTiefe(0.3f)) return;
  if (schalter(1)) zeichneFahrtmesser();
  if (schalter(3)) zeichneHoehenmesser();
  if (schalter(4)) zeichneVariometer();
  if (schalter(14)) zeichneDrittvario();
  if (schalter(5)) zeichneUhr();
  if (schalter(6)) zeichneKompass();
  if (schalter(7)) kx::sim::backend::drawCompassStrip();
  if (schalter(8)) zeichneMittelwertanzeige();
  if (schalter(13)) zeichneZweitvario();
  // The screen buffer is selected again before the yaw string, which is drawn only in
  // single-window mode.
  kx::kit::selectBuffer(Bildschirmpuffer);
  if (schalter(10) && ZweiFensterModus == 0) kx::sim::backend::drawYawString();
}

void ZeichneCockpitHilfslinien() {
  if (CockpitHilfslinien != 1) return;
  for (int k = 0; k < 10; ++k) {
    // Arrows 0-3 are blue, 4-6 green and 7-9 red.
    const int32_t farbe[3] = {k >= 7 ? 255 : 0, k >= 4 && k < 7 ? 255 : 0, k < 4 ? 255 : 0};
    const Punkt3D spitze = sicht(Hilfslinienpunkte[k][0]);
    ZeichneSichtlinie3D(farbe[0], farbe[1], farbe[2], spitze, sicht(Hilfslinienpunkte[k][1]));
    ZeichneSichtlinie3D(farbe[0], farbe[1], farbe[2], spitze, sicht(Hilfslinienpunkte[k][2]));
  }
}

// The element drawer is a parameter, and ZeichneCockpitAnzeigen passes texturelement. The trim
// indicator moves by TrimmanzeigeWeg times the trim in degrees, rounded to whole millimetres.
void ZeichneBewegteCockpitelemente(void (*texturelement)(const TexturelementTyp& t, float querMm, float tiefMm)) {
  const CockpitdatenTyp& c = Cockpitdaten;
  // 1. Trim: the indicator moves down with the trimmed angle.
  texturelement(c.Trimmanzeige, c.Trimmanzeige.Quer,
                c.Trimmanzeige.Tief + static_cast<float>(runde(c.TrimmanzeigeWeg * Trimmung * 57.3)));
  // 2. Undercarriage lamp.
  if (schalter(11) && FahrwerkslampeSichtbar == 1) {
    if (FahrwerkAusgefahren == 1) {
      // When the undercarriage is extended, the lamp is drawn at its own position pair instead of
      // its record position.
      texturelement(c.Fahrwerkslampe, c.FahrwerkslampeAusgefahren[0], c.FahrwerkslampeAusgefahren[1]);
    } else {
      texturelement(c.Fahrwerkslampe, c.Fahrwerkslampe.Quer, c.Fahrwerkslampe.Tief);
    }
  }
  // 3. rpm indicator.
  if (schalter(17)) {
    // The offset along each axis is Weg * rpm / 100, rounded. For example, Weg 10 at 5000 rpm
    // moves it 500 mm.
    texturelement(c.Drehzahlanzeige,
                  c.Drehzahlanzeige.Quer + static_cast<float>(runde(c.DrehzahlanzeigeWeg[0] * Motordrehzahl / 100)),
                  c.Drehzahlanzeige.Tief + static_cast<float>(runde(c.DrehzahlanzeigeWeg[1] * Motordrehzahl / 100)));
  }
  // 4. Engine switch.
  if (schalter(18)) {
    const TexturelementTyp& t = MotorEingeschaltet == 1 ? c.MotorschalterAn : c.MotorschalterAus;
    texturelement(t, t.Quer, t.Tief);
  }
}

void ZeichneCockpitAnzeigen() {
  const CockpitdatenTyp& c = Cockpitdaten;
  // 1.-4. Trim indicator, undercarriage lamp, rpm indicator, engine switch.
  ZeichneBewegteCockpitelemente(texturelement);
  // 5. MacCready readout.
  if (schalter(9)) {
    const TextanzeigeTyp& m = c.MacCreadyAnzeige;
    const int32_t stil = Panelmassstab > 0 ? runde(m.Buchstabenhoehe / Panelmassstab) : 8;
    const float* f = c.MacCreadyFarbe;
    paneltext(stil, macCreadyText(Sollfahrtmodus, MacCready, Einheitenfaktoren[2]), m.Quer, m.Tief, m.Textbreite,
              m.Buchstabenhoehe, runde(f[0]), runde(f[1]), runde(f[2]));
  }
  kx::kit::Renderer3D* r = kit3D();
  // 6. Water ballast bar.
  if (schalter(16) && Wasserballast > 0 && r) {
    const float links = static_cast<float>(c.Ballastbalken[0]), rechts = static_cast<float>(c.Ballastbalken[2]);
    const float unten = static_cast<float>(c.Ballastbalken[3]);
    const float oben = ballastBarTop(static_cast<float>(c.Ballastbalken[1]), unten, Wasserballast, MaxWasserballast);
    const Punkt3D ecken[4] = {panelpunkt(links, oben), panelpunkt(rechts, oben), panelpunkt(rechts, unten),
                              panelpunkt(links, unten)};
    Point3 q[4];
    for (int k = 0; k < 4; ++k) q[k] = kitPunkt(sicht(ecken[k]));
    r->setRenderState(10);
    r->setColourRGB(c.BallastbalkenFarbe[0], c.BallastbalkenFarbe[1], c.BallastbalkenFarbe[2]);
    r->drawPolygon(q, 4);
  }
  // 7. Engine lamps.
  if (schalter(19) && r) {
    // A filled circle of radius 4 pixels at the projected panel point, skipped when projection
    // fails.
    auto lampe = [&](const int32_t pos[2], int rot, int gruen, int blau) {
      int x, y;
      const Punkt3D p = panelpunkt(static_cast<float>(pos[0]), static_cast<float>(pos[1]));
      if (r->projectPoint(kitPunkt(sicht(p)), x, y))
        kx::kit::fillCircle(kx::kit::activeBuffer(), x, y, 4, kx::kit::rgb(rot, gruen, blau));
    };
    // The ignition lamp is on while the engine is either running or being started.
    if (MotorEingeschaltet == 1 || MotorAnlassen == 1) lampe(c.Zuendlampe, 150, 0, 0);
    if (MotorEingeschaltet == 1) lampe(c.Motorlampe, 50, 255, 50);
    if (MotorAnlassen == 1) lampe(c.Anlasserlampe, 255, 200, 55);
  }
  // 8. rpm and fuel readouts.
  if (schalter(20)) {
    // "---" replaces the rpm whenever the engine is not running.
    const std::string drehzahl = MotorLaeuft == 1 ? std::to_string(runde(Motordrehzahl)) : "---";
    paneltext(8, drehzahl, static_cast<float>(c.DrehzahlText[0]), static_cast<float>(c.DrehzahlText[1]),
              static_cast<float>(c.DrehzahlText[2]), static_cast<float>(c.DrehzahlText[3]), 255, 255, 255);
    paneltext(8, std::to_string(runde(Kraftstoff)), static_cast<float>(c.KraftstoffText[0]),
              static_cast<float>(c.KraftstoffText[1]), static_cast<float>(c.KraftstoffText[2]),
              static_cast<float>(c.KraftstoffText[3]), 255, 255, 255);
  }
}

// ---- Averages -------------------------------------------------------------------------------------

void BerechneVariomittelwerte() {
  // The 600-entry window moves only while the averager switch is on, so it freezes otherwise. Its
  // mean is clamped to ±5.
  if (schalter(8)) {
    schiebeAn(g_steigen600, kMittel600, Steigen);
    Mittelsteigen = std::clamp(mittel(g_steigen600, kMittel600), -5.0f, 5.0f);
  }
  schiebeAn(g_energie50, kMittel50, energievarioWert());
  EnergievarioMittel = mittel(g_energie50, kMittel50);
  schiebeAn(g_steigen70, kMittel70, Steigen);
  VarioMittel = mittel(g_steigen70, kMittel70);
}

void SetzeInstrumenteZurueck() {
  Instrumentenbrettpuffer = -1;
  for (auto& spalte : Instrumentenbretttexturen)
    for (kx::kit::TextureHandle& t : spalte) t = kx::kit::kNoTexture;
  for (Punkt3D& p : Panelpunkte) p = {};
  std::fill(std::begin(g_steigen600), std::end(g_steigen600), 0.0f);
  std::fill(std::begin(g_energie50), std::end(g_energie50), 0.0f);
  std::fill(std::begin(g_steigen70), std::end(g_steigen70), 0.0f);
  Cockpitdaten.Fadenamplitude = 0.003f;
  Mittelsteigen = 0;
  CockpitHilfslinien = 1;
  UhrSimulationszeit = 1;
  DruckEinstellen = 0;
}

namespace {
// Runs the reset during this file's static initialisation, so the globals hold their start values
// before the first frame.
[[maybe_unused]] const bool g_initialised = (SetzeInstrumenteZurueck(), true);
}  // namespace
