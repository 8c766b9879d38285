/*
 * Reads the placed-objects file into the fixed table PlatzierteObjekte, appends turnpoint marks
 * and airfield objects behind it, and keeps a pool of instance slots that hold each drawn object's
 * vertices in world coordinates. SammleObjektModelle registers the file's models so
 * LesePlatzierteObjekte can find each one by name. LadePlatzierteObjekte frees every slot, reads
 * the file and then adds the marks. ZeichnePlatziertesObjekt culls by view, fills a slot on first
 * need and draws with optional face thinning, while EntladeFerneObjekte frees at most one far slot
 * per call.
 */
#include "ObjekteTools_Platziert.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AnzeigeBackend.h"
#include "Gelaende.h"
#include "Kit3D.h"
#include "Kumpelinfo.h"
#include "LineFile.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "SimulatorServices.h"
#include "Transformationen.h"
#include "Landeflaechen.h"
#include "Landschafttools.h"
#include "moveobjekte.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"

// Entries 0 to AnzahlPlatzierteObjekte - 1 are in use: file objects first, placed by their index,
// then marks and airfield objects.
PlatziertesObjektTyp PlatzierteObjekte[kPlatzierteObjekteMax];
int32_t AnzahlPlatzierteObjekte = 0;
// A free slot has Zustand -1. A taken slot holds its own slot number in Zustand and its object's
// index in Objekt.
ObjektInstanzTyp ObjektInstanzen[kObjektInstanzenMax];
int32_t AnzahlObjektInstanzen = 0;
// Table indexes of the turnpoint marks, -1 when absent. EntladeFerneObjekte never frees their
// slots.
int32_t Wendepunktmarke1 = -1, Wendepunktmarke2 = -1;
int32_t AnzahlWendepunktmarken = 0;
std::string Flugplatzmodelle[3];
int32_t EntladeObjektZeiger = 0;

namespace {

using kx::files::LineFields;
using kx::files::LineFile;

constexpr float kGrad = 57.3f;

// Takes at most n characters, then trims: "  hangar.DDD" with n 8 gives "hangar".
std::string cut(std::string_view text, size_t n) { return kx::files::trim(text.substr(0, std::min(text.size(), n))); }

// substr(0, k) of a shorter name yields the whole name, so short or empty names still get
// prefixes.
void setzeName(PlatziertesObjektTyp& p, const std::string& name) {
  p.Modellname = name;
  p.Namenspraefix1 = name.substr(0, 1);
  p.Namenspraefix5 = name.substr(0, 5);
}

bool imLandschaftsgebiet(float x, float y) {
  const BereichTyp& g = Landschaftsgrenzen;
  return x >= g.xmin && x <= g.xmax && y >= g.ymin && y <= g.ymax;
}

// Registers `name` (objects folder) and reads the model when this made a new entry; -1 when the
// table is full.
int32_t registriereUndLies(const std::string& name) {
  // A returned index at or past the old count is a new entry. An existing entry has already been
  // read and is not read again.
  const int32_t vorher = AnzahlObjektModelle;
  const int32_t m = RegistriereObjektModell(name);
  if (m >= 0 && m >= vorher) LeseObjektModell(Datenpfade.Objektordner, m);
  return m;
}

// Appends an object with angles, scale 1 and the given distances; false when the table is full.
bool haengeAn(const std::string& name, int32_t modell, float x, float y, float z, float gier, float hoehenversatz,
              float sicht, float ueberlagerung) {
  if (AnzahlPlatzierteObjekte >= kPlatzierteObjekteMax) {
    kx::sim::warn("placed object \"" + name + "\" left out: the table holds " +
                  std::to_string(kPlatzierteObjekteMax) + " objects");
    return false;
  }
  PlatziertesObjektTyp& p = PlatzierteObjekte[AnzahlPlatzierteObjekte++];
  // Clears every field left from an earlier use of this entry before the new values go in.
  p = PlatziertesObjektTyp{};
  // Laenge and Breite are recomputed from metres here; PlatziereWendepunktmarken overwrites them
  // with the exact task values.
  p.Laenge = MeterZuLaenge(x);
  p.Breite = MeterZuBreite(y);
  p.X = x;
  p.Y = y;
  p.Z = z;
  p.Gier = gier;
  p.Hoehenversatz = hoehenversatz;
  p.Sichtweite = sicht;
  p.Ueberlagerungsweite = ueberlagerung;
  p.Modell = modell;
  setzeName(p, name);
  return true;
}

void leseFlugplatzmodelle() {
  for (std::string& n : Flugplatzmodelle) n.clear();
  LineFile f;
  if (!f.open(kx::files::resolve(Datenpfade.Flugplatzobjekte))) {
    kx::sim::warn(f.name() + " Data not found !!??");
    return;
  }
  // The first line is skipped. Up to three name lines follow, and a file that ends early leaves
  // the remaining names empty.
  f.text();
  for (std::string& n : Flugplatzmodelle) {
    const std::string zeile = f.text();
    if (!f.ok()) break;
    n = cut(zeile, kFlugplatzmodellNameMax);
    if (!kx::files::isPlainName(n)) {
      kx::sim::warn(f.name() + ":" + std::to_string(f.line()) + ": not a plain file name: \"" + n +
                    "\"");
      n.clear();
    }
  }
}

}  // namespace

void SammleObjektModelle() {
  LineFile f;
  if (!f.open(kx::files::resolve(Datenpfade.PlatzierteObjekte))) {
    kx::sim::warn(f.name() + " Data not found !!??");
    return;
  }
  int32_t n = 0;
  if (!kx::files::parseInt(LineFields(f.text()).next(), n)) return;  // the reader reports it
  f.text();
  // Names this routine registered; an equal name of the file shares its entry.
  std::vector<std::string> eigene;
  for (int32_t k = 0; k < n && f.ok(); ++k) {
    const std::string zeile = f.text();
    if (!f.ok()) break;
    LineFields felder(zeile);
    float v = 0;
    bool gut = true;
    // Twelve numbers: the index, read here as a real, plus the eleven values that
    // LesePlatzierteObjekte reads. A line with fewer is skipped.
    for (int w = 0; w < 12 && gut; ++w) gut = felder.readReal(v);
    if (!gut) continue;
    const std::string name = cut(felder.rest(), kModellNameMax);
    if (!kx::files::isPlainName(name) || std::find(eigene.begin(), eigene.end(), name) != eigene.end()) continue;
    // A failed registration is not remembered, so a later line with the same name tries again.
    if (RegistriereObjektModell(name) >= 0) eigene.push_back(name);
  }
}

bool LesePlatzierteObjekte(const std::string& datei, float sichtweite, bool kappen) {
  // Cleared first so that a missing file leaves no objects. A bad count returns true with no
  // objects.
  AnzahlPlatzierteObjekte = 0;
  LineFile f;
  if (!f.open(kx::files::resolve(datei))) {
    kx::sim::warn(f.name() + " Data not found !!??");
    return false;
  }
  auto meldung = [&](const std::string& was) { kx::sim::warn(f.name() + ":" + std::to_string(f.line()) + ": " + was); };
  int32_t n = 0;
  if (!kx::files::parseInt(LineFields(f.text()).next(), n) || n < 0) {
    meldung("not an object count; no placed objects");
    return true;
  }
  // Room is kept for the objects the airfields add later. If the table held 1000 and the reserve
  // were 30, a count of 1200 would be cut to 970.
  const int32_t grenze = kPlatzierteObjekteMax - ObjektReserve(AnzahlFlugplaetze);
  if (n > grenze) {
    meldung(std::to_string(n) + " objects; only " + std::to_string(grenze) + " are read");
    n = grenze;
  }
  f.text();
  // Clearing first makes an empty Modellname the mark of a slot not yet filled, which is how an
  // index given twice is caught.
  for (int32_t o = 0; o < n; ++o) PlatzierteObjekte[o] = PlatziertesObjektTyp{};
  for (int32_t k = 0; k < n; ++k) {
    const std::string zeile = f.text();
    if (!f.ok()) {
      kx::sim::warn(f.name() + ": ends after " + std::to_string(k) + " of " + std::to_string(n) + " objects");
      break;
    }
    LineFields felder(zeile);
    int32_t index = 0;
    float w[11] = {};
    bool gut = felder.readInt(index);
    for (float& v : w) gut = gut && felder.readReal(v);
    const std::string name = cut(felder.rest(), kModellNameMax);
    if (!gut || name.empty()) {
      meldung("expected an index, eleven numbers and a model name; object left out");
      continue;
    }
    // The index, not the line order, picks the slot. Slots that no line fills stay cleared but
    // still count in AnzahlPlatzierteObjekte.
    if (index < 0 || index >= n) {
      meldung("object index " + std::to_string(index) + " outside 0.." + std::to_string(n - 1) + "; object left out");
      continue;
    }
    if (!PlatzierteObjekte[index].Modellname.empty()) {
      meldung("object index " + std::to_string(index) + " given twice; object left out");
      continue;
    }
    int32_t modell = -1;
    for (int32_t m = 0; m < AnzahlObjektModelle; ++m) {
      // Only entries with an empty Ordner match, so a model registered with a folder, as the
      // cockpit parts are, is not used even if the name is the same.
      if (ObjektModelle[m].Dateiname == name && ObjektModelle[m].Ordner.empty()) {
        modell = m;
        break;
      }
    }
    if (modell < 0) {
      meldung("model \"" + name + "\" is not registered; object left out");
      continue;
    }
    const float x = LaengeZuMeter(w[7]), y = BreiteZuMeter(w[6]);
    if (!imLandschaftsgebiet(x, y)) {
      meldung("position outside the landscape; object left out");
      continue;
    }
    PlatziertesObjektTyp& p = PlatzierteObjekte[index];
    // File angles are in degrees: 90 becomes 90 / 57.3, about 1.571 rad. x comes from w[7]
    // (Laenge) and y from w[6] (Breite).
    p.Roll = w[0] / kGrad;
    p.Nick = w[1] / kGrad;
    p.Gier = w[2] / kGrad;
    p.SkalierungX = w[3];
    p.SkalierungY = w[4];
    p.SkalierungZ = w[5];
    p.Breite = w[6];
    p.Laenge = w[7];
    p.Hoehenversatz = w[8];
    // With kappen, w[9] 3000 and sichtweite 5000 give 3000. Without it, every object gets 5000 and
    // w[9] is ignored.
    p.Sichtweite = kappen ? std::min(w[9], sichtweite) : sichtweite;
    p.Ueberlagerungsweite = w[10];
    p.Modell = modell;
    p.X = x;
    p.Y = y;
    p.Z = GelaendeHoehe(x, y) + ObjektModelle[modell].Basisversatz;
    setzeName(p, name);
  }
  AnzahlPlatzierteObjekte = n;
  return true;
}

void PlatziereWendepunktmarken() {
  AnzahlWendepunktmarken = 0;
  Wendepunktmarke1 = Wendepunktmarke2 = -1;
  // Marks are placed only for task types 3 and 4 with WendepunkteEinzeichnen 1. Type 4 gets two
  // marks, type 3 one.
  if (WendepunkteEinzeichnen != 1 || (Aufgabentyp != 3 && Aufgabentyp != 4)) return;
  for (int punkt = 1; punkt <= (Aufgabentyp == 4 ? 2 : 1); ++punkt) {
    const float breite = punkt == 1 ? Wendepunkt1Breite : Wendepunkt2Breite;
    const float laenge = punkt == 1 ? Wendepunkt1Laenge : Wendepunkt2Laenge;
    // With WPDokumentation 1 each point gets its own mark model; otherwise both share the cylinder
    // model.
    const std::string name =
        WPDokumentation == 1 ? (punkt == 1 ? "WP1Mark.DDD" : "WP2Mark.DDD") : "WP-ZylinderD3D.DDD";
    const int32_t modell = registriereUndLies(name);
    if (modell < 0) continue;
    const float x = LaengeZuMeter(laenge), y = BreiteZuMeter(breite);
    const int32_t index = AnzahlPlatzierteObjekte;
    // A full table ends the routine, so the second mark is not tried either.
    if (!haengeAn(name, modell, x, y, GelaendeHoehe(x, y) - 0.5f, 0, 0, 7000, 4000)) return;
    PlatzierteObjekte[index].Breite = breite;
    PlatzierteObjekte[index].Laenge = laenge;
    (punkt == 1 ? Wendepunktmarke1 : Wendepunktmarke2) = index;
    ++AnzahlWendepunktmarken;
  }
}

void LadePlatzierteObjekte() {
  // Every slot is freed, and every table entry is marked as holding none, before reading. This way
  // no slot refers to an object of the previous table.
  for (int32_t s = 0; s < kObjektInstanzenMax; ++s) {
    ObjektInstanzen[s].Zustand = -1;
    ObjektInstanzen[s].Objekt = -1;
  }
  AnzahlObjektInstanzen = 0;
  for (PlatziertesObjektTyp& p : PlatzierteObjekte) {
    p.HatInstanz = 0;
    p.Instanzslot = -1;
  }
  AnzahlWendepunktmarken = 0;
  Wendepunktmarke1 = Wendepunktmarke2 = -1;
  // The back end decides whether each object's own sight distance is kept as a cap.
  if (!LesePlatzierteObjekte(Datenpfade.PlatzierteObjekte, SichtweiteObjekte, kx::sim::backend::keepsObjectSightDistance()))
    return;
  PlatziereWendepunktmarken();
}

// Adds entlang metres along heading h and quer metres along heading richtung. Heading 0 points to
// -y, so h 0 with entlang 55 and quer 0 gives (bx, by - 55).
void Bahnpunkt(float bx, float by, float h, float entlang, float quer, float richtung, float& x, float& y) {
  x = bx + entlang * std::sin(h) + quer * std::sin(richtung);
  y = by - entlang * std::cos(h) - quer * std::cos(richtung);
}

void PlatziereFlugplatzObjekte() {
  leseFlugplatzmodelle();
  // One registration per model for every airfield.
  const int32_t modellA = Flugplatzmodelle[0].empty() ? -1 : registriereUndLies(Flugplatzmodelle[0]);
  const int32_t modellB = Flugplatzmodelle[1].empty() ? -1 : registriereUndLies(Flugplatzmodelle[1]);
  constexpr float kViertel = 90.0f / kGrad;
  for (int32_t a = 0; a < AnzahlFlugplaetze && a < kFlugplaetzeMax; ++a) {
    FlugplatzTyp& f = Flugplaetze[a];
    const float h = f.Bahnrichtung, w = f.Bahnbreite;
    const float s = f.Platzrundenseite >= 0 ? kViertel : -kViertel;
    const Punkt3D& b = f.Bezugspunkt;
    const float gier = h - kViertel;
    float x = 0, y = 0;
    // Models A and B are placed only where PunkteBerechnet is 1; the winch and the observer point
    // do not depend on it.
    if (f.PunkteBerechnet == 1) {
      if (modellA >= 0) {
        // Two copies of model A sit 55 m along the runway and across it at 0.172 and -0.18 times
        // the width. On a 20 m runway that is 3.44 m and -3.6 m.
        for (const float quer : {0.172f * w, -0.18f * w}) {
          Bahnpunkt(b.x, b.y, h, 55, quer, h + s, x, y);
          haengeAn(Flugplatzmodelle[0], modellA, x, y, GelaendeHoehe(x, y), gier, 0.1f, 2000, 400);
        }
      }
      if (modellB >= 0) {
        Bahnpunkt(b.x, b.y, h, 4, 0.12f * w, h - kViertel, x, y);
        haengeAn(Flugplatzmodelle[1], modellB, x, y, GelaendeHoehe(x, y) - 0.2f, gier, 0, 4000, 1000);
      }
    }
    // A winch is placed only for Startart 1 with a Windentyp inside the loaded definitions.
    if (f.Startart == 1 && f.Windentyp >= 0 && f.Windentyp < AnzahlKumpelDefinitionen) {
      const std::string& name = KumpelDefinitionen[f.Windentyp].Modelldatei;
      const int32_t m = registriereUndLies(name);
      if (m >= 0) {
        const ObjektModellTyp& winde = ObjektModelle[m];
        const float z = GelaendeHoehe(f.Startpunkt.x, f.Startpunkt.y) + winde.Basisversatz;
        haengeAn(name, m, f.Startpunkt.x, f.Startpunkt.y, z, gier, 0, 3500, 3500);
        // The cable leaves at vertex 1, turned with the winch.
        Punkt3D austritt{};
        // With fewer than two vertices, austritt stays zero and the anchor is the winch position
        // itself.
        if (winde.AnzahlPunkte > 1) {
          // The object matrix is set to the winch's yaw so that vertex 1 turns as the placed winch
          // does. The anchor keeps the winch's base z, not the vertex's.
          SetzeObjektwinkel(gier, 0, 0);
          BerechneObjektmatrix();
          DreheObjektpunkte(1, &winde.Punkte[1], &austritt);
        }
        f.Seilanker = {f.Startpunkt.x + austritt.x, f.Startpunkt.y + austritt.y, z};
      }
    }
    // The observer point is set for every airfield, 0.4 times the runway width off the reference
    // point.
    Bahnpunkt(b.x, b.y, h, 4, 0.4f * w, h - kViertel, x, y);
    f.Beobachterpunkt = {x, y, GelaendeHoehe(x, y) - 2.5f};
  }
}

int32_t Objektart(const ObjektModellTyp& m) {
  // -3 gives kind 3; 0, 6 or -7 give kind 1.
  const int32_t k = std::abs(m.Animationsart);
  return (k < 1 || k > 5) ? 1 : k;
}

bool AnimationLaeuft(int32_t art) {
  switch (art) {
    case 3: return WindVorhanden == 1;
    case 4: return false;
    case 5: return SeilImBild == 1;
    default: return true;
  }
}

void FuelleObjektInstanz(int32_t objekt) {
  PlatziertesObjektTyp& p = PlatzierteObjekte[objekt];
  // Expects p.Instanzslot to be set already, as BelegeObjektInstanz does before calling.
  ObjektInstanzTyp& inst = ObjektInstanzen[p.Instanzslot];
  const ObjektModellTyp& m = ObjektModelle[p.Modell];
  const int32_t art = Objektart(m);
  float gier = p.Gier;
  if (art == 3 || art == 4) {
    const float zuWind = art == 3 ? 180.0f / kGrad : 270.0f / kGrad;
    // Kinds 3 and 4 ignore the file's yaw and face 180 or 270 degrees from Windrichtung. In calm
    // air they get a random yaw in whole degrees.
    gier = Windstaerke != 0 ? Windrichtung + zuWind : static_cast<float>(Random(360)) / kGrad;
  }
  Punkt3D skaliert[kModellPunkteMax];
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  for (int32_t i = 0; i < n; ++i) {
    // Each axis is scaled before turning, so each scale acts along the model's own axis.
    skaliert[i] = {m.Punkte[i].x * p.SkalierungX, m.Punkte[i].y * p.SkalierungY, m.Punkte[i].z * p.SkalierungZ};
  }
  SetzeObjektwinkel(gier, p.Roll, p.Nick);
  BerechneObjektmatrix();
  DreheObjektpunkte(n, skaliert, inst.Punkte);
  for (int32_t i = 0; i < n; ++i) {
    // Hoehenversatz is subtracted from every vertex's z after the turn.
    Punkt3D& v = inst.Punkte[i];
    v.x += p.X;
    v.y += p.Y;
    // Kind 2 lies on the terrain at every vertex.
    v.z = (art == 2 ? GelaendeHoehe(v.x, v.y) : p.Z) + v.z - p.Hoehenversatz;
  }
}

void BelegeObjektInstanz(int32_t objekt) {
  for (int32_t s = 0; s < kObjektInstanzenMax; ++s) {
    // Takes the first free slot. With none free, nothing changes and HatInstanz keeps its value,
    // which HoleObjektInstanz reports as failure.
    if (ObjektInstanzen[s].Zustand != -1) continue;
    ObjektInstanzen[s].Zustand = s;
    ObjektInstanzen[s].Objekt = objekt;
    ++AnzahlObjektInstanzen;
    // Set before FuelleObjektInstanz, which reads the slot from it.
    PlatzierteObjekte[objekt].Instanzslot = s;
    FuelleObjektInstanz(objekt);
    PlatzierteObjekte[objekt].HatInstanz = 1;
    return;
  }
}

void GibObjektInstanzFrei(int32_t objekt) {
  PlatziertesObjektTyp& p = PlatzierteObjekte[objekt];
  // Only an object that holds a slot is released, so AnzahlObjektInstanzen stays equal to the
  // slots taken.
  if (p.HatInstanz != 1 || p.Instanzslot < 0) return;
  ObjektInstanzen[p.Instanzslot].Zustand = -1;
  ObjektInstanzen[p.Instanzslot].Objekt = -1;
  p.Instanzslot = -1;
  p.HatInstanz = 0;
  --AnzahlObjektInstanzen;
}

void EntladeFerneObjekte() {
  const int32_t s = EntladeObjektZeiger;
  // One slot per call, going round the pool: after kObjektInstanzenMax calls, each slot has been
  // checked once.
  EntladeObjektZeiger = (EntladeObjektZeiger + 1) % kObjektInstanzenMax;
  const int32_t o = ObjektInstanzen[s].Objekt;
  if (ObjektInstanzen[s].Zustand < 0 || o < 0 || o >= AnzahlPlatzierteObjekte) return;
  const PlatziertesObjektTyp& p = PlatzierteObjekte[o];
  if (p.HatInstanz != 1 || o == Wendepunktmarke1 || o == Wendepunktmarke2) return;
  if (EntfernungZumAuge2D(p.X, p.Y) > Sichtweite[0]) GibObjektInstanzFrei(o);
}

bool HoleObjektInstanz(int32_t objekt) {
  PlatziertesObjektTyp& p = PlatzierteObjekte[objekt];
  if (p.HatInstanz == 1) return true;
  BelegeObjektInstanz(objekt);
  if (p.HatInstanz != 1) return false;
  const ObjektModellTyp& m = ObjektModelle[p.Modell];
  // Animated models get a starting frame; kind 3 in calm air gets phase -1 and no time for the
  // next step.
  if (m.Animationsbilder > 1) {
    if (Objektart(m) == 3 && WindVorhanden == 0) {
      p.Animation.Animationsphase = -1;
    } else {
      // A frame of 1..n, so that several copies start apart.
      p.Animation.Animationsphase = -(Random(m.Animationsbilder) + 1);
      // The next step comes that many calls later. Animationsdauer 2000 over 4 frames at Framerate
      // 50 gives 2000 / 4 × 50 / 1000 = 25 calls.
      p.Animation.NaechsterAnimationsschritt =
          Aufrufzaehler + static_cast<int32_t>(std::nearbyint(static_cast<double>(m.Animationsdauer) /
                                                              m.Animationsbilder * Framerate / 1000.0));
    }
  }
  return true;
}

bool FlaecheAusgeduennt(int32_t k, int32_t teiltyp, float d, float v, std::string_view praefix5, float anfang,
                        float weit) {
  // True drops face k. Teiltyp 10 goes past 0.4 times v for every object, and the G_4_L and G_6_T
  // prefixes keep all other faces. With v 5000, anfang 0.35 and weit 0.7, d 2000 drops every third
  // face, while d 4000 drops faces 0, 2, 3 and 4 of each six.
  if (teiltyp == 10 && d > 0.4f * v) return true;
  if (praefix5 == "G_4_L" || praefix5 == "G_6_T") return false;
  return d > anfang * v && (k % 3 == 0 || (d > weit * v && k % 2 == 0));
}

void ZeichnePlatziertesObjekt(int32_t objekt, float abstand, float sichtweite) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r || objekt < 0 || objekt >= AnzahlPlatzierteObjekte) return;
  PlatziertesObjektTyp& p = PlatzierteObjekte[objekt];
  if (p.Modell < 0 || p.Modell >= AnzahlObjektModelle) return;
  float tiefe, seite, unten;
  if (Cockpitansicht == 1) WeltpunktZuCockpitsicht(p.X, p.Y, p.Z, tiefe, seite, unten);
  else WeltpunktZuAussensicht(p.X, p.Y, p.Z, tiefe, seite, unten);
  // Skipped when more than 300 behind, or, beyond 1000, when outside the cone where |seite ×
  // Sichtkegelfaktor| < tiefe.
  if (!(tiefe > -300.0f && (abstand < 1000.0f || std::fabs(seite * Sichtkegelfaktor) < tiefe))) return;
  r->setTextureMode(16);
  ObjektModellTyp& m = ObjektModelle[p.Modell];
  // The slot is taken only after culling, so objects out of view take none.
  if (!HoleObjektInstanz(objekt)) return;
  ladeTexturen(m, Datenpfade.Objektordner);
  static Punkt3D sicht[kModellPunkteMax];
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  const Punkt3D* welt = ObjektInstanzen[p.Instanzslot].Punkte;
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
  float hoehe = -10000.0f;
  if (m.AnzahlSchattenpolygone > 0) {
    // The object matrix is set to this object's angles, since it may still hold another object's,
    // before the shadow uses it.
    SetzeObjektwinkel(p.Gier, p.Roll, p.Nick);
    BerechneObjektmatrix();
    hoehe = ZeichneObjektSchatten(p.Modell, p.X, p.Y, p.Z);
  }
  if (abstand < DunstNah + 1000.0f) {
    Flaechenfilter ausgelassen;
    if (ObjekteReduziert == 1) {
      const std::string praefix5 = p.Namenspraefix5;
      ausgelassen = [=](int32_t k, const ModellFlaecheTyp& f) {
        return FlaecheAusgeduennt(k, f.Teiltyp, abstand, sichtweite, praefix5, 0.35f, 0.7f);
      };
    }
    ZeichneObjektflaechen(p.Modell, sicht, &p.Animation, AnimationLaeuft(Objektart(m)), hoehe, abstand,
                          p.Ueberlagerungsweite, ausgelassen);
  }
  r->setRenderState(0);
}

void ZeichneLandeflaeche(int32_t flaeche) {
  kx::kit::Renderer3D* r = kx::kit::renderer3D();
  if (!r || flaeche < 0 || flaeche >= kLandeflaechenMax) return;
  const LandeflaecheTyp& l = Landeflaechen[flaeche];
  if (l.Modell < 0 || l.Modell >= AnzahlObjektModelle) return;
  float tiefe, seite, unten;
  if (Cockpitansicht == 1) WeltpunktZuCockpitsicht(l.X, l.Y, l.Z, tiefe, seite, unten);
  else WeltpunktZuAussensicht(l.X, l.Y, l.Z, tiefe, seite, unten);
  if (tiefe <= -80.0f) return;
  r->setTextureMode(16);
  ObjektModellTyp& m = ObjektModelle[l.Modell];
  ladeTexturen(m, Datenpfade.Objektordner);
  static Punkt3D welt[kModellPunkteMax], sicht[kModellPunkteMax];
  const int32_t n = std::min<int32_t>(m.AnzahlPunkte, kModellPunkteMax);
  // Each vertex is the surface position plus the model offset, with its height following the
  // terrain at that spot, so the surface lies on uneven ground.
  for (int32_t i = 0; i < n; ++i) {
    welt[i].x = l.X + m.Punkte[i].x;
    welt[i].y = l.Y + m.Punkte[i].y;
    welt[i].z = GelaendeHoehe(welt[i].x, welt[i].y) + m.Punkte[i].z;
  }
  if (Cockpitansicht == 1) WeltpunkteZuCockpitsicht(n, welt, sicht);
  else WeltpunkteZuAussensicht(n, welt, sicht);
  for (int32_t k = 0; k < m.AnzahlFlaechen; ++k) {
    const ModellFlaecheTyp& f = m.Flaechen[k];
    // A face of one or two points is drawn as a line; with one point, both ends are that point.
    if (f.Punktzahl < 3) {
      r->setRenderState(14);
      ZeichneSichtlinie3D(f.Rot, f.Gruen, f.Blau, sicht[f.Punkte[0]], sicht[f.Punkte[f.Punktzahl > 1 ? 1 : 0]]);
      continue;
    }
    kx::kit::Point3 flach[3];
    // Only the first three points of a face are used.
    for (int i = 0; i < 3; ++i) flach[i] = kitPunkt(sicht[f.Punkte[i]]);
    const int32_t slot = f.Texturnummer == 1 ? m.Texturslot1 : f.Texturnummer == 2 ? m.Texturslot2 : -1;
    // A face whose texture is not loaded (cache full) is drawn flat.
    if (f.Texturnummer == 0 || m.Texturgroesse == 0 || slot < 0 || slot >= kTexturCacheMax) {
      r->setRenderState(12);
      r->setColourRGB(f.Rot, f.Gruen, f.Blau);
      r->drawPolygon(flach, 3);
      continue;
    }
    kx::kit::TexPoint3 texturiert[3];
    const IndexlisteTyp* liste = k < m.AnzahlTexturlisten ? &m.Texturlisten[k] : nullptr;
    for (int i = 0; i < 3; ++i) {
      texturiert[i] = {flach[i].x, flach[i].y, flach[i].z, 0.0, 0.0};
      if (liste && i < liste->Anzahl) {
        texturiert[i].u = m.Texturkoordinaten[liste->Index[i]].u;
        texturiert[i].v = m.Texturkoordinaten[liste->Index[i]].v;
      }
    }
    r->setRenderState(9);
    r->selectTexture(TexturCache.Handle[slot]);
    TexturCache.LetzteNutzung[slot] = Bildzaehler;
    r->drawTexturedPolygon(texturiert, 3);
  }
  r->setRenderState(0);
}

void VersteckeWendepunktmarke(int32_t objekt) {
  if (objekt < 0 || objekt >= AnzahlPlatzierteObjekte) return;
  // Only the one-character prefix changes; the object keeps its place, model and slot.
  PlatzierteObjekte[objekt].Namenspraefix1 = "*";
}

void SetzePlatzierteObjekteZurueck() {
  // Everything returns to its defaults, including EntladeObjektZeiger, so the next load starts
  // from an empty table and a free pool.
  for (PlatziertesObjektTyp& p : PlatzierteObjekte) p = PlatziertesObjektTyp{};
  for (ObjektInstanzTyp& i : ObjektInstanzen) {
    i.Zustand = -1;
    i.Objekt = -1;
  }
  AnzahlPlatzierteObjekte = AnzahlObjektInstanzen = 0;
  Wendepunktmarke1 = Wendepunktmarke2 = -1;
  AnzahlWendepunktmarken = 0;
  for (std::string& n : Flugplatzmodelle) n.clear();
  EntladeObjektZeiger = 0;
}
