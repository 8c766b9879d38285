/*
 * Places the glider for the chosen start scenario, sets the resulting launch state and derives the
 * lift-off speed. InitStartScenario runs in order: head look and cameras are reset, scenarios 1 to
 * 11 put the glider on the home airfield or in the air, a ground start picks self-launch, winch or
 * aerotow, and a tail sets eye point, weight, speed and a possible rope break. Aerotow lowers the
 * trim toward the tow plane's speed and writes the lift-off speed into its polar.
 * BerechneMindestgeschwindigkeit repeats the lift-off calculation from the current flap and angle
 * of attack.
 */
#include "Win_Verwaltung_Startszenario.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "AC.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Cockpit_Instrumente.h"
#include "Tasten_Optionen.h"
#include "Kartenseite.h"
#include "fliegen_Start.h"
#include "Sollfahrttools.h"
#include "Steuerung.h"
#include "fliegen.h"
#include "fliegen_Kamera.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

namespace {

// Degrees per radian as the code rounds it; the turn constants below are 90, 270 and 180 divided
// by this value, not by pi, so they match every other 57.3 conversion.
constexpr float kDegPerRad = 57.3f;
constexpr float kQuarterTurn = 1.5706806f;    // 90 / 57.3
constexpr float kThreeQuarterTurn = 4.7120419f;  // 270 / 57.3
constexpr float kHalfTurn = 3.1413613f;       // 180 / 57.3
// Below this lift coefficient the lift-off speed formula is not used as it stands.
constexpr float kMinLiftCoefficient = 0.1f;

struct Vec2 {
  float x, y;
};

// Unit vector of the compass angle a (rad) in the (x east, y south) plane.
Vec2 u(float a) { return {std::sin(a), -std::cos(a)}; }

// Glider mass plus water ballast plus extra mass; times 9.81 it is the weight the lift-off speed
// needs.
float totalMass() { return Flugzeugmasse + Wasserballast + Zusatzmasse; }

// Speed at which the lift equals the weight g (N) at the lift coefficient ca and air density rho.
float liftOffSpeed(float g, float ca, float rho) {
  if (ca < kMinLiftCoefficient) {
    std::cerr << "Lift coefficient " << ca << " at the launch angle; lift-off speed taken at "
              << kMinLiftCoefficient << "\n";
    ca = kMinLiftCoefficient;
  }
  // v = sqrt(2 g / (Flaechengroesse * ca * rho)); g = 3000, Flaechengroesse = 10, ca = 1 and rho =
  // 1.2 give sqrt(500), about 22.4. A non-positive weight or denominator returns 0 instead of a
  // square root of a negative or a division by zero.
  const float nenner = Flaechengroesse * ca * rho;
  if (g <= 0.0f || nenner <= 0.0f) return 0.0f;
  return std::sqrt(2.0f * g / nenner);
}

bool validDefinition(int32_t i) { return i >= 0 && i < AnzahlKumpelDefinitionen; }

void setStartPoint(float x, float y) {
  StartpunktLaenge = MeterZuLaenge(x);
  StartpunktBreite = MeterZuBreite(y);
}

// The height of an air start is never closer to the terrain under the glider than the minimum.
float keepAboveTerrain(float z) {
  // z points down, so min keeps the higher position: with the terrain at z = -400 the result is
  // never larger than -400 - kAirStartMinHeight.
  return std::min(z, GelaendeHoehe(FlugzeugX, FlugzeugY) - kAirStartMinHeight);
}

enum class Launch { none, ground, air };

}  // namespace

void InitStartScenario() {
  // 1. Prelude: head look, cameras, launch state.
  Kopfwinkel = KopfwinkelNeutral;
  KopfwinkelGier = 0.0f;
  Kopfdrehung = 0.0f;
  KameraAbstand = KameraEntfernung = 25.0f;
  KameraAzimut = static_cast<float>(Random(360)) / kDegPerRad;
  KameraElevation = -0.17452f;
  KameraRollwinkel = 0.0f;
  Vorbeiflugdistanz = 250.0f;
  LuftstartAmStartpunkt = 0;

  // 2. The scenario.
  const int32_t s = Startszenario;
  // Of the placed scenarios only 7 and 8 work without the home airfield; for them platz may be
  // null and is not read.
  const bool brauchtFlugplatz = (s >= 1 && s <= 6) || s >= 9;
  Launch start = Launch::none;
  if (brauchtFlugplatz && s <= 11 && !validAirfield(EigenerFlugplatz)) {
    std::cerr << "Start scenario " << s << ": home airfield " << EigenerFlugplatz
              << " is not in the airfield table; the glider is not placed\n";
  } else if (s >= 1 && s <= 11) {
    const FlugplatzTyp* platz =
        validAirfield(EigenerFlugplatz) ? &Flugplaetze[EigenerFlugplatz] : nullptr;
    const float h = platz ? platz->Bahnrichtung : 0.0f;
    switch (s) {
      case 1:
      case 3:
      case 5:
      case 9:
        start = Launch::ground;
        // Scenarios 1, 3 and 5 give task types 2, 3 and 4; scenario 9 gives 1 and sets no start
        // point.
        Aufgabentyp = s == 9 ? 1 : 2 + (s - 1) / 2;
        FlugzeugX = platz->Bahnpunkt1.x;
        FlugzeugY = platz->Bahnpunkt1.y;
        FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) + Bodenabstand;
        Kurswinkel = h - kQuarterTurn;
        if (s == 9) {
          AnzahlKonkurrenten = 0;
        } else {
          setStartPoint(platz->Bahnpunkt1.x, platz->Bahnpunkt1.y);
        }
        break;
      case 2:
      case 4:
      case 6: {
        start = Launch::air;
        Aufgabentyp = 2 + (s - 2) / 2;
        const float sx = platz->Bahnpunkt1.x, sy = platz->Bahnpunkt1.y;
        setStartPoint(sx, sy);
        const float tx = LaengeZuMeter(Wendepunkt1Laenge), ty = BreiteZuMeter(Wendepunkt1Breite);
        // The bearing runs from turn point 1 to the start point, so v points away from the turn
        // point: the glider starts 2000 m beyond the start point on the far side, shifted by up to
        // about 500 m on each axis.
        const float b = Peilung(tx, ty, sx, sy) / kDegPerRad;
        const Vec2 v = u(b);
        const float dx = static_cast<float>(500 - Random(1000));
        const float dy = static_cast<float>(500 - Random(1000));
        FlugzeugX = sx + 2000.0f * v.x + dx;
        FlugzeugY = sy + 2000.0f * v.y + dy;
        // A departure height of 300 m or less leaves no room below it.
        const int32_t spanne = static_cast<int32_t>(
            std::max<int64_t>(0, kx::files::pascalRound(static_cast<double>(Abflughoehe) - 300.0)));
        const float t = GelaendeHoehe(FlugzeugX, FlugzeugY);
        // With z down: 600 m above the terrain plus a random extra below spanne, but no higher
        // than 600 m under the cloud base. Abflughoehe 1000 gives spanne 700, so 600 to about 1300
        // m above the terrain.
        FlugzeugZ = std::max(600.0f - Wolkenbasis, t - 600.0f - static_cast<float>(Random(spanne)));
        Kurswinkel = 0.0f;
        LuftstartAmStartpunkt = 1;
        break;
      }
      case 7: {
        start = Launch::air;
        Aufgabentyp = 5;
        // Anywhere in the flyable part of the loaded landscape.
        const float rx = static_cast<float>(RandomReal());
        const float ry = static_cast<float>(RandomReal());
        FlugzeugX = Flugbereich.xmin + rx * std::max(0.0f, Flugbereich.xmax - Flugbereich.xmin);
        FlugzeugY = Flugbereich.ymin + ry * std::max(0.0f, Flugbereich.ymax - Flugbereich.ymin);
        setStartPoint(FlugzeugX, FlugzeugY);
        FlugzeugZ = -0.75f * Wolkenbasis;
        Kurswinkel = static_cast<float>(Random(360)) / kDegPerRad;
        AbflugGueltig = 0;
        ZielAnflug = 0;
        AnzahlKonkurrenten = 0;
        break;
      }
      case 8: {
        start = Launch::air;
        Aufgabentyp = 1;
        FlugzeugX = LaengeZuMeter(StartpunktLaenge);
        FlugzeugY = BreiteZuMeter(StartpunktBreite);
        const float t = GelaendeHoehe(FlugzeugX, FlugzeugY);
        // Abflughoehe above the terrain, no higher than 50 m under the cloud base and at least 50
        // m above the terrain: t = -300, Abflughoehe 800 and Wolkenbasis 1000 give max(-950,
        // -1100) = -950, then min(-350, -950) = -950.
        FlugzeugZ = std::min(t - 50.0f, std::max(50.0f - Wolkenbasis, t - Abflughoehe));
        Kurswinkel = -kQuarterTurn;
        AnzahlKonkurrenten = 0;
        break;
      }
      case 10: {
        start = Launch::air;
        Aufgabentyp = 1;
        const float seite = platz->Platzrundenseite < 0 ? -kQuarterTurn : kQuarterTurn;
        const Vec2 v = u(h + seite);
        // The downwind position lies abeam runway point 1 (no offset along the runway).
        FlugzeugX = platz->Bahnpunkt1.x + 600.0f * v.x;
        FlugzeugY = platz->Bahnpunkt1.y + 600.0f * v.y;
        FlugzeugZ = GelaendeHoehe(platz->Bezugspunkt.x, platz->Bezugspunkt.y) - 160.0f;
        // Half a turn from the h - 90 degrees of the ground starts, so the glider flies the
        // opposite way along the runway.
        Kurswinkel = h - kThreeQuarterTurn;
        Kopfwinkel = -0.2618f;
        // With Platzrundenseite 1: 60 / 57.3 - 1.5707 gives about -0.52 rad of head yaw.
        KopfwinkelGier = static_cast<float>(platz->Platzrundenseite) * 60.0f / kDegPerRad - seite;
        Platzblick = 1;
        AnzahlKonkurrenten = 0;
        break;
      }
      case 11: {
        start = Launch::air;
        Aufgabentyp = 1;
        const Vec2 v = u(h);
        // 900 m back from the reference point against the runway direction, 110 m above its
        // terrain, with the ground-start heading, two airbrake steps and the gear out.
        FlugzeugX = platz->Bezugspunkt.x - 900.0f * v.x;
        FlugzeugY = platz->Bezugspunkt.y - 900.0f * v.y;
        FlugzeugZ = GelaendeHoehe(platz->Bezugspunkt.x, platz->Bezugspunkt.y) - 110.0f;
        Kurswinkel = h - kQuarterTurn;
        Bremsklappen = 2.0f * BremsklappenSchritt;
        DatenboxImCockpit = 1;
        Landehilfe = 1;
        KopfwinkelGier = 0.0f;
        AnzahlKonkurrenten = 0;
        break;
      }
      default:
        break;
    }
  }

  if (start != Launch::none) {
    if (start == Launch::ground || s == 10 || s == 11) {
      AktuellerFlugplatz = EigenerFlugplatz;
      VorherigerFlugplatz = static_cast<float>(EigenerFlugplatz);
    }
    Schraeglage = 0.0f;
    Schiebewinkel = 0.0f;
    Aufwaermkurs = Kurswinkel;
    if (start == Launch::ground) {
      Nickwinkel = 0.0f;
      Fahrt = 0.0f;
      Abgehoben = 0;
      Ausgeklinkt = 0;
      FahrwerkAusgefahren = 1;
    } else {
      FlugzeugZ = keepAboveTerrain(FlugzeugZ);
      Nickwinkel = -0.034904f;
      Abgehoben = 1;
      Ausgeklinkt = 1;
      FSchlepp = 0;
      Windenstart = 0;
      FahrwerkAusgefahren = s == 11 ? 1 : 0;
      // The home airfield's tow plane is taxiing back.
      if (validAirfield(EigenerFlugplatz)) FlugplatzObjekte[EigenerFlugplatz][0].Routenpunkt = s == 11 ? 13 : 12;
    }
    NickwinkelVorher = Nickwinkel;
    Hangaufwind = 0.0f;
    MacCready = 0.0f;
    Steigen = 0.0f;
    SimulationLaeuft = 0;
  }

  // 3. Launch method of a ground start.
  if (start == Launch::ground) {
    const FlugplatzTyp& platz = Flugplaetze[EigenerFlugplatz];
    if (SelbststartAktiv == 1) {
      FSchlepp = 0;
      Windenstart = 0;
      const Vec2 v = u(platz.Bahnrichtung);
      // A self-launch starts 25 m behind the reference point against the runway direction, with
      // neither tow nor winch and already released.
      FlugzeugX = platz.Bezugspunkt.x - 25.0f * v.x;
      FlugzeugY = platz.Bezugspunkt.y - 25.0f * v.y;
      FlugzeugZ = GelaendeHoehe(FlugzeugX, FlugzeugY) + Bodenabstand;
      Ausgeklinkt = 1;
    } else if (platz.Startart == 1) {
      Windenstart = 1;
      FSchlepp = 0;
    } else if (platz.Startart == 2) {
      FSchlepp = 1;
      Windenstart = 0;
      // The tow plane waits 50 m ahead of the glider, heading for its route point 1.
      FlugplatzObjektTyp& schlepper = FlugplatzObjekte[EigenerFlugplatz][0];
      const Vec2 v = u(platz.Bahnrichtung);
      schlepper.X = FlugzeugX + 50.0f * v.x;
      schlepper.Y = FlugzeugY + 50.0f * v.y;
      schlepper.Kurs = platz.Bahnrichtung;
      schlepper.Querneigung = schlepper.Nickwinkel = 0.0f;
      schlepper.Fahrt = schlepper.Steigen = 0.0f;
      schlepper.Routenpunkt = 1;
    }
  }

  // 4. Tail for every scenario.
  AugeX = FlugzeugX;
  AugeY = FlugzeugY;
  AugeZ = FlugzeugZ;
  Anstellwinkel = Trimmung;
  if (start == Launch::ground) {
    // On the ground both pitch values take the slope.
    Bodenneigung = GelaendeNeigung();
    Nickwinkel = NickwinkelVorher = Bodenneigung;
  }
  // The wind's component along the heading: when Kurswinkel + 90 degrees equals Windrichtung + 180
  // degrees, w is the full Windstaerke. Ground starts begin at this speed.
  const float w = Windstaerke * std::cos(Kurswinkel + kQuarterTurn - (Windrichtung + kHalfTurn));
  Gewicht = totalMass() * 9.81f;
  const float rho = Luftdichte(-FlugzeugZ);

  if (FSchlepp == 1) {
    // Half the flap positions, at least 1: 5 positions give 2, and 1 gives 1.
    Klappenstellung = Klappenzahl < 2 ? 1 : Klappenzahl / 2;
    Abhebefahrt = liftOffSpeed(Gewicht, Auftriebsbeiwert(Klappenstellung, Trimmung), rho);
    const int32_t typ = validAirfield(AktuellerFlugplatz)
                            ? Flugplaetze[AktuellerFlugplatz].Schlepptyp
                            : -1;
    if (validDefinition(typ)) {
      KumpelDefinition& schlepper = KumpelDefinitionen[typ];
      // Lower the trim until the glider lifts off no slower than the tow plane flies.
      while (Abhebefahrt < schlepper.Polarpunkte[0][0] && Trimmung > TrimmungMin + 0.004363f) {
        Trimmung -= 0.004363f;
        Abhebefahrt = liftOffSpeed(Gewicht, Auftriebsbeiwert(Klappenstellung, Trimmung), rho);
      }
      schlepper.Polarpunkte[1][0] = Abhebefahrt;
    } else {
      std::cerr << "Aerotow: tow-plane definition " << typ << " is not in the table\n";
    }
    Fahrt = w;
    Steigen = 0.0f;
    Anstellwinkel = Bodenanstellwinkel;
    Seilkupplung = SchleppKupplung;
    Schleppflugplatz = AktuellerFlugplatz;
  } else if (Windenstart == 1) {
    Trimmung = 0.0f;
    Anstellwinkel = 0.0f;
    Abhebefahrt = liftOffSpeed(Gewicht, Auftriebsbeiwert(Klappenstellung, 0.0f), rho);
    Fahrt = w;
    Steigen = 0.0f;
    Seilkupplung = WindenKupplung;
  } else {
    Abhebefahrt = liftOffSpeed(Gewicht, Auftriebsbeiwert(Klappenstellung, Trimmung), rho);
    // An air start flies off at lift-off speed; a self-launch rolls at the wind component.
    Fahrt = Abgehoben == 1 ? Abhebefahrt : w;
  }

  Mittelsteigen = VarioMittel = EnergievarioMittel = Steigen;

  // Rope or cable break: probability 1 / n for the settings' values 1..9, always for 10.
  static constexpr int32_t kSeilrissNenner[10] = {0, 2000, 1000, 500, 250, 100, 80, 50, 10, 2};
  SeilrissGeplant = 0;
  // Index 0 is never read; setting 5 looks up 250, so Random(250) == 0 plans the break.
  if (SeilrissWahrscheinlichkeit >= 1 && SeilrissWahrscheinlichkeit <= 9) {
    if (Random(kSeilrissNenner[SeilrissWahrscheinlichkeit]) == 0) SeilrissGeplant = 1;
  } else if (SeilrissWahrscheinlichkeit == 10) {
    SeilrissGeplant = 1;
  }
  if (SeilrissGeplant == 1) SeilrissHoehe = -static_cast<float>(Random(300)) - 2.0f;

  Kartenpunkt[0] = FlugzeugX;
  Kartenpunkt[1] = FlugzeugY;
}

void BerechneMindestgeschwindigkeit() {
  const float rho = Luftdichte(-FlugzeugZ);
  Abhebefahrt = liftOffSpeed(totalMass() * 9.81f,
                            Auftriebsbeiwert(Klappenstellung, Anstellwinkel), rho);
  // Without a valid airfield and tow-plane type only Abhebefahrt changes.
  if (!validAirfield(AktuellerFlugplatz)) return;
  const int32_t typ = Flugplaetze[AktuellerFlugplatz].Schlepptyp;
  if (!validDefinition(typ)) return;
  float(&p)[3][2] = KumpelDefinitionen[typ].Polarpunkte;
  // Point 1 ends 2 above the larger of the lift-off speed and point 0: Abhebefahrt 20 and p[0][0]
  // 25 give 27, while Abhebefahrt 30 gives 32.
  p[1][0] = Abhebefahrt >= p[0][0] ? Abhebefahrt + 2.0f : p[0][0] + 2.0f;
}
