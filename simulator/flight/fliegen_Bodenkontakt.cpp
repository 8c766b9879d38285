#include "fliegen_Bodenkontakt.h"

#include "moveobjekte_Staub.h"

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "Aufwind.h"
#include "Cockpit.h"
#include "Landschafttools.h"
#include "ObjekteTools.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Strings.h"
#include "Tasten.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Kamera.h"

float LuftgeschwX, LuftgeschwY, Bahnsteigen, Rollgeschwindigkeit;
float GelaendeZRechts, GelaendeZLinks, SpitzeZRechts, SpitzeZLinks;
float Aufrechtfaktor;
int32_t Endbild;
float MaxLandesinken;
uint8_t AufLandeflaeche, AufrechtAufgesetzt;
float Augenhoehe;
uint8_t Bodenrumpeln, AufsetzStoss, Crashstaub, Fluegelgebrochen;

namespace {

constexpr float kDegPerRad = 57.3f;
constexpr float kQuarterTurn = 90.0f / kDegPerRad;  // compass heading = Kurswinkel + this
constexpr float kHalfTurn = 180.0f / kDegPerRad;
// One-shot sounds of the other units, the approach gong, the creaking slot silenced at impacts.
constexpr int32_t kOneShotSlot = 6;
constexpr int32_t kGongSlot = 8;
constexpr int32_t kCreakSlot = 10;

// The glider came to rest after its landing roll: from then on the wind no longer acts on it
// (the shared wind stays as it is for everything else).
bool gliderAtRest = false;
// Sub-steps since a wing tip came to lie on the ground at rest; -1 while it has not. The flight
// ends one simulated second (Framerate sub-steps) after the tip touched.
int32_t restSubSteps = -1;

float windForGlider() { return gliderAtRest ? 0.0f : Windstaerke; }

// Head-wind component along the heading, m/s (positive into the wind). Windrichtung is where the
// wind blows to; + 180 degrees is where it comes from.
float headwindComponent() {
  return std::cos((Kurswinkel + kQuarterTurn) - (Windrichtung + kHalfTurn)) * windForGlider();
}

// Ground velocity from the air velocity and the head-wind component alone (on the ground).
void groundVelocityFromHeadwind(float h) {
  GrundgeschwX = LuftgeschwX - std::sin(Kurswinkel + kQuarterTurn) * h;
  GrundgeschwY = LuftgeschwY + std::cos(Kurswinkel + kQuarterTurn) * h;
}

void freezeAttitude() {
  AufsetzAnstellwinkel = Anstellwinkel;
  AufsetzSchraeglage = Schraeglage;
}

void setEndFrameAfter(int32_t sekunden) { Endbild = Bildzaehler + sekunden * FramerateGanzzahl; }

void headingFromCompass() { Kurswinkel = (Kompasskurs - 90.0f) / kDegPerRad; }

void playOnce(const char* datei, int32_t lautstaerke) {
  SpieleSound(datei, kOneShotSlot, 1, lautstaerke, lautstaerke, -1);
}

void silenceCreak() { SetzeLautstaerke(kCreakSlot, 0); }

// Destroyed on the ground: the outcome shared by every impact.
void destroyOnGround(int32_t lautstaerke) {
  freezeAttitude();
  Crashstaub = 1;
  playOnce("bumm.wav", lautstaerke);
  silenceCreak();
  setEndFrameAfter(3);
  Landezustand = 3;
}

// Body point (x forward, y right, z down) to the landscape with the current matrices.
Punkt3D bodyPointToWorld(const Punkt3D& p) {
  Punkt3D w;
  RumpfpunktInWelt(p.x, p.y, p.z, w.x, w.y, w.z);
  return w;
}

// An area that was never built (all corners on one point or one line) holds no point.
bool hasArea(const float (&e)[4][3]) {
  double twiceArea = 0;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    twiceArea += double(e[i][0]) * e[j][1] - double(e[j][0]) * e[i][1];
  }
  return std::fabs(twiceArea) > 1.0;
}

bool insideArea(const LandeflaecheTyp& f) {
  if (!hasArea(f.Ecken)) return false;
  // Corners in reverse order, then in forward order: either winding of the corners counts.
  const float rueckwaerts[4][3] = {{f.Ecken[3][0], f.Ecken[3][1], f.Ecken[3][2]},
                                   {f.Ecken[2][0], f.Ecken[2][1], f.Ecken[2][2]},
                                   {f.Ecken[1][0], f.Ecken[1][1], f.Ecken[1][2]},
                                   {f.Ecken[0][0], f.Ecken[0][1], f.Ecken[0][2]}};
  return PunktImPolygon(4, rueckwaerts, FlugzeugX, FlugzeugY) ||
         PunktImPolygon(4, f.Ecken, FlugzeugX, FlugzeugY);
}

}  // namespace

void BewegeFlugzeugUndKamera() {
  const float F = Framerate;
  const bool inDerLuft = Abgehoben == 1 && AmBoden == 0;

  if (Flugende == 1 || Landezustand == 3) {
    Grundgeschwindigkeit = 0.0f;
    Rollgeschwindigkeit = 0.0f;
  } else if (SimulationLaeuft == 0) {
    const float h = headwindComponent();
    groundVelocityFromHeadwind(h);
    Fahrt = Abgehoben == 1 ? Abhebefahrt : h;
  } else {
    // On aerotow the path climbs twice as steeply as the pitch says (the tow plane pulls up).
    float sinNick = std::sin(Nickwinkel);
    if (FSchlepp == 1 && Ausgeklinkt == 0) sinNick *= 2.0f;
    const float cosNick = std::cos(Nickwinkel);
    LuftgeschwX = Fahrt * std::cos(Kurswinkel) * cosNick;
    LuftgeschwY = Fahrt * std::sin(Kurswinkel) * cosNick;
    Bahnsteigen = Fahrt * sinNick;

    if (inDerLuft) {
      GrundgeschwX = LuftgeschwX + WindgeschwX;
      GrundgeschwY = LuftgeschwY + WindgeschwY;
    } else {
      groundVelocityFromHeadwind(headwindComponent());
    }
    Grundgeschwindigkeit = std::hypot(GrundgeschwX, GrundgeschwY);

    if (Bildzaehler >= 4) Hangaufwind = BerechneHangaufwind();
    Vertikalwind = ThermikSteigen(AktuelleThermik, FlugzeugX, FlugzeugY, FlugzeugZ);
    BerechneBoeen();

    // Close to the ground the air's vertical motion no longer carries the glider.
    if (HoeheUeberGrund >= -10.0f) {
      Steigen = Bahnsteigen;
    } else {
      Steigen = Bahnsteigen + Vertikalwind + Hangaufwind + Boee;
    }

    if (PositionEingefroren == 0) {
      if (inDerLuft && (Landezustand == 0 || Landezustand == 5)) {
        BerechneTurbulenz();
        // A spin stops the horizontal drift within three seconds.
        float anteil = 1.0f;
        if (ImTrudeln == 1) {
          anteil = std::max(0.0f, (3.0f * F - static_cast<float>(Bildzaehler - Trudelbeginn)) /
                                      (3.0f * F));
        }
        FlugzeugX += GrundgeschwX / F * anteil;
        FlugzeugY += GrundgeschwY / F * anteil;
        FlugzeugZ -= Steigen / F;
      } else if (!inDerLuft && Landezustand == 0) {
        FlugzeugX += GrundgeschwX / F;
        FlugzeugY += GrundgeschwY / F;
        FlugzeugZ -= sinNick * Grundgeschwindigkeit / F;
      } else if (Flugende == 0) {
        FlugzeugX += GrundgeschwX / F;
        FlugzeugY += GrundgeschwY / F;
        if (Landezustand == 7) FlugzeugZ += 3.0f / F;
      }
    }
  }

  GelaendeZ = GelaendeHoehe(FlugzeugX, FlugzeugY);
  if (SimulationLaeuft == 0 && Abgehoben == 0) RichteFluegelAus();

  if (Landezustand == 0) {
    FlugzeugZ = std::min(FlugzeugZ, GelaendeZ + Bodenabstand + FahrwerkEingezogenTiefe);
    if (AmBoden == 1) {
      const float r = static_cast<float>(RandomReal());
      FlugzeugZ += 0.002f * Rollgeschwindigkeit - 0.003f * r * Rollgeschwindigkeit;
    }
  } else {
    FlugzeugZ = std::min(FlugzeugZ, GelaendeZ);
  }

  HoeheUeberGrund =
      std::min(0.0f, FlugzeugZ - Bodenabstand - FahrwerkEingezogenTiefe - GelaendeZ);
  Augenhoehe = AugeZ - GelaendeHoehe(AugeX, AugeY);

  if (Flugende == 0) BewerteFlugzustand();

  if (AmBoden == 1 && HoeheUeberGrund < -0.2f) {
    AmBoden = 0;
    SpieleSound("rollen.wav", Rollgeraeuschslot, 0, 0, 0, -1);
    Bodenrumpeln = 0;
  }

  KameraEntfernung = Cockpitansicht == 1
                         ? 0.0f
                         : Entfernung3D(AugeX, AugeY, AugeZ, FlugzeugX, FlugzeugY, FlugzeugZ);
  // Until the landscape's bounds are known the flyable area is empty: nothing to clamp into.
  if (Flugbereich.xmin < Flugbereich.xmax && Flugbereich.ymin < Flugbereich.ymax) {
    FlugzeugX = std::max(Flugbereich.xmin, std::min(Flugbereich.xmax, FlugzeugX));
    FlugzeugY = std::max(Flugbereich.ymin, std::min(Flugbereich.ymax, FlugzeugY));
    AugeX = std::max(Flugbereich.xmin, std::min(Flugbereich.xmax, AugeX));
    AugeY = std::max(Flugbereich.ymin, std::min(Flugbereich.ymax, AugeY));
  }

  FlugzeugBreite = MeterZuBreite(FlugzeugY);
  FlugzeugLaenge = MeterZuLaenge(FlugzeugX);
  Aufrechtfaktor = std::cos(Nickwinkel) * std::cos(Schraeglage);

  Drehmatrizen();
  VerschiebeFlugspur();
  Kompasskurs = BerechneKompasskurs();
  BewegeKamera();
}

float BerechneHangaufwind() {
  const float h = -HoeheUeberGrund;
  const float sw = std::sin(Windrichtung), cw = std::cos(Windrichtung);
  const float zLee = GelaendeHoehe(FlugzeugX + sw * h, FlugzeugY - cw * h);
  const float zLuv = GelaendeHoehe(FlugzeugX - sw * h, FlugzeugY + cw * h);
  // Slope across the height band: ground rising downwind (zLee < zLuv) lifts the air.
  const float s = 2.0f * (zLee - zLuv) / std::min(-0.1f, HoeheUeberGrund);
  const float w = std::sin(std::atan(s)) * Windstaerke * 0.8f;
  return w < 0.0f ? w * 0.5f : w;
}

bool PruefeLandeflaeche() {
  bool drin = false;
  // Emergency field: only when one is known (no field gives no index into the table).
  if (NotlandeplatzBenutzt(NaechsteNotlandeflaeche) && insideArea(Landeflaechen[NaechsteNotlandeflaeche])) {
    Aussenlandung = 1;
    drin = true;
  }
  if (insideArea(Landeflaechen[0])) {
    Aussenlandung = 0;
    drin = true;
  }
  return drin;
}

bool PruefeLandehilfeFeld() {
  if (!insideArea(Anflugpunkte)) return false;
  Aussenlandung = 0;
  return true;
}

void BewerteFlugzustand() {
  const float F = Framerate;

  // 1. Wing tips and the stall speed of the flap setting.
  bool spitzeAufBoden = false;
  {
    Drehmatrizen();
    const Punkt3D rechts = bodyPointToWorld(wingTipPoint(0));
    const Punkt3D links = bodyPointToWorld(wingTipPoint(1));
    GelaendeZRechts = GelaendeHoehe(rechts.x, rechts.y);
    GelaendeZLinks = GelaendeHoehe(links.x, links.y);
    SpitzeZRechts = rechts.z;
    SpitzeZLinks = links.z;
    spitzeAufBoden =
        wingTipsKnown() && (SpitzeZRechts >= GelaendeZRechts || SpitzeZLinks >= GelaendeZLinks);
  }
  if (Klappenstellung >= 1 && Klappenstellung <= 6) Mindestfahrt = Polarkennwerte[Klappenstellung];

  // 2. Ground-roll yaw from the sideslip, and the speed over the ground.
  if (Landezustand != 3) {
    // Not wrapped here: the warm-up turn at the end of start-up counts the heading past a turn.
    Gierinkrement = -Schiebewinkel * 0.5f / F;
    Kurswinkel += Gierinkrement;
    const float h = headwindComponent();
    const float gx = LuftgeschwX - std::sin(Kurswinkel + kQuarterTurn) * h;
    const float gy = LuftgeschwY + std::cos(Kurswinkel + kQuarterTurn) * h;
    Rollgeschwindigkeit = std::hypot(gx, gy);
  } else {
    Rollgeschwindigkeit = 0.0f;
  }

  const bool inDerLuft = Abgehoben == 1 && AmBoden == 0;
  if (inDerLuft) {
    // 3. In the air, after the stall, spin, overspeed and load checks.
    checkStallSpinAndLoad();
    if (HoeheUeberGrund < -0.1f) {
      if (Landezustand == 0 && Aufrechtfaktor > 0.0f && spitzeAufBoden) {
        setEndFrameAfter(3);
        playOnce("kreisch.wav", 90);
        silenceCreak();
        VarioTonAn = 0;
        Ausgeklinkt = 1;
        Abgehoben = 1;
        AufLandeflaeche = 1;
        Landezustand = 7;
        freezeAttitude();
      }
      if (Landezustand == 7) PruefeBodenkontakt();
    } else if (Ausgeklinkt == 0) {
      // Still on the rope or cable: the glider bounces back onto the runway.
      playOnce("rumps.wav", 90);
      Steigen = -Steigen * 2.0f / 3.0f;
      Nickwinkel = -Nickwinkel * 2.0f / 3.0f;
      Abgehoben = 0;
    } else {
      PruefeBodenkontakt();
    }
    return;
  }

  // 4. On the ground, from frame 11 of a started flight.
  if (SimulationLaeuft == 0 || Bildzaehler < 11) return;
  if (Abgehoben == 0) {
    const float v = Rollgeschwindigkeit;
    if (Fahrt <= 1.0f || v <= 0.0f) {
      Lastvielfaches = 0.0f;
    } else {
      const float r1 = static_cast<float>(RandomReal());
      FlugzeugZ = std::max(FlugzeugZ, FlugzeugZ + 0.003f * v - 0.006f * r1 * v);
      const float r2 = static_cast<float>(RandomReal());
      Lastvielfaches =
          (Gewicht > 0.0f ? Auftrieb / Gewicht : 0.0f) + 0.03f * r2 * v - 0.06f * v;
    }
    if (spitzeAufBoden) {
      if (Landezustand == 0) {
        setEndFrameAfter(3);
        playOnce("kreisch.wav", 90);
      }
      Landezustand = 7;
      Abgehoben = 1;
      Ausgeklinkt = 1;
      freezeAttitude();
      PruefeBodenkontakt();
    }
  } else if (Landezustand == 0) {
    freezeAttitude();
    Ausgeklinkt = 1;
    Abgehoben = 1;
    if (spitzeAufBoden && Rollgeschwindigkeit > 5.0f) {
      setEndFrameAfter(3);
      playOnce("kreisch.wav", 90);
      silenceCreak();
      Landezustand = 7;
      Fluegelgebrochen = 1;
    }
    PruefeBodenkontakt();
  } else {
    PruefeBodenkontakt();
  }
}

void PruefeBodenkontakt() {
  const bool flaeche = PruefeLandeflaeche();
  AufLandeflaeche = (flaeche && Aufrechtfaktor > 0.0f) ? 1 : 0;
  AufrechtAufgesetzt = Aufrechtfaktor > 0.0f ? 1 : 0;

  if (AmBoden == 0 && Landezustand == 0) {
    // First contact. The part of the sink rate that only follows a sloping ground is no impact.
    const float g = std::sin(Bodenneigung) * Fahrt;
    if (AufLandeflaeche == 1) {
      if (Steigen <= g + MaxLandesinken && Unzerbrechlich == 0) {
        AmBoden = 1;
        if (Steigen <= 2.0f * MaxLandesinken) {
          destroyOnGround(80);
          Fahrt = 0.0f;
        } else {
          playOnce("kreisch.wav", 90);
          Fluegelgebrochen = 1;
          silenceCreak();
          Nickwinkel = 0.0f;
          Schraeglage = 0.0f;
          headingFromCompass();
          freezeAttitude();
          setEndFrameAfter(3);
          Landezustand = 4;
        }
      } else {
        if (Unzerbrechlich != 0) Steigen = std::max(Steigen, MaxLandesinken / 2.0f);
        if (Steigen < g + MaxLandesinken / 2.0f) {
          playOnce("rumps.wav", 80);
          Steigen = -Steigen * 0.5f;
          Nickwinkel = std::min(
              Bodenneigung + 5.0f / kDegPerRad,
              std::max(Bodenneigung + 0.1f / kDegPerRad,
                       Bodenneigung - 0.5f * (Nickwinkel - Bodenneigung)));
          Schraeglage = 0.0f;
          headingFromCompass();
        } else {
          AmBoden = 1;
          if (Einziehfahrwerk == 1 && FahrwerkAusgefahren == 0) {
            ZeigeMeldung(1, 0, 0, 1, TxtWoIstFahrwerk);  // landed with the wheel retracted
          }
          Boeenrollen = Boeenschieben = Boeennicken = 0.0f;
          Nickwinkel = Bodenneigung - 1.0f / kDegPerRad;
          Schraeglage = 0.0f;
          headingFromCompass();
          freezeAttitude();
          if (Landehilfe == 1 && PruefeLandehilfeFeld())
            SpieleSound("gong.wav", kGongSlot, 1, 80, 80, -1);
          playOnce("rumps.wav", 80);
          const int32_t lautstaerke = static_cast<int32_t>(
              std::min(100.0f, std::sqrt(std::fabs(Grundgeschwindigkeit) * 25.0f) + 50.0f));
          SpieleSound("rollen.wav", Rollgeraeuschslot, 0, lautstaerke, lautstaerke, -1);
        }
        AufsetzStoss = 1;
      }
    } else {
      if (!flaeche && Steigen > MaxLandesinken) {
        setEndFrameAfter(3);
        if (Aufrechtfaktor < 0.0f) freezeAttitude();
        playOnce("kreisch.wav", 90);
        Fluegelgebrochen = 1;
        AufsetzStoss = 1;
        AmBoden = 1;
      }
      if (AufrechtAufgesetzt == 0) {
        freezeAttitude();
        setEndFrameAfter(3);
        playOnce("kreisch.wav", 90);
        Fluegelgebrochen = 1;
        AmBoden = 1;
      }
      if (Aufrechtfaktor < 0.0f) {
        freezeAttitude();
        setEndFrameAfter(3);
        playOnce("bumm.wav", 80);
        silenceCreak();
      }
      if (Steigen <= 2.0f * MaxLandesinken) {
        freezeAttitude();
        Crashstaub = 1;
        playOnce("bumm.wav", 90);
        silenceCreak();
        VarioTonAn = 0;
        Endbild = Bildzaehler + FramerateGanzzahl;
        Landezustand = 3;
        Fahrt = 0.0f;
      } else {
        const bool kopfueber = Aufrechtfaktor < 0.0f;
        playOnce("kreisch.wav", 90);
        Fluegelgebrochen = 1;
        VarioTonAn = 0;
        Nickwinkel = 0.0f;
        Schraeglage = 0.0f;
        headingFromCompass();
        freezeAttitude();
        setEndFrameAfter(3);
        Landezustand = kopfueber ? 2 : 4;
      }
      AmBoden = 1;
    }
    return;
  }

  // Later contacts.
  switch (Landezustand) {
    case 0: {
      if (Steigen > MaxLandesinken && AufLandeflaeche == 0) {
        // Rolled off the landing area.
        setEndFrameAfter(2);
        playOnce("kreisch.wav", 80);
        freezeAttitude();
        Fluegelgebrochen = 1;
        Landezustand = 6;
      } else {
        Ausrollen();
      }
      const int32_t lautstaerke = static_cast<int32_t>(
          std::min(100.0f, std::sqrt(std::fabs(Fahrt) * 60.0f) + 50.0f));
      StelleSoundEin(Rollgeraeuschslot, 17000, lautstaerke);
      Bodenrumpeln = 1;
      break;
    }
    case 2:
    case 4:
    case 6:
      RutschenBisStillstand();
      break;
    case 3:
      ZerstoerungAmBoden();
      break;
    case 5:
    case 7:
      if (HoeheUeberGrund > -0.2f) {
        destroyOnGround(80);
        AmBoden = 1;
      }
      break;
    default:
      break;
  }
}

void Ausrollen() {
  const float F = Framerate;
  const float v = Rollgeschwindigkeit;
  if (v > 1.0f) {
    if (MotorLaeuft == 0) {
      Fahrt -= (BremsklappenVoll == 1 ? 3.0f : 2.0f) / F;
    }
    Schuetteln(std::min(3.0f, v / 16.0f));
    const float r = static_cast<float>(RandomReal());
    Lastvielfaches = (Gewicht > 0.0f ? Auftrieb / Gewicht : 0.0f) + 0.02f * r * v - 0.04f * v;
    Steigen = 0.0f;
    Nickwinkel = std::max(Bodenneigung, Nickwinkel);
    Anstellwinkel = AufsetzAnstellwinkel;
    if (v <= 15.0f) {
      Schraeglage = AufsetzSchraeglage;
    } else {
      AufsetzSchraeglage = Schraeglage;
    }
    return;
  }

  // At rest: the glider settles on its wheel and tips onto the wing over the higher ground.
  Fahrt = 0.0f;
  gliderAtRest = true;
  const bool linkeSpitze = GelaendeZLinks <= GelaendeZRechts;
  const float ruhewinkel = Bodenanstellwinkel + FahrwerkEingezogenWinkel;
  if (Anstellwinkel != ruhewinkel) {
    Hoehenruder = ruhewinkel - Anstellwinkel;
    const float schritt = std::fabs(Bodenanstellwinkel) / F / 2.0f;
    if (std::fabs(ruhewinkel - Anstellwinkel) <= schritt) {
      Anstellwinkel = ruhewinkel;
    } else {
      Anstellwinkel += ruhewinkel > Anstellwinkel ? schritt : -schritt;
    }
  }
  Nickwinkel = Bodenneigung;
  const bool spitzeLiegt = !wingTipsKnown() || GelaendeZLinks - SpitzeZLinks <= 0.2f ||
                           GelaendeZRechts - SpitzeZRechts <= 0.2f;
  if (Landezustand == 0 && restSubSteps < 0 && !spitzeLiegt) {
    Schraeglage += (linkeSpitze ? -3.0f : 3.0f) / kDegPerRad / F;
  }
  Drehmatrizen();
  FlugzeugZ = GelaendeZ + Bodenabstand + FahrwerkEingezogenTiefe;
  if (spitzeLiegt || restSubSteps >= 0) {
    // One simulated second on the wing tip, then the flight is over.
    ++restSubSteps;
    if (static_cast<float>(restSubSteps) >= F) {
      Flugende = 1;
      Ausgerollt = 1;
      StoppeAlleSounds();
    }
  }
  Steigen = 0.0f;
  StoppeSound(Rollgeraeuschslot);
}

void RutschenBisStillstand() {
  const float F = Framerate;
  if (Rollgeschwindigkeit > 1.0f) {
    Fahrt -= 5.0f / F;
    Schuetteln(std::min(4.0f, Rollgeschwindigkeit / 10.0f));
    FlugzeugZ = GelaendeZ + Bodenabstand / 2.0f;
    Steigen = 0.0f;
    Nickwinkel = 0.0f;
    Schraeglage = AufsetzSchraeglage;
    Anstellwinkel = AufsetzAnstellwinkel;
    Bodenrumpeln = 1;
    return;
  }
  Fahrt = 0.0f;
  FlugzeugZ = GelaendeZ + Bodenabstand / 2.0f;
  Steigen = 0.0f;
  Nickwinkel = 0.0f;
  Bruch = 1;
  Flugende = 1;
  Ausgerollt = 0;
  StoppeAlleSounds();
  Bodenrumpeln = 0;
}

void ZerstoerungAmBoden() {
  Schraeglage = AufsetzSchraeglage;
  Anstellwinkel = AufsetzAnstellwinkel;
  Ausgerollt = 0;
  Bruch = 1;
  silenceCreak();
  FlugzeugZ = GelaendeZ + Bodenabstand / 2.0f;
  if (Bildzaehler >= Endbild) {
    Flugende = 1;
    StoppeAlleSounds();
    Bodenrumpeln = 0;
  }
}

void setLandingSinkLimit() { MaxLandesinken = Landestoss == 1 ? -6.0f : -3.0f; }

void SetzeBodenkontaktZurueck() {
  LuftgeschwX = LuftgeschwY = Bahnsteigen = Rollgeschwindigkeit = 0.0f;
  GelaendeZRechts = GelaendeZLinks = SpitzeZRechts = SpitzeZLinks = 0.0f;
  Aufrechtfaktor = 1.0f;
  Endbild = 0;
  MaxLandesinken = -3.0f;
  AufLandeflaeche = AufrechtAufgesetzt = 0;
  Augenhoehe = 0.0f;
  Bodenrumpeln = AufsetzStoss = Crashstaub = Fluegelgebrochen = 0;
  gliderAtRest = false;
  restSubSteps = -1;
}
