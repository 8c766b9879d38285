#include "fliegen_Start.h"

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "Cockpit.h"
#include "Landschafttools.h"
#include "Kumpelinfo.h"
#include "SoundU.h"
#include "Strings.h"
#include "Tasten.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "moveobjekte.h"
#include "moveobjekte_Flugplatz.h"

uint8_t SeilrissGeplant;
float SeilrissHoehe;
Punkt3D Seilkupplung;
int32_t Schleppflugplatz;
float Seilwinkel, MindestfahrtGespeichert, Schleppgeschwindigkeit, SchleppNicksoll;
float SchleppNickzittern, SchleppRollzittern, SchleppGierzittern;
float Seildurchhang;
uint8_t SchleppWirbel;
float SchleppWirbelStaerke;

namespace {

constexpr float kGrad = 57.3f;
constexpr float kViertel = 1.5706806f;
constexpr float kVoll = 6.28272251f;
constexpr int32_t kEinmalSlot = 6;
constexpr float kSeilgewicht = 0.4f;  // N/m: weight of the tow rope (8 mm polyester)
constexpr float kMindestzug = 50.0f;  // N: pull on the rope of a waiting or slowly rolling tow

// One random jitter process of the tow plane: the value runs to a drawn target, then decays.
struct Zittern {
  float ziel = 0, schritt = 0;
  bool aktiv = false;
};
Zittern g_nick, g_roll, g_gier;

void spiele(const char* datei, int32_t lautstaerke) { SpieleSound(datei, kEinmalSlot, 1, lautstaerke, lautstaerke, -1); }
void meldung(int32_t zeile, std::string_view text) { ZeigeMeldung(zeile, 0, 0, 1, text); }

float glidermasse() { return Flugzeugmasse + Wasserballast + Zusatzmasse; }

FlugplatzTyp* platz(int32_t i) { return validAirfield(i) ? &Flugplaetze[i] : nullptr; }

// The winch cable is free: the end no longer sinks, the winch stays taken.
void seilFrei() {
  if (FlugplatzTyp* a = platz(AktuellerFlugplatz)) {
    FlugplatzObjekte[AktuellerFlugplatz][0].SeilendeFaellt = 0;
    a->WindeBelegt = 1;
  }
}

// The released cable end starts sinking back to the winch in 20 s from `tiefer` m below the glider.
void seilendeFaellt(float tiefer) {
  FlugplatzTyp* a = platz(AktuellerFlugplatz);
  if (!a) return;
  const float f = Framerate;
  SeilendeDrift = {(a->Startpunkt.x - FlugzeugX) / 20 / f, (a->Startpunkt.y - FlugzeugY) / 20 / f,
                   (a->Startpunkt.z - FlugzeugZ) / 20 / f};
  FlugplatzObjektTyp& e = FlugplatzObjekte[AktuellerFlugplatz][0];
  e.X = FlugzeugX;
  e.Y = FlugzeugY;
  e.Z = FlugzeugZ + tiefer;
  e.SeilendeFaellt = 1;
  e.Kurs = a->Bahnrichtung + kViertel;
  e.Querneigung = 0;
  e.Nickwinkel = Seilwinkel - kViertel;
  e.AbstandAuge = EntfernungZumAuge3D(e.X, e.Y, e.Z);
}

void stallspeedZurueck() {
  // Only the winch launch saves it (at its first step).
  if (MindestfahrtGespeichert > 0) Mindestfahrt = MindestfahrtGespeichert;
}

// Rope or cable break: the glider is jerked, the pilot told.
void seilriss() {
  Seilriss = 1;
  Widerstand *= 1.2f;
  Auftrieb -= 300;
  meldung(1, TxtSeilriss);
  spiele("rumps.wav", 60);
  seilFrei();
}

// The glider leaves the ground on the rope or cable.
void abheben(float neigung) {
  Abgehoben = 1;
  Bodenneigung = neigung;
  HoeheUeberGrund = -0.1f;
  FlugzeugZ = GelaendeZ + Bodenabstand - 0.1f;
  StoppeSound(Rollgeraeuschslot);
  spiele("rumps.wav", 70);
  Bodenrumpeln = 0;
}

void rollgeraeusch() {
  const auto lautstaerke = static_cast<int32_t>(std::min(100.0f, std::sqrt(std::fabs(Fahrt) * 60) + 50));
  StelleSoundEin(Rollgeraeuschslot, 17000, lautstaerke);
  Bodenrumpeln = 1;
}

// n: the draw that starts the process is random(n) = 0; teiler: the step is |target| / teiler.
void zittern(Zittern& z, float& wert, int32_t n, float ziel, float teiler) {
  const float f = Framerate;
  if (!z.aktiv && Random(n) == 0) {
    z.ziel = ziel;
    z.schritt = std::fabs(ziel) / teiler * 15 / f;
    z.aktiv = z.ziel != 0;
  }
  if (z.aktiv) {
    wert += wert < z.ziel ? z.schritt : -z.schritt;
    if (std::fabs(wert) >= std::fabs(z.ziel)) z.aktiv = false;
  } else {
    wert -= wert / 4 * 15 / f;
    if (std::fabs(wert) <= 0.00174f) wert = 0;
  }
}

void schleppZittern(bool inDerLuft) {
  const int32_t F = std::max(1, FramerateGanzzahl);
  const float B = Boeenstaerke;
  auto r = [] { return static_cast<float>(RandomReal()); };
  // The targets are drawn before the start test, so that the generator advances the same way.
  const float nick = inDerLuft ? B / 70 - r() * B / 35 : (r() - 0.5f) / 25;
  zittern(g_nick, SchleppNickzittern, 2 * F, nick, 10);
  const float roll = inDerLuft ? B / 140 - r() * B / 70 : B / 50 - r() * B / 25;
  zittern(g_roll, SchleppRollzittern, 3 * F, roll, 13);
  const float gier = inDerLuft ? B / 400 - r() * B / 200 : 0.01f - 0.02f * r();
  zittern(g_gier, SchleppGierzittern, 2 * F, gier, 13);
}

}  // namespace

void SchleppflugzeugFliegtWeg() {
  FlugplatzTyp* a = platz(Schleppflugplatz);
  if (!a) return;
  FlugplatzObjektTyp& t = FlugplatzObjekte[Schleppflugplatz][0];
  const float h = t.Kurs - 1;
  RoutenpunktTyp& p = a->Schlepproute[3];
  p = RoutenpunktTyp{};
  p.X = t.X + std::sin(h) * 200;
  p.Y = t.Y - std::cos(h) * 200;
  p.Z = std::min(GelaendeZ - 200, t.Z + 50);
  p.Fahrtstufe = 3;
  p.Steigstufe = 3;
  p.Modus = kModusFlug;
  t.Routenpunkt = 3;
  t.AbstandZiel = 200;
  t.Verlassenshoehe = 200;
  a->SchleppflugzeugUnterwegs = 1;
  a->SchleppflugzeugBereit = 0;
}

void Schleppphase() {
  if (FSchlepp != 1 || Ausgeklinkt != 0) return;
  if (SimulationLaeuft == 1 && Bildzaehler > Startbild) {
    if (Seilriss == 1) {
      seilFrei();
    } else if (SeilrissGeplant == 0 || HoeheUeberGrund > SeilrissHoehe) {
      BerechneFlugzeugschlepp();
    } else {
      seilriss();
      Ausgeklinkt = 1;
      SchleppflugzeugFliegtWeg();
    }
  }
  if (Ausgeklinkt == 0) BerechneSeildurchhang();
}

void BerechneSeildurchhang() {
  const FlugplatzTyp* a = platz(Schleppflugplatz);
  if (!a) return;
  const FlugplatzObjektTyp& T = FlugplatzObjekte[Schleppflugplatz][0];
  // The rope runs from the tow plane's tail to the glider's hook.
  const Punkt3D heck{T.X - 5 * std::sin(T.Kurs), T.Y + 5 * std::cos(T.Kurs), T.Z + 5 * std::sin(T.Nickwinkel)};
  Punkt3D haken;
  RumpfpunktInWelt(Seilkupplung.x, Seilkupplung.y, Seilkupplung.z, haken.x, haken.y, haken.z);
  const float waagrecht = std::hypot(haken.x - heck.x, haken.y - heck.y);
  const float sehne = std::hypot(waagrecht, haken.z - heck.z);
  // A rope pulled taut by the glider's drag hangs as a flat parabola: sag in the middle
  // f = w c^2 cos(theta) / (8 S), with w its weight per metre, c the chord, theta the chord's slope
  // and S the pull (at least kMindestzug, the slack rope of a waiting or slowly rolling tow).
  const float zug = std::max(Widerstand, kMindestzug);
  const float durchhang = sehne > 0 ? kSeilgewicht * sehne * waagrecht / (8 * zug) : 0.0f;
  // A slack rope lies on the ground below its middle (z down: ground z minus rope z is the height).
  const float mitteX = (heck.x + haken.x) / 2, mitteY = (heck.y + haken.y) / 2, mitteZ = (heck.z + haken.z) / 2;
  const float bodenfreiheit = std::max(0.0f, GelaendeHoehe(mitteX, mitteY) - mitteZ);
  Seildurchhang = std::min(durchhang, bodenfreiheit);
}

void LegeStartbilderFest() {
  Startbild = Bildzaehler + BilderIn(0.6f);
  Windenbild = Startbild + BilderIn(0.56f);
}

void Windenphase() {
  if (Windenstart != 1 || Ausgeklinkt != 0 || Bildzaehler < Windenbild) return;
  if (Seilriss == 1) {
    // The broken cable counts as released one sub-step after the break.
    Ausgeklinkt = 1;
    Widerstand *= 1.2f;
    Auftrieb -= 300;
    seilFrei();
  } else if (SeilrissGeplant == 0 || HoeheUeberGrund > SeilrissHoehe) {
    BerechneWindenstart();
  } else {
    seilriss();
  }
}

void BerechneWindenstart() {
  FlugplatzTyp* a = platz(AktuellerFlugplatz);
  if (!a) return;

  // 1. Ground roll.
  if (Abgehoben == 0) {
    if (Bildzaehler == Windenbild) {
      Nickwinkel = Bodenneigung;
      MindestfahrtGespeichert = Mindestfahrt;
    } else {
      Nickwinkel = std::max(Bodenneigung, Nickwinkel);
      rollgeraeusch();
      if (Nickwinkel > Bodenneigung + 0.01f) {
        abheben(Bodenneigung);
      } else {
        HoeheUeberGrund = 0;
      }
    }
  }

  // 2. Cable geometry: the cable runs from runway point 1 to the winch.
  const Punkt3D& b = a->Bahnpunkt1;
  const Punkt3D& w = a->Startpunkt;
  const float L = std::hypot(w.x - b.x, w.y - b.y);
  const float u = std::hypot(FlugzeugX - b.x, FlugzeugY - b.y);
  Seilwinkel = u == L ? kViertel : std::atan(-HoeheUeberGrund / (L - u));

  // 3. Pull, falling to 0 at 1.7 times the stall speed (C); in the air it also fades with the cable
  // angle and, between C' and C' + 10 m/s, to nothing.
  const float C = 1.7f * Polarkennwerte[std::clamp(Klappenstellung, 1, kMaxKlappen)];
  float P = C > 0 ? a->Windenzug * (Abgehoben == 1 ? 1.5f : 0.4f) * (C - Fahrt) / C : 0.0f;
  if (Abgehoben == 1) {
    P = (std::cos(2 * Seilwinkel) + 1) * P / 2;
    const float c = C + Wasserballast / 20;
    if (Fahrt >= c + 10) {
      P = 0;
    } else if (Fahrt > c) {
      P = P * (c + 10 - Fahrt) / 10;
    }
    const float grad = Seilwinkel * kGrad;
    WindenNickversatz = grad < 6 ? (6 - grad) / kGrad / 2 : 0.0f;
  }

  // 4.
  Widerstand -= std::cos(Seilwinkel) * P;
  Auftrieb -= std::sin(Seilwinkel) * P + 1000;

  // 5. Automatic release: nose past the cable (88 degrees), off the line to the winch by more than
  // 30 degrees, or within 20 m of the winch.
  const float peilung = Peilung(FlugzeugX, FlugzeugY, w.x, w.y) / kGrad;
  if (Nickwinkel + Anstellwinkel + Seilwinkel > 1.5357766f ||
      std::fabs(WinkelDifferenz(a->Bahnrichtung, peilung)) > 0.5235602f || u > L - 20) {
    stallspeedZurueck();
    Ausgeklinkt = 1;
    meldung(1, TxtWindeKlinktAus);
    spiele("ausklin.wav", 70);
    seilendeFaellt(20);
  }

  // 6.
  a->WindeBelegt = 1;
  SeilImBild = 1;
}

void BerechneFlugzeugschlepp() {
  FlugplatzTyp* a = platz(Schleppflugplatz);
  if (!a || a->Schlepptyp < 0 || a->Schlepptyp >= AnzahlKumpelDefinitionen) return;
  FlugplatzObjektTyp& T = FlugplatzObjekte[Schleppflugplatz][0];
  const KumpelDefinition& d = KumpelDefinitionen[a->Schlepptyp];
  const float vA = d.Polarpunkte[0][0], vB = d.Polarpunkte[1][0], vC = d.Polarpunkte[2][0];
  const float wB = d.Polarpunkte[1][1];
  const float f = Framerate;
  const float mg = glidermasse();
  const uint8_t vorher = Ausgeklinkt;

  // 1. Glider ground roll.
  if (Abgehoben == 0) {
    Nickwinkel = std::max(Bodenneigung, Nickwinkel);
    rollgeraeusch();
    if (Nickwinkel > Bodenneigung + 0.01f && Fahrt > 15) abheben(0);
    Schuetteln(std::min(1.0f, Fahrt / 40));
  }

  const bool inDerLuft = Schleppgeschwindigkeit >= vB || HoeheUeberGrund < -20;
  // 2.
  schleppZittern(inDerLuft);

  float h = T.Kurs;
  if (inDerLuft) {
    // 3.1 Climb from the tow type's polar and the glider's mass, scaled while the pitch settles.
    Schleppgeschwindigkeit = vB;
    float c = vC != vA ? (1 - (vB - vA) / (vC - vA)) * (wB - 100 / mg) * 1.5f : 0.0f;
    if (FahrwerkAusgefahren == 1) c -= 0.3f;
    const float p = vB > 0 ? 1.1f * std::asin(std::clamp(c / vB, -1.0f, 1.0f)) : 0.0f;
    SchleppNicksoll += (p - SchleppNicksoll) / f;
    if (SchleppNicksoll != p && p != 0) c *= SchleppNicksoll / p;
    // The bank and heading jitter are changes per frame at 25 frames a second: the tow plane turns
    // by the same angle per second at any frame rate. The bank that counts as none is one such
    // change, so that the jitter banks the tow plane at any frame rate.
    const float je = BezugsbilderJeBild();
    // 3.2 Bank from the tow-turn keys.
    if (SchlepperKurvenrate == 0) {
      T.Querneigung -= T.Querneigung / 20 * 15 / f;
      if (std::fabs(T.Querneigung) <= 0.005f * je) T.Querneigung = 0;
    } else {
      T.Querneigung = std::clamp(T.Querneigung + SchlepperKurvenrate, -0.4363f, 0.4363f);
    }
    T.Querneigung += SchleppRollzittern * je;
    const float R = std::fabs(T.Querneigung) <= 0.03f ? 1000000.0f : vB * vB / (9.81f * std::tan(T.Querneigung));
    // 3.3
    h += vB / f / R / 2 + SchleppGierzittern * je;
    h = std::fmod(h, kVoll);
    if (h < 0) h += kVoll;
    T.Kurs = h;
    // 3.4 Over the ground with the wind, climbing with the air it flies in.
    const float g = std::hypot(std::sin(h) * vB - WindgeschwX, -std::cos(h) * vB - WindgeschwY);
    T.X += WindversatzX + std::sin(h) * g / f;
    T.Y += WindversatzY - std::cos(h) * g / f;
    T.Nickwinkel = SchleppNicksoll + SchleppNickzittern;
    T.Z -= (AuftriebAmPunkt(T.X, T.Y, T.Z) + c) / f;
    T.Z = std::min(T.Z, GelaendeHoehe(T.X, T.Y) + T.Hoehenversatz);
    T.Fahrt = vB;
    // 3.5 The rope: the glider is put back on the sphere of one rope length around the tow plane.
    // On top of it there is no direction to take: the glider stays.
    const float dx = T.X - FlugzeugX, dy = T.Y - FlugzeugY, dz = T.Z - FlugzeugZ;
    const float abstand = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (abstand != kSeillaenge && abstand >= 0.01f) {
      const float k = kSeillaenge / abstand;
      FlugzeugX = T.X - dx * k;
      FlugzeugY = T.Y - dy * k;
      FlugzeugZ = T.Z - dz * k;
    }
  } else {
    // 4. The tow plane rolls along the runway.
    Schleppgeschwindigkeit = std::min(vB, Schleppgeschwindigkeit + d.Grundmasse / (d.Zugwert + mg) / f);
    h = a->Bahnrichtung;
    const float S = Schleppgeschwindigkeit;
    const float K = Kurswinkel + kViertel;
    const float H = std::cos(K - (Windrichtung + 3.1413613f)) * Windstaerke;
    const float g = std::hypot(std::sin(h) * S - std::sin(K) * H, -std::cos(h) * S + std::cos(K) * H);
    T.X += std::sin(h) * g / f;
    T.Y -= std::cos(h) * g / f;
    T.Z = GelaendeHoehe(T.X, T.Y) + T.Hoehenversatz;
    T.Querneigung = Bodenquerneigung(T.X, T.Y, a->Bahnrichtung);
    T.Kurs = a->Bahnrichtung;
    T.Fahrt = S;
    T.Nickwinkel = SchleppNickzittern;
    if (g < 5) {
      T.Nickwinkel += T.Standnickwinkel;
    } else if (g < 10) {
      T.Nickwinkel += (10 - g) / 5 * T.Standnickwinkel;
    }
    if (HoeheUeberGrund < -5) {
      // The glider pulls the tail of the rolling tow plane up: it noses over.
      T.Nickwinkel = -0.6981f;
      T.Querneigung = 0;
      Ausgeklinkt = 1;
      Schlepperunfall = 1;
      meldung(1, TxtSchlepperunfall);
      meldung(2, TxtSofortLanden);
    }
    if (Bildzaehler % 4 == 0) T.AbstandAuge = EntfernungZumAuge3D(T.X, T.Y, T.Z);
  }

  // 5. Checks while the glider flies and the tow plane is clear of the ground.
  const bool schlepperHoch = T.Z < GelaendeHoehe(T.X, T.Y) - 15;
  SchleppWirbel = 0;
  SchleppWirbelStaerke = 0;
  if (Abgehoben == 1 && schlepperHoch && Ausgeklinkt == 0) {
    const float abweichung = WinkelDifferenz(T.Kurs, Kurswinkel + 1.57f) * kGrad;
    const float e = std::fabs(Nickwinkel - T.Nickwinkel);
    if (std::fabs(abweichung) > 40 || e > 0.436300175f) {
      meldung(1, TxtSchleppAbgebrochen);
      meldung(2, TxtFlugbahnFalsch);
      spiele("ausklin.wav", 70);
      Ausgeklinkt = 1;
    } else if (std::fabs(abweichung) > 30 || e > 0.261780105f) {
      meldung(1, TxtFlugbahnKorrigieren);
    }
    const float s = std::hypot(FlugzeugX - (T.X - kSeillaenge * std::sin(h)), FlugzeugY - (T.Y + kSeillaenge * std::cos(h)));
    const float dz = FlugzeugZ - T.Z;
    if (Ausgeklinkt == 0 && (s > 25 || std::fabs(dz) > 10) && (s > 35 || std::fabs(dz) > 20)) {
      meldung(1, TxtSchleppAbgebrochen);
      meldung(2, TxtPositionHinterSchlepper);
      spiele("ausklin.wav", 70);
      Ausgeklinkt = 1;
    }
    // The wake lies 7 m below the tow plane.
    const float q = FlugzeugZ - (T.Z + 7);
    if (s < 10 && std::fabs(q) < 2) {
      Schuetteln(std::fabs(2 * q));
      SchleppWirbel = 1;
      SchleppWirbelStaerke = std::fabs(q * Fahrt);
    }
  }

  // 6. Release below the cloud base; the tow plane down far from the field.
  if (Abgehoben == 1 && Ausgeklinkt == 0) {
    if (-T.Z > Wolkenbasis - 100) {
      Ausgeklinkt = 1;
      meldung(1, TxtTschuess);
      spiele("ausklin.wav", 70);
    }
    if (std::hypot(T.X - a->Bahnpunkt1.x, T.Y - a->Bahnpunkt1.y) > 1000 && T.Z > GelaendeHoehe(T.X, T.Y) - 10) {
      Bruch = 1;
      Landezustand = 11;
    }
  }
  // 7. Rolling glider, tow plane off the ground.
  if (Abgehoben == 0 && Ausgeklinkt == 0 && std::fabs(FlugzeugZ - T.Z) > 10) {
    Ausgeklinkt = 1;
    spiele("ausklin.wav", 70);
  }
  // 8.
  Fahrt = std::min(vB, Schleppgeschwindigkeit);
  // 9.
  if (vorher == 0 && Ausgeklinkt == 1 && Schlepperunfall == 0) SchleppflugzeugFliegtWeg();
}

void KlinkeAus() {
  stallspeedZurueck();
  Ausgeklinkt = 1;
  // The aerotow's text speaks of the tow.
  meldung(1, FSchlepp == 1 ? TxtSeilAusgeklinkt : TxtWindenseilAusgeklinkt);
  spiele("ausklin.wav", 70);
  if (FSchlepp == 0) {
    if (Seilriss == 0) {
      seilendeFaellt(8);
    } else {
      seilFrei();
    }
  } else {
    SchleppflugzeugFliegtWeg();
  }
}

void SetzeStartZurueck() {
  SeilrissGeplant = 0;
  SeilrissHoehe = 0;
  Seilkupplung = Punkt3D{};
  Schleppflugplatz = 0;
  Seilwinkel = MindestfahrtGespeichert = Schleppgeschwindigkeit = SchleppNicksoll = 0;
  SchleppNickzittern = SchleppRollzittern = SchleppGierzittern = 0;
  Seildurchhang = 0;
  SchleppWirbel = 0;
  SchleppWirbelStaerke = 0;
  g_nick = g_roll = g_gier = Zittern{};
}

namespace {
[[maybe_unused]] const bool g_startwerte = (SetzeStartZurueck(), true);
}  // namespace
