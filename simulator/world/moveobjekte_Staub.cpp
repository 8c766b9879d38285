/*
 * Handles the dust of the current airfield's tow plane and of the player's glider, the trail and
 * water-drain points, and the winch cable. Each dust table is split into generations of
 * kStaubGeneration particles. Each call to an Erzeuge function ages the table through AltereStaub,
 * then fills generation 0 afresh or empties it, so older generations fade out on their own. A
 * particle with x == 0 counts as empty. Flugspurpunkte holds recent glider positions, newest at
 * index 0, and both the trail and the water-drain drawing read it. SetzeStaubZurueck clears
 * everything.
 */
#include "moveobjekte_Staub.h"

#include <algorithm>
#include <cmath>

#include "Buffer.h"
#include "Draw.h"
#include "Kit3D.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Start.h"

StaubpartikelTyp SchlepperStaub[kStaubpartikel];
StaubpartikelTyp FlugzeugStaub[kStaubpartikel];
uint8_t FlugspurAn = 0, WasserAblassen = 0;
Punkt3D Flugspurpunkte[kFlugspurpunkte];

namespace {

constexpr int32_t kSeilgrau = 150;
constexpr float kQuer = 1.57f;  // a quarter turn: Kurs + kQuer points to the side

float zufall() { return static_cast<float>(RandomReal()); }
int32_t runde(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// Clears only generation 0; the older generations still move back and drop out through
// AltereStaub.
void leereGeneration(StaubpartikelTyp* tabelle) {
  for (int j = 0; j < kStaubGeneration; ++j) tabelle[j] = StaubpartikelTyp{};
}

// The tow plane of the current aerotow airfield, or null.
FlugplatzObjektTyp* schlepper() {
  // Startart 2 is the aerotow airfield, and slot 0 holds its tow plane.
  if (!validAirfield(AktuellerFlugplatz) || Flugplaetze[AktuellerFlugplatz].Startart != 2) return nullptr;
  return &FlugplatzObjekte[AktuellerFlugplatz][0];
}

// The airfield glider the tow plane tows, or null (Schleppling 9999 or 0: none).
FlugplatzObjektTyp* schleppling(const FlugplatzObjektTyp& s) {
  // Slots outside 1 .. kFlugplatzObjekteMax - 1 also give null.
  if (s.Schleppling == kKeinSchleppling || s.Schleppling <= 0 || s.Schleppling >= kFlugplatzObjekteMax) return nullptr;
  return &FlugplatzObjekte[AktuellerFlugplatz][s.Schleppling];
}

// The tow plane's route points where ground dust may rise: 0 .. 2 and 11 .. 16.
bool aufDemWeg(int32_t p) { return p < 3 || (p >= 11 && p <= 16); }

// Draws one table as discs on the page; s = 0 draws nothing.
void zeichneStaub(const StaubpartikelTyp* tabelle, bool cockpitsicht, int32_t (*groesse)(int32_t), int32_t m) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  for (int32_t i = 0; i < kStaubpartikel; ++i) {
    const StaubpartikelTyp& p = tabelle[i];
    if (p.x == 0) continue;
    Punkt3D v;
    if (cockpitsicht) WeltpunktZuCockpitsicht(p.x, p.y, p.z, v.x, v.y, v.z);
    else WeltpunktZuAussensicht(p.x, p.y, p.z, v.x, v.y, v.z);
    if (!(v.x > 4)) continue;
    const int32_t s = groesse(m);
    if (s <= 0) continue;
    int px = 0, py = 0;
    if (!r->projectPoint(kitPunkt(v), px, py)) continue;
    const kx::kit::Pixel farbe = i % 2 == 1 ? kx::kit::rgb(89, 115, 9) : kx::kit::rgb(115, 71, 9);
    kx::kit::fillCircle(kx::kit::activeBuffer(), px, py, s / 2, farbe);
  }
}

}  // namespace

// Rises, then falls: i = 30 and i = 70 both give 30, and i = 50 gives the peak of 50.
int32_t StaubProfil(int32_t i) { return i < 50 ? i : 100 - i; }

// Goes from the last generation down so that each one copies its predecessor before that
// predecessor is overwritten. Going upwards would spread generation 0 into all of them. z is not
// copied but recomputed from the index: with aufstieg -2, index 50 lies 2 m above bodenZ and index
// 100 back at bodenZ.
void AltereStaub(StaubpartikelTyp* tabelle) {
  for (int g = kStaubGeneration - 1; g >= 1; --g) {
    for (int j = 0; j < kStaubGeneration; ++j) {
      StaubpartikelTyp& neu = tabelle[g * kStaubGeneration + j];
      const StaubpartikelTyp& alt = tabelle[(g - 1) * kStaubGeneration + j];
      neu.x = alt.x;
      neu.y = alt.y;
      neu.bodenZ = alt.bodenZ;
      neu.aufstieg = alt.aufstieg;
    }
  }
  for (int32_t i = kStaubGeneration; i < kStaubpartikel; ++i) {
    StaubpartikelTyp& p = tabelle[i];
    p.z = p.bodenZ + p.aufstieg * static_cast<float>(StaubProfil(i)) / 50.0f;
  }
}

void ErzeugeSchlepperStaub() {
  FlugplatzObjektTyp* s = schlepper();
  // Only within 1000 m of the eye and less than 30 m above the ground.
  if (!s || !(s->AbstandAuge < 1000) || !(s->Z > GelaendeHoehe(s->X, s->Y) - 30)) return;
  const FlugplatzTyp& a = Flugplaetze[AktuellerFlugplatz];
  const FlugplatzObjektTyp* g = schleppling(*s);
  AltereStaub(SchlepperStaub);
  // Within 3 m of the terrain counts as on the ground.
  const bool amBoden = s->Z > GelaendeHoehe(s->X, s->Y) - 3;
  const bool schleppt = g && a.SchleppflugzeugUnterwegs == 0 && g->Routenpunkt != 0;
  if (!((amBoden && aufDemWeg(s->Routenpunkt)) || schleppt)) {
    leereGeneration(SchlepperStaub);
    return;
  }
  // When not rolling, the tow plane is towing its glider off the ground, and the dust comes from
  // the propeller.
  const bool rollt = (s->Routenpunkt == 0 || s->Routenpunkt > 2 || SimulationLaeuft != 1) &&
                     (!g || a.SchleppflugzeugUnterwegs == 1 || g->Routenpunkt == 0);
  for (int j = 0; j < kStaubGeneration; ++j) {
    StaubpartikelTyp& p = SchlepperStaub[j];
    if (rollt) {
      // Rolling: behind the wheels over the distance of one frame.
      const float d = zufall() * Fahrt / Framerate;
      p.x = s->X - d * std::sin(s->Kurs + kQuer) + 0.3f - 0.6f * zufall();
      p.y = s->Y + d * std::cos(s->Kurs + kQuer) + 0.3f - 0.6f * zufall();
      p.bodenZ = GelaendeHoehe(p.x, p.y) - 0.1f;
      p.aufstieg = -Fahrt * zufall() / 40.0f;
    } else {
      // Towing: the propeller wash spreads the dust up to 15 m behind and to the sides.
      const float r = 15.0f * zufall();
      // k picks a side at random. m keeps the particle at least 2 m behind along the heading, and
      // the sideways offset is at most r / 10 = 1.5 m.
      const float k = static_cast<float>(Vorzeichen(static_cast<float>(Random(3) - 1)));
      const float m = std::max(2.0f, r);
      p.x = s->X - (m * std::sin(s->Kurs) + 0.5f - zufall()) - k * r * std::sin(s->Kurs + kQuer) / 10.0f;
      p.y = s->Y + (m * std::cos(s->Kurs) + 0.5f - zufall()) + k * r * std::cos(s->Kurs + kQuer) / 10.0f;
      p.bodenZ = GelaendeHoehe(p.x, p.y) - 0.1f;
      p.aufstieg = -0.5f * zufall();
    }
    p.z = p.bodenZ;
  }
}

void ErzeugeFlugzeugStaub() {
  // No dust while the glider is 30 m or more above the ground.
  if (!(HoeheUeberGrund > -30)) return;
  AltereStaub(FlugzeugStaub);
  if (Landezustand == 0) {
    // In normal flight, dust rises only before lift-off or while the glider is on the ground.
    if (!(Abgehoben == 0 || AmBoden == 1)) {
      leereGeneration(FlugzeugStaub);
      return;
    }
    const float v = 0.7f * Grundgeschwindigkeit;
    for (int j = 0; j < kStaubGeneration; ++j) {
      StaubpartikelTyp& p = FlugzeugStaub[j];
      const float d = zufall() * v / Framerate;
      p.x = FlugzeugX - d * std::sin(Kurswinkel + kQuer) + 0.3f - 0.6f * zufall();
      p.y = FlugzeugY + d * std::cos(Kurswinkel + kQuer) + 0.3f - 0.6f * zufall();
      p.bodenZ = GelaendeHoehe(p.x, p.y) - 0.05f;
      p.z = p.bodenZ;
      p.aufstieg = -v * zufall() / 40.0f;
    }
    return;
  }
  // A crash or a faulty ground contact: dust all round while the glider still slides.
  if (Grundgeschwindigkeit <= 1) {
    leereGeneration(FlugzeugStaub);
    return;
  }
  for (int j = 0; j < kStaubGeneration; ++j) {
    StaubpartikelTyp& p = FlugzeugStaub[j];
    p.x = FlugzeugX + 4 - 8 * zufall();
    p.y = FlugzeugY + 4 - 8 * zufall();
    p.bodenZ = GelaendeHoehe(p.x, p.y) - 0.05f;
    p.z = p.bodenZ;
    p.aufstieg = -Grundgeschwindigkeit * zufall() / 2.0f;
  }
}

// Shifts only while the trail or the water drain is on; the oldest point drops off the end.
void VerschiebeFlugspur() {
  if (FlugspurAn != 1 && WasserAblassen != 1) return;
  for (int i = kFlugspurpunkte - 1; i >= 1; --i) Flugspurpunkte[i] = Flugspurpunkte[i - 1];
  Flugspurpunkte[0] = Punkt3D{FlugzeugX, FlugzeugY, FlugzeugZ};
}

bool SchlepperStaubSichtbar() {
  const FlugplatzObjektTyp* s = schlepper();
  if (!s || !(s->AbstandAuge < 500)) return false;
  const FlugplatzObjektTyp* g = schleppling(*s);
  // Away from the ground points, dust is shown only while the tow plane tows a glider and is not
  // out on its way.
  if (!aufDemWeg(s->Routenpunkt) && (!g || Flugplaetze[AktuellerFlugplatz].SchleppflugzeugUnterwegs == 1)) return false;
  // A non-empty first or last particle counts as visible dust.
  return SchlepperStaub[0].x != 0 || SchlepperStaub[kStaubpartikel - 1].x != 0;
}

bool FlugzeugStaubSichtbar() {
  // Needs a roll speed above 4 and less than 20 m of height above the ground.
  if (!(Rollgeschwindigkeit > 4) || !(HoeheUeberGrund > -20)) return false;
  return FlugzeugStaub[0].x != 0 || FlugzeugStaub[kStaubpartikel - 1].x != 0;
}

namespace {
int32_t naheGroesse(int32_t m) {
  if (m <= 10) return Random(8);
  if (m <= 20) return Random(6);
  if (m <= 30) return Random(5);
  if (m <= 50) return Random(4);
  return Random(3);
}
}  // namespace

int32_t SchlepperStaubgroesse(int32_t m) {
  if (m <= 150) return naheGroesse(m);
  // Between 150 and 1000 m, a random real is rounded to a size of 0 or 1, and particles of size 0
  // are skipped.
  if (m <= 1000) return runde(RandomReal());
  return 0;
}

int32_t FlugzeugStaubgroesse(int32_t m) {
  // Crash dust takes random sizes at any distance.
  if (Crashstaub == 1) return Random(11);
  return m <= 150 ? naheGroesse(m) : 1;
}

void ZeichneSchlepperStaub() {
  if (!SchlepperStaubSichtbar()) return;
  // SchlepperStaubSichtbar is true only when there is a tow plane, so schlepper() is not null
  // here.
  const FlugplatzObjektTyp& s = *schlepper();
  zeichneStaub(SchlepperStaub, Cockpitansicht == 1, SchlepperStaubgroesse, runde(EntfernungZumAuge3D(s.X, s.Y, s.Z)));
}

void ZeichneFlugzeugStaub() {
  if (!FlugzeugStaubSichtbar()) return;
  if (kx::kit::Renderer3D* r = kx::kit::renderer3D()) r->setRenderState(4);
  // The player's dust is always projected through the outside view.
  zeichneStaub(FlugzeugStaub, false, FlugzeugStaubgroesse,
               runde(EntfernungZumAuge3D(FlugzeugX, FlugzeugY, FlugzeugZ)));
}

// The cap leaves room for the i + 1 read in ZeichneWasserablass. For example, Framerate 50.7 gives
// n = 50.
int32_t WasserablassEnde() {
  const auto n = static_cast<int32_t>(std::trunc(Framerate));
  return std::min(n, kFlugspurpunkte - 2);
}

// The trail skips the newest trunc(Framerate / 2) points, for example 25 at 50 frames.
int32_t FlugspurAnfang() { return static_cast<int32_t>(std::trunc(Framerate / 2)); }

void ZeichneWasserablass() {
  if (WasserAblassen != 1 || !(Wasserballast > 0)) return;
  const int32_t n = WasserablassEnde();
  // The water line starts at point 3, so an n below 3 draws nothing.
  if (n < 3) return;
  for (int32_t i = 3; i <= n; ++i) {
    // The water falls behind and below the glider, 0.1 m more per point.
    const float tiefer = 0.1f * static_cast<float>(i);
    const Punkt3D& a = Flugspurpunkte[i];
    const Punkt3D& b = Flugspurpunkte[i + 1];
    ZeichneWeltlinie3D(250, 250, 250, {a.x, a.y, a.z + tiefer}, {b.x, b.y, b.z + tiefer});
  }
}

void ZeichneFlugspur() {
  if (FlugspurAn != 1) return;
  // Stops at kFlugspurpunkte - 2 so that i + 1 is the last point.
  for (int32_t i = std::max(0, FlugspurAnfang()); i <= kFlugspurpunkte - 2; ++i)
    ZeichneWeltlinie3D(0, 0, 240, Flugspurpunkte[i], Flugspurpunkte[i + 1]);
}

// -1 means no cable: not a winch launch, already released, cable broken, no valid airfield, an
// airfield without winch (Startart 1), or one 3000 m or more from the eye.
int32_t WindenseilFlugplatz() {
  if (Windenstart != 1 || Ausgeklinkt != 0 || Seilriss != 0) return -1;
  if (!validAirfield(AktuellerFlugplatz)) return -1;
  const FlugplatzTyp& a = Flugplaetze[AktuellerFlugplatz];
  if (a.Startart != 1 || !(a.AbstandAugeFlugplatz < 3000)) return -1;
  return AktuellerFlugplatz;
}

Punkt3D Hakenpunkt() {
  Punkt3D h;
  // Turns the coupling point from fuselage coordinates into the world point where the cable ends.
  RumpfpunktInWelt(Seilkupplung.x, Seilkupplung.y, Seilkupplung.z, h.x, h.y, h.z);
  return h;
}

void ZeichneWindenseil() {
  const int32_t i = WindenseilFlugplatz();
  if (i < 0) return;
  ZeichneWeltlinie3D(kSeilgrau, kSeilgrau, kSeilgrau, Flugplaetze[i].Startpunkt, Hakenpunkt());
}

void ZeichneFallendesSeil(const Punkt3D& anker, const Punkt3D& seilende) {
  // The loose end is drawn 0.3 m lower than given, since z grows downwards.
  ZeichneWeltlinie3D(kSeilgrau, kSeilgrau, kSeilgrau, anker, {seilende.x, seilende.y, seilende.z + 0.3f});
}

// Empties both dust tables, switches off the trail and the water drain, and zeroes every trail
// point.
void SetzeStaubZurueck() {
  for (StaubpartikelTyp& p : SchlepperStaub) p = StaubpartikelTyp{};
  for (StaubpartikelTyp& p : FlugzeugStaub) p = StaubpartikelTyp{};
  FlugspurAn = WasserAblassen = 0;
  for (Punkt3D& p : Flugspurpunkte) p = Punkt3D{};
}
