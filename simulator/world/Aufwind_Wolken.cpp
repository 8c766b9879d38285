/*
 * Builds the cumulus clouds drawn over the thermals and keeps the list of thermals whose clouds
 * are near enough to show. At start-up, ErzeugeWolkenTexturen makes round puff textures per puff
 * kind and shade, and ErzeugeWolkenformen scatters base and top puffs inside random nine-point
 * outlines. BaueWolkenliste fills SichtbareThermiken from scratch. After each thermal update,
 * AktualisiereWolkenliste applies ThermikEreignis to the list, and both also pick AktuelleThermik,
 * the nearest thermal whose column holds the glider. Wolkendaten[j] is always the cloud of
 * SichtbareThermiken[j], so every sort or shift of the list must be followed by BereiteWolkeVor
 * for the moved slots before ZeichneWolken draws them from far to near.
 */
#include "Aufwind_Wolken.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Aufwind.h"
#include "Bodentexturen.h"
#include "Buffer.h"
#include "Draw.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "SimulatorServices.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"

// One shape per ThermikTyp::Wolkenform value; BereiteWolkeVor clamps that value into
// 0..kWolkenformen-1 before indexing.
WolkenformTyp Wolkenformen[kWolkenformen];
kx::kit::TextureHandle Wolkentexturen[kPuffarten][kWolkenschattierungen];
// Entries 0..AnzahlSichtbare-1 are thermal indices; SetzeWolkenZurueck fills unused ones with -1.
int32_t SichtbareThermiken[kSichtbareMax];
int32_t AnzahlSichtbare;
WolkenTyp Wolkendaten[kWolkendatenMax];
// A reference, so writing either name changes Sichtweite[1].
float& Wolkensichtweite = Sichtweite[1];
uint8_t Thermikhilfe;

namespace {

using kx::files::pascalRound;

// Candidate points one layer of one shape tries before it keeps the puffs it has.
constexpr int32_t kPuffVersuche = 100000;
// Value of g_gewaehlteTextur at the start of a frame, so the first drawn puff selects its texture.
constexpr kx::kit::TextureHandle kKeineTextur = 999;

// Puts the unit's tables into their start state during static initialisation.
[[maybe_unused]] const bool g_initialised = (SetzeWolkenZurueck(), true);

int32_t runde(double x) { return static_cast<int32_t>(pascalRound(x)); }

// The thermal's column holds the glider.
bool imSchlauch(const ThermikTyp& t) { return t.Steigfront < FlugzeugZ && FlugzeugZ < t.Untergrenze; }

// Linear search of the listed part; -1 when the thermal is not listed.
int32_t listenplatz(int32_t thermik) {
  for (int32_t j = 0; j < AnzahlSichtbare; ++j)
    if (SichtbareThermiken[j] == thermik) return j;
  return -1;
}

// Appends to the list while a cloud record is free for it; a full list keeps the nearest clouds,
// so a nearer thermal takes the place of the farthest one.
bool haengeAn(int32_t thermik) {
  if (AnzahlSichtbare < kWolkendatenMax) {
    SichtbareThermiken[AnzahlSichtbare++] = thermik;
    Thermiken[thermik].Sichtbar = 1;
    return true;
  }
  // The list is full at kWolkendatenMax because each listed thermal needs a cloud record. On equal
  // distances the first farthest entry is chosen, and the newcomer must be strictly nearer,
  // otherwise the list stays unchanged.
  int32_t fernste = 0;
  for (int32_t j = 1; j < AnzahlSichtbare; ++j) {
    if (Thermiken[SichtbareThermiken[j]].AbstandAuge > Thermiken[SichtbareThermiken[fernste]].AbstandAuge) fernste = j;
  }
  if (!(Thermiken[thermik].AbstandAuge < Thermiken[SichtbareThermiken[fernste]].AbstandAuge)) return false;
  Thermiken[SichtbareThermiken[fernste]].Sichtbar = 0;
  SichtbareThermiken[fernste] = thermik;
  Thermiken[thermik].Sichtbar = 1;
  return true;
}

// Later entries move down one place in order, but Wolkendaten does not move with them, so callers
// re-prepare the records afterwards. Sichtbar is cleared even when the thermal was not listed.
void entferne(int32_t thermik) {
  const int32_t j = listenplatz(thermik);
  if (j >= 0) {
    std::copy(SichtbareThermiken + j + 1, SichtbareThermiken + AnzahlSichtbare, SichtbareThermiken + j);
    AnzahlSichtbare -= 1;
  }
  Thermiken[thermik].Sichtbar = 0;
}

void abstaendeNeu(ThermikTyp& t, int32_t i) {
  t.AbstandFlugzeug = ThermikAbstand(i, FlugzeugX, FlugzeugY);
  t.AbstandAuge = EntfernungZumAuge2D(t.X, t.Y);
}

// Sorting moves thermals to other slots, so every record is prepared again for its new slot.
void bereiteAlleVor(int32_t voll) {
  SortiereSichtbareThermiken();
  for (int32_t j = 0; j < AnzahlSichtbare; ++j) BereiteWolkeVor(j, voll);
}

// Places `anzahl` puffs inside the outline scaled by `massstab` (m), at least `abstand` metres
// apart; stored in units. Returns how many found room.
int32_t platzierePuffs(const WolkenformTyp& f, float massstab, int32_t anzahl, float abstand,
                       float (*puffs)[2]) {
  // Outline corners rounded to whole metres; the zero third column only fills the 3-column point
  // format PunktImPolygon takes.
  float umriss[9][3];
  for (int k = 0; k < 9; ++k) {
    umriss[k][0] = static_cast<float>(runde(f.Umriss[k][0] * massstab));
    umriss[k][1] = static_cast<float>(runde(f.Umriss[k][1] * massstab));
    umriss[k][2] = 0;
  }
  int32_t n = 0;
  for (int32_t versuch = 0; versuch < kPuffVersuche && n < anzahl; ++versuch) {
    // Candidates come from a square of about ±1300 m around the centre, so only that part of a
    // larger outline can receive puffs.
    const float x = static_cast<float>(runde((0.5 - RandomReal()) * 1.3 * 2000));
    const float y = static_cast<float>(runde((0.5 - RandomReal()) * 1.3 * 2000));
    if (!PunktImPolygon(9, umriss, x, y)) continue;
    bool frei = true;
    // Stored puffs are in km, so they are scaled back to metres for the spacing test.
    for (int32_t q = 0; q < n && frei; ++q)
      frei = Entfernung2D(x, y, puffs[q][0] * 1000, puffs[q][1] * 1000) >= abstand;
    if (!frei) continue;
    // Kept in km; BereiteWolkeVor multiplies them by the cloud's growth size I.
    puffs[n][0] = x / 1000;
    puffs[n][1] = y / 1000;
    ++n;
  }
  return n;
}

// Transforms the puffs to view space and walks the order list backwards. The list is sorted
// nearest first, so the far puffs are painted first. Puffs less than 30 m ahead of the eye are
// skipped.
void zeichneLage(const PuffTyp* puffs, const int32_t* ordnung, int32_t anzahl, const int32_t* arten,
                 int32_t schattierung, kx::kit::TextureHandle& gewaehlt) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r || anzahl <= 0) return;
  Punkt3D welt[kPuffsMax], sicht[kPuffsMax];
  for (int32_t q = 0; q < anzahl; ++q) welt[q] = puffs[q].P;
  cloudPointsToView(Cockpitansicht == 1 ? Cockpitsichtmatrix : Aussensichtmatrix, anzahl, welt, sicht);
  for (int32_t k = anzahl - 1; k >= 0; --k) {
    const int32_t q = ordnung[k];
    if (q < 0 || q >= anzahl) continue;
    const Punkt3D& p = sicht[q];
    if (p.x <= 30) continue;
    // The selected texture is carried in `gewaehlt` across calls, so a switch only happens when
    // the puff kind or shade changes.
    const kx::kit::TextureHandle textur = Wolkentexturen[std::clamp(arten[q], 0, kPuffarten - 1)][schattierung];
    if (textur != gewaehlt) {
      r->selectTexture(textur);
      gewaehlt = textur;
    }
    // A square facing the eye: half-size on the lateral and vertical view axes.
    const double s = puffs[q].Groesse;
    // View x is depth; z points down, so it is negated for screen-up.
    const double x = p.y, y = -p.z, d = p.x;
    const kx::kit::TexPoint3 ecken[4] = {{x - s, y + s, d, 0, 0},
                                         {x + s, y + s, d, 63, 0},
                                         {x + s, y - s, d, 63, 63},
                                         {x - s, y - s, d, 0, 63}};
    // The square is split into two triangles along the diagonal from corner 0 to corner 2.
    const kx::kit::TexPoint3 a[3] = {ecken[0], ecken[1], ecken[2]};
    const kx::kit::TexPoint3 b[3] = {ecken[0], ecken[2], ecken[3]};
    r->drawTexturedPolygon(a, 3);
    r->drawTexturedPolygon(b, 3);
  }
}

kx::kit::TextureHandle g_gewaehlteTextur = kKeineTextur;

}  // namespace

// Per channel, from red to blue: 255 minus the kind's darkening, which fades out as the shade
// nears 15, plus haze that grows with the shade. Example: kind 1, shade 0 gives 247, 250, 255,
// which is 0xF7FAFF; kind 0, shade 0 is pure white.
uint32_t Wolkenfarbe(int32_t art, int32_t schattierung) {
  static constexpr int32_t kAbdunklung[kPuffarten][3] = {{0, 0, 0}, {8, 5, 0}, {14, 11, 6}, {20, 16, 9}};
  static constexpr int32_t kDunst[3] = {40, 25, 8};
  const double t = schattierung / 30.0;
  uint32_t farbe = 0;
  for (int k = 0; k < 3; ++k) {
    const double d = kAbdunklung[art][k];
    const int32_t kanal = 255 - runde(d - std::min(d, std::max(0.0, 2 * d * t)) + kDunst[k] * t);
    farbe = (farbe << 8) | static_cast<uint32_t>(std::clamp(kanal, 0, 255));
  }
  return farbe;
}

void ErzeugeWolkenTexturen() {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  kx::kit::Buffer puff(kPufftexturGroesse, kPufftexturGroesse);
  for (int32_t art = 0; art < kPuffarten; ++art) {
    for (int32_t s = 0; s < kWolkenschattierungen; ++s) {
      // Black never occurs in a puff: it marks the transparent corners.
      kx::kit::clear(puff, 0);
      // A filled disc of the shade's colour on the black background.
      kx::kit::fillCircle(puff, 31, 31, 31, Wolkenfarbe(art, s));
      Wolkentexturen[art][s] = r->createTexture(puff.pixels(), kPufftexturGroesse, kPufftexturGroesse, 0u);
    }
  }
}

void ErzeugeWolkenformen() {
  for (WolkenformTyp& f : Wolkenformen) {
    f = WolkenformTyp{};
    // For RandomReal values in 0..1, Faktor runs 0.5..1.5, and the puff counts grow with its
    // square. Faktor 1 asks for 40 base and 13 top puffs; Faktor 1.5 asks for 90 and 30.
    f.Faktor = static_cast<float>(0.5 + RandomReal());
    f.AnzahlBasis = runde(f.Faktor * f.Faktor * 40.0);
    f.AnzahlKuppe = runde(f.Faktor * f.Faktor * 13.333333);
    for (int i = 0; i < 9; ++i) {
      // Steps of about 40 degrees give nine corners round the full circle, each at a random radius
      // of 0.8..1.5 units.
      const double a = i * 0.6980803;
      f.Umriss[i][0] = static_cast<float>(std::sin(a) * (1.5 - 0.7 * RandomReal()));
      f.Umriss[i][1] = static_cast<float>(-std::cos(a) * (1.5 - 0.7 * RandomReal()));
    }
  }
  // The mean outline radius of the last shape serves every shape's puff kinds.
  const WolkenformTyp& letzte = Wolkenformen[kWolkenformen - 1];
  double mx = 0, my = 0;
  for (const auto& p : letzte.Umriss) {
    mx += std::fabs(p[0]) / 9;
    my += std::fabs(p[1]) / 9;
  }
  // Mean outline radius in metres; base puffs nearer than 0.7 of it count as inner.
  const double r0 = 1000 * std::sqrt(mx * mx + my * my);

  for (WolkenformTyp& f : Wolkenformen) {
    // Spacing shrinks with the count: 40 puffs need about 182 m between them. The count is
    // replaced by how many actually found room.
    f.AnzahlBasis = platzierePuffs(f, 1000, f.AnzahlBasis, static_cast<float>(1150 / std::sqrt(f.AnzahlBasis)), f.Basis);
    for (int32_t q = 0; q < f.AnzahlBasis; ++q) {
      const double r = std::hypot(f.Basis[q][0] * 1000.0, f.Basis[q][1] * 1000.0);
      int32_t art;
      // Inner puffs alternate between kinds 1 and 3. In the outer ring the later tests override
      // earlier ones, so q = 0 ends up as kind 3.
      if (r / r0 < 0.7) {
        art = q % 2 == 1 ? 1 : 3;
      } else {
        art = 0;
        if (q % 16 == 0) art = 1;
        if (q % 33 == 0) art = 2;
        if (q % 63 == 0) art = 3;
      }
      f.BasisArt[q] = art;
    }
    for (int32_t q = 0; q < f.AnzahlBasis; ++q) f.BasisSkala[q] = static_cast<float>(1 + RandomReal());

    // Top puffs use the outline scaled to 800 m and a tighter spacing of 700 / sqrt(count).
    f.AnzahlKuppe = platzierePuffs(f, 800, f.AnzahlKuppe, static_cast<float>(700 / std::sqrt(f.AnzahlKuppe)), f.Kuppe);
    for (int32_t q = 0; q < f.AnzahlKuppe; ++q) {
      int32_t art = 0;
      if (q % 20 == 0) art = 1;
      if (q % 30 == 0) art = 2;
      if (q % 50 == 0) art = 3;
      f.KuppenArt[q] = art;
    }
    for (int32_t q = 0; q < f.AnzahlKuppe; ++q) f.KuppenSkala[q] = static_cast<float>(1 + RandomReal());
  }
}

// Full rebuild that recomputes the distances of every thermal. The test uses <=, so among equally
// near columns the later index becomes AktuelleThermik. The update cursor ThermikZeiger is reset
// as well.
void BaueWolkenliste() {
  AktuelleThermik = kKeineThermik;
  AnzahlSichtbare = 0;
  float beste = 1000000;
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    ThermikTyp& t = Thermiken[i];
    t.Sichtbar = 0;
    abstaendeNeu(t, i);
    if (t.AbstandFlugzeug <= beste && imSchlauch(t)) {
      AktuelleThermik = i;
      beste = t.AbstandFlugzeug;
    }
    if (t.AbstandAuge < Wolkensichtweite + 1000) haengeAn(i);
  }
  // Sorting and preparing once after the loop leaves the list as after every thermal.
  if (AnzahlSichtbare > 1) bereiteAlleVor(1);
  ThermikZeiger = 0;
  kx::sim::backend::cloudListPrepared();
}

// Uses the stored AbstandAuge values without recomputing them.
void ErneuereSichtbarkeit() {
  const float c = Wolkensichtweite + 1000;
  AnzahlSichtbare = 0;
  for (int32_t i = 0; i < AnzahlThermiken; ++i) {
    Thermiken[i].Sichtbar = 0;
    if (Thermiken[i].AbstandAuge < c) haengeAn(i);
  }
}

void AktualisiereWolkenliste() {
  const float c = Wolkensichtweite + 1000;
  bool neu = false;
  const int32_t e = ThermikEreignisIndex;
  // A deletion shifts the later thermal indices down, so the list is rebuilt from the stored
  // distances.
  if (ThermikEreignis == -1) {
    ErneuereSichtbarkeit();
    neu = true;
  } else if ((ThermikEreignis == 1 || ThermikEreignis == 2) && e >= 0 && e < AnzahlThermiken) {
    ThermikTyp& t = Thermiken[e];
    abstaendeNeu(t, e);
    const bool aktuelleGueltig = AktuelleThermik >= 0 && AktuelleThermik < AnzahlThermiken;
    // The new or re-created thermal takes over when no valid current thermal exists, or when it is
    // at least as near and its column holds the glider.
    if ((!aktuelleGueltig || t.AbstandFlugzeug <= Thermiken[AktuelleThermik].AbstandFlugzeug) && imSchlauch(t)) {
      AktuelleThermik = e;
    }
    if (ThermikEreignis == 2) {
      // The slot holds a new thermal; the old one may still be listed under its index.
      const bool gelistet = listenplatz(e) >= 0;
      if (!gelistet) {
        if (t.AbstandAuge < c) haengeAn(e);
      } else if (t.AbstandAuge < c) {
        t.Sichtbar = 1;
      } else {
        entferne(e);
      }
      neu = true;
    } else if (t.AbstandAuge < Wolkensichtweite) {
      if (haengeAn(e)) neu = true;
    }
  } else if (ThermikEreignis == 0) {
    // Sweep over all thermals. Distances are refreshed only for thermals inside a square box
    // around the eye, and listed thermals outside that box are dropped. AktuelleThermik keeps its
    // old value when no column holds the glider.
    float beste = 1000000;
    for (int32_t i = 0; i < AnzahlThermiken; ++i) {
      ThermikTyp& t = Thermiken[i];
      if (std::fabs(AugeX - t.X) < c && std::fabs(AugeY - t.Y) < c) {
        abstaendeNeu(t, i);
        if (t.AbstandFlugzeug <= beste && imSchlauch(t)) {
          AktuelleThermik = i;
          beste = t.AbstandFlugzeug;
        }
        if (t.AbstandAuge < c && t.Sichtbar == 0) {
          if (haengeAn(i)) neu = true;
        } else if (t.AbstandAuge >= c && t.Sichtbar == 1) {
          entferne(i);
          neu = true;
        }
      } else if (t.Sichtbar == 1) {
        entferne(i);
        neu = true;
      }
    }
  }

  // Any list change, and every tenth frame, re-sorts the list and fully re-prepares every record.
  // Otherwise records are refreshed every eighth frame, or every frame when nearer than 5000 m.
  if (neu || Bildzaehler % 10 == 0) {
    bereiteAlleVor(1);
    kx::sim::backend::cloudListPrepared();
    return;
  }
  for (int32_t j = 0; j < AnzahlSichtbare; ++j) {
    if (Bildzaehler % 8 == 0 || Wolkendaten[j].Abstand < 5000) BereiteWolkeVor(j, 0);
  }
}

// The cloud stays undrawable until its age passes Steigzeit E. It grows linearly until L·E, stays
// full until (L+1)·E, then shrinks to zero by (L+3)·E. Example: L = 4 and E = 100 s give growth
// from 100 to 400 s, full size until 500 s, and half size at 600 s.
void BereiteWolkeVor(int32_t j, int32_t voll) {
  if (j < 0 || j >= AnzahlSichtbare || j >= kWolkendatenMax) return;
  const int32_t i = SichtbareThermiken[j];
  if (i < 0 || i >= AnzahlThermiken) return;
  const ThermikTyp& t = Thermiken[i];
  const WolkenformTyp& f = Wolkenformen[std::clamp(t.Wolkenform, 0, kWolkenformen - 1)];
  WolkenTyp& w = Wolkendaten[j];
  const float S = static_cast<float>(Thermikstaerke), E = t.Steigzeit, L = t.Lebensfaktor, a = t.Alter;

  w.Abstand = EntfernungZumAuge3D(t.X, t.Y, t.Obergrenze);
  w.X = t.X;
  w.Y = t.Y;
  w.Z = t.Obergrenze;
  const float A = std::pow(S, 0.25f) / 1.78f;
  if (a < E || E <= 0) {
    w.Zeichenbar = 0;
    return;
  }
  // Size scales with this thermal's strength relative to Thermikstaerke and falls with the map
  // class where it was created.
  const float G = 1.5f * f.Faktor * t.Staerke / S * 400 / (t.Klasse + 1) * A * A;
  float I;
  if (a <= L * E) I = G * (a - E) / E;   // growing
  else I = G * (L - 1);                  // full, then decaying
  float H = I / std::sqrt(static_cast<float>(std::max(1, f.AnzahlBasis))) * 3 * A;
  float V = I / std::sqrt(static_cast<float>(std::max(1, f.AnzahlKuppe))) * 1.5f * A * A;
  if (a > (L + 1) * E) {
    // Shrinks to nothing by (L + 3) x E.
    const float schwund = (2 * E - (a - E * (L + 1))) / (2 * E);
    H *= schwund;
    V *= schwund;
  }
  // Far clouds prepared without voll update only the horizontal puff positions and keep the old
  // heights, distances and sizes.
  const bool genau = voll == 1 || w.Abstand < 3000;
  for (int32_t q = 0; q < f.AnzahlBasis; ++q) {
    PuffTyp& p = w.Basis[q];
    p.P.x = t.X + f.Basis[q][0] * I;
    p.P.y = t.Y + f.Basis[q][1] * I;
    if (genau) {
      // Each further base puff sits 0.1 m lower, so no two base puffs share a height.
      p.P.z = t.Obergrenze - H - q / 10.0f;
      p.Abstand = EntfernungZumAuge3D(p.P.x, p.P.y, p.P.z);
      p.Groesse = runde(H * 0.4f * f.BasisSkala[q]);
    }
  }
  if (genau) {
    for (int32_t q = 0; q < f.AnzahlBasis; ++q) w.BasisOrdnung[q] = q;
    // Beyond 8500 m the puffs keep their index order instead of being sorted by distance.
    if (w.Abstand <= 8500) SortiereBasisPuffs(j);
  }
  for (int32_t q = 0; q < f.AnzahlKuppe; ++q) {
    PuffTyp& p = w.Kuppe[q];
    p.P.x = t.X + f.Kuppe[q][0] * I;
    p.P.y = t.Y + f.Kuppe[q][1] * I;
    if (genau) {
      p.P.z = t.Obergrenze - V - H / 2 - A * H / 2 * f.KuppenSkala[q];
      p.Abstand = EntfernungZumAuge3D(p.P.x, p.P.y, p.P.z);
      p.Groesse = runde(V * 0.6f * f.KuppenSkala[q] * A);
    }
  }
  if (genau) {
    for (int32_t q = 0; q < f.AnzahlKuppe; ++q) w.KuppenOrdnung[q] = q;
    if (w.Abstand <= 8500) SortiereKuppenPuffs(j);
  }
  w.Zeichenbar = 1;
}

// Nearest first; slots change, so records must be re-prepared afterwards.
void SortiereSichtbareThermiken() {
  std::sort(SichtbareThermiken, SichtbareThermiken + AnzahlSichtbare,
            [](int32_t a, int32_t b) { return Thermiken[a].AbstandAuge < Thermiken[b].AbstandAuge; });
}

void SortiereBasisPuffs(int32_t j) {
  WolkenTyp& w = Wolkendaten[j];
  const int32_t n = Wolkenformen[Thermiken[SichtbareThermiken[j]].Wolkenform].AnzahlBasis;
  std::sort(w.BasisOrdnung, w.BasisOrdnung + n,
            [&w](int32_t a, int32_t b) { return w.Basis[a].Abstand < w.Basis[b].Abstand; });
}

void SortiereKuppenPuffs(int32_t j) {
  WolkenTyp& w = Wolkendaten[j];
  const int32_t n = Wolkenformen[Thermiken[SichtbareThermiken[j]].Wolkenform].AnzahlKuppe;
  std::sort(w.KuppenOrdnung, w.KuppenOrdnung + n,
            [&w](int32_t a, int32_t b) { return w.Kuppe[a].Abstand < w.Kuppe[b].Abstand; });
}

// Beyond 4500 m, h rises along a half cosine from 0 to 1 at Wolkensichtweite, with the angle
// converted from degrees. The term l is 0.25 with the eye at the ground, 0 at half the cloud base
// and negative above that. Example: halfway to the sight range with the eye at the ground gives
// runde(29 · 0.75) = 22.
int32_t Wolkenschattierung(float abstand) {
  float h = 0, l = 0;
  if (abstand > 4500) {
    h = 1 - (std::cos((abstand - 4500) / (Wolkensichtweite - 4500) * 180 / 57.3f) + 1) / 2;
    l = (1 - (-AugeZ / Wolkenbasis) * 2) / 4;
  }
  return runde(29 * std::min(1.0f, std::max(0.0f, h + l)));
}

// Drawn from the last slot back to the first, so clouds are painted from far to near.
void ZeichneWolken() {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r) return;
  r->setRenderState(0);
  g_gewaehlteTextur = kKeineTextur;
  for (int32_t j = std::min(AnzahlSichtbare, kWolkendatenMax) - 1; j >= 0; --j) {
    const WolkenTyp& w = Wolkendaten[j];
    const int32_t i = SichtbareThermiken[j];
    if (i < 0 || i >= AnzahlThermiken) continue;
    const ThermikTyp& t = Thermiken[i];
    if (w.Abstand >= Wolkensichtweite || t.Sichtbar == 0 || t.Alter <= t.Steigzeit || w.Zeichenbar == 0) continue;
    float tiefe, quer, hoch;
    if (Cockpitansicht == 1) WeltpunktZuCockpitsicht(w.X, w.Y, w.Z, tiefe, quer, hoch);
    else WeltpunktZuAussensicht(w.X, w.Y, w.Z, tiefe, quer, hoch);
    if (tiefe <= -1000) continue;
    // Outside a cone of about 55 degrees only near clouds can reach into the view.
    if (w.Abstand >= 3000 && tiefe <= 0.7f * std::fabs(quer)) continue;
    ZeichneWolke(j, Wolkenschattierung(w.Abstand));
  }
}

void ZeichneWolke(int32_t j, int32_t schattierung) {
  schattierung = std::clamp(schattierung, 0, kWolkenschattierungen - 1);
  if (Wolkendaten[j].Z - 500 > AugeZ) {
    // The eye more than 500 m above the base: the base is farther away.
    ZeichneBasisPuffs(j, schattierung);
    ZeichneKuppenPuffs(j, schattierung);
  } else {
    ZeichneKuppenPuffs(j, schattierung);
    ZeichneBasisPuffs(j, schattierung);
  }
}

void ZeichneBasisPuffs(int32_t j, int32_t schattierung) {
  const WolkenTyp& w = Wolkendaten[j];
  const WolkenformTyp& f = Wolkenformen[Thermiken[SichtbareThermiken[j]].Wolkenform];
  zeichneLage(w.Basis, w.BasisOrdnung, f.AnzahlBasis, f.BasisArt, schattierung, g_gewaehlteTextur);
}

void ZeichneKuppenPuffs(int32_t j, int32_t schattierung) {
  const WolkenTyp& w = Wolkendaten[j];
  const WolkenformTyp& f = Wolkenformen[Thermiken[SichtbareThermiken[j]].Wolkenform];
  zeichneLage(w.Kuppe, w.KuppenOrdnung, f.AnzahlKuppe, f.KuppenArt, schattierung, g_gewaehlteTextur);
}

// Draws, for listed thermals within 8000 m, a dotted column from the lower of the top and the
// rising front down to the higher of the column's lower end and the ground. Wide thermals are red
// and narrow ones blue. There is one dot per 300 m per m/s, at least one, so a 1500 m column of 3
// m/s gets 15 dots.
void ZeichneThermikhilfe(Punktlinienzeichner zeichner) {
  if (Thermikhilfe != 1) return;
  for (int32_t j = 0; j < AnzahlSichtbare; ++j) {
    const int32_t i = SichtbareThermiken[j];
    if (i < 0 || i >= AnzahlThermiken) continue;
    const ThermikTyp& t = Thermiken[i];
    if (!(t.AbstandAuge < 8000 && t.Untergrenze > t.Obergrenze)) continue;
    const float oben = std::max(t.Obergrenze, t.Steigfront);
    const float unten = std::min(t.Untergrenze, GelaendeHoehe(t.X, t.Y));
    const bool schmal = t.Art == 'a';
    const uint8_t rot = schmal ? 0 : 255, blau = schmal ? 255 : 0;
    const int32_t anzahl = runde(std::max(1.0f, (unten - oben) / 300 * t.Staerke));
    const Punkt3D p1{t.X, t.Y, oben}, p2{t.X, t.Y, unten};
    if (zeichner) zeichner(anzahl, rot, 0, blau, p1, p2);
    else ZeichnePunktlinie3D(anzahl, rot | (blau << 16), p1, p2);
  }
}

// Start state: no shapes or textures, an empty list marked with -1, cleared cloud records and the
// thermal aid switched off.
void SetzeWolkenZurueck() {
  std::fill(Wolkenformen, Wolkenformen + kWolkenformen, WolkenformTyp{});
  for (auto& reihe : Wolkentexturen) std::fill(std::begin(reihe), std::end(reihe), kx::kit::kNoTexture);
  std::fill(SichtbareThermiken, SichtbareThermiken + kSichtbareMax, -1);
  AnzahlSichtbare = 0;
  std::fill(Wolkendaten, Wolkendaten + kWolkendatenMax, WolkenTyp{});
  Thermikhilfe = 0;
  g_gewaehlteTextur = kKeineTextur;
}
