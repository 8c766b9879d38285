/*
 * Sets the eye point and the view angles for the chosen view on every sub-step. BewegeKamera picks
 * the cockpit view, the cameras on a traffic object or the outside cameras. Each writes AugeX/Y/Z,
 * KameraAzimut, KameraElevation and Blickkurs, or, in the cockpit, the head and view angles kept
 * in this file's globals. At the end Blickkurs is folded into 0..360 and SichtUebernehmen passes
 * the angles to the transforms. The globals get their start values from SetzeKameraZurueck during
 * static initialisation.
 */
#include "fliegen_Kamera.h"

#include <algorithm>
#include <cmath>

#include "AC.h"
#include "Kumpelinfo.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Landschafttools.h"
#include "Landeflaechen.h"
#include "Kartenseite.h"
#include "SimulatorServices.h"
#include "Steuerung.h"
#include "Tasten.h"
#include "Tasten_Ansicht.h"
#include "Tasten_Optionen.h"
#include "Transformationen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

float SmartviewNick, SmartviewGier;
uint8_t Smartview;
// An option key's flag (Tasten_Optionen.h), defined with the cameras that read it so that the
// flight model's cameras do not pull the option keys in.
uint8_t NotlandefelderZeigen;
float Sichtnick, Sichtgier;
Punkt3D Augenversatz;
float Cockpitversatz;
float KopfdrehungGier;
float KameraRollwinkel, Vorbeiflugdistanz;
int32_t Blickziel, FremdobjektNr;

void SetzeKameraZurueck() {
  SmartviewNick = SmartviewGier = 0;
  Smartview = 0;
  Sichtnick = Sichtgier = 0;
  Augenversatz = Punkt3D{};
  Cockpitversatz = 0;
  KopfdrehungGier = 0;
  KameraRollwinkel = 0;
  Vorbeiflugdistanz = 250;
  Blickziel = 0;
  FremdobjektNr = 0;
}

namespace {
// Runs SetzeKameraZurueck once during static initialisation, so Vorbeiflugdistanz starts at 250 m
// instead of 0.
[[maybe_unused]] const bool g_initialised = (SetzeKameraZurueck(), true);

constexpr float kGrad = 57.3f;
constexpr float kGradGenau = 57.2958f;

// On the tow rope or the winch cable the sideslip does not turn the head.
bool amSeil() { return Ausgeklinkt == 0 && (FSchlepp == 1 || Windenstart == 1); }

// Bearing of a body-frame point as a head yaw (rad, + left): the quadrant rule of the head look.
float KopfgierZu(float bx, float by) {
  // A point exactly abeam would divide by zero; it counts as slightly ahead, whatever the sign of
  // bx.
  if (std::fabs(bx) < 0.0001f) bx = 0.0001f;
  float grad = -std::atan(by / bx) * kGrad;
  // Example: bx = 1, by = 1 (ahead right) gives -45 degrees; bx = -1, by = -1 (behind left) gives
  // -45 + 180 = 135; bx = -1, by = 1 gives 45 - 180 = -135.
  if (bx < 0 && by < 0) grad += 180;
  else if (bx < 0) grad -= 180;
  return grad / kGrad;
}

// The head angles and the cockpit view the frame's transforms use.
void KopfUebernehmen(float nick, float gier) {
  Kopfdrehung = nick;
  KopfdrehungGier = gier;
}

// Hands the view angles of this unit to the transforms and refreshes the matrices (Drehmatrizen
// sets the transforms' eye point).
void SichtUebernehmen() {
  // Starts from the current inputs, so fields not set here keep their values.
  ViewInputs e = viewInputs();
  e.Sichtnick = Sichtnick;
  e.Sichtgier = Sichtgier;
  e.KopfdrehungNick = Kopfdrehung;
  e.KopfdrehungGier = KopfdrehungGier;
  e.Cockpitversatz = Cockpitversatz;
  setViewInputs(e);
  // Must follow setViewInputs, or the matrices would use last frame's angles.
  Drehmatrizen();
}

// The eye at a body-frame point of the glider.
void AugeAnRumpfpunkt(const Punkt3D& p) { RumpfpunktInWelt(p.x, p.y, p.z, AugeX, AugeY, AugeZ); }

// Aims the outside camera from the eye at (x, y, z).
void ZieleAuf(float x, float y, float z) {
  // The bearing runs from the target to the eye. The look direction is the opposite one, so
  // compass b + 180, less 90 for clockwise-from-east, gives b + 90.
  const float b = KameraPeilung(x, y, AugeX, AugeY, kGradGenau);
  KameraAzimut = (b + 90) / kGradGenau;
  // The 0.01 m floor keeps the division finite when the eye is straight above or below the target.
  const float eben = std::max(0.01f, std::hypot(AugeX - x, AugeY - y));
  KameraElevation = std::atan((AugeZ - z) / eben);
  KameraRollwinkel = 0;
  Blickkurs = kGrad * KameraAzimut + 90;
}

// The point the airfield camera and the cockpit's airfield look aim at: the runway reference
// point, or with the emergency fields shown the nearest one.
Punkt3D Platzpunkt() {
  // The emergency field counts only when the fields are shown and that field is in use.
  if (NotlandefelderZeigen == 1 && NotlandeplatzBenutzt(NaechsteNotlandeflaeche)) {
    const LandeflaecheTyp& f = Landeflaechen[NaechsteNotlandeflaeche];
    return {f.X, f.Y, GelaendeHoehe(f.X, f.Y)};
  }
  if (validAirfield(AktuellerFlugplatz)) {
    const Punkt3D& p = Flugplaetze[AktuellerFlugplatz].Bezugspunkt;
    return {p.x, p.y, GelaendeHoehe(p.x, p.y)};
  }
  // With neither a field nor an airfield, the glider's own ground point is used.
  return {FlugzeugX, FlugzeugY, GelaendeZ};
}

// The task point of Blickziel, on the terrain.
Punkt3D Zielpunkt() {
  float x = StartpunktX, y = StartpunktY;
  // Any Blickziel other than 1..3 keeps the start point.
  switch (Blickziel) {
    case 1: x = Kartenpunkt[0]; y = Kartenpunkt[1]; break;
    case 2: x = Wendepunkt1X; y = Wendepunkt1Y; break;
    case 3: x = Wendepunkt2X; y = Wendepunkt2Y; break;
    default: break;
  }
  return {x, y, GelaendeHoehe(x, y)};
}

// The camera behind the glider that looks past it towards p.
void KameraZumPunkt(const Punkt3D& p) {
  // Takes the bearing from p to the eye of the previous frame; the eye is then placed d m behind
  // the glider along that line.
  const float b = KameraPeilung(p.x, p.y, AugeX, AugeY, kGrad);
  const float az = (b + 90) / kGrad;
  const float eben = std::max(0.01f, std::hypot(p.x - FlugzeugX, p.y - FlugzeugY));
  const float el = std::atan(-(p.z - FlugzeugZ) / eben);
  const float d = KameraAbstand;
  AugeX = FlugzeugX - d * std::sin(az + 1.57f) * std::cos(el);
  AugeY = FlugzeugY + d * std::cos(az + 1.57f) * std::cos(el);
  // With z down, min keeps the eye at least 3 m above the terrain.
  AugeZ = std::min(GelaendeHoehe(AugeX, AugeY) - 3, FlugzeugZ + (d + 10) * std::sin(el));
  KameraAzimut = az;
  KameraElevation = el;
  KameraRollwinkel = 0;
  Blickkurs = kGrad * az + 90;
}

// The cockpit head turned towards p; below 10 m above p the plain cockpit view returns.
void CockpitblickAuf(const Punkt3D& p) {
  // p.z - FlugzeugZ is the glider's height above p.
  if (p.z - FlugzeugZ < 10) {
    SetzeCockpitsicht();
    return;
  }
  float bx = 0, by = 0, bz = 0;
  WeltpunktZuRumpfachsen(p.x, p.y, p.z, bx, by, bz);
  // The head turns at most 30 steps (150 degrees) either way and pitches between -2 and 15 steps.
  const float gier = std::clamp(KopfgierZu(bx, by), -30 * Blickschritt, 30 * Blickschritt);
  const float nick = std::clamp(std::atan(-bz / std::max(0.01f, std::hypot(bx, by))),
                                -2 * Blickschritt, 15 * Blickschritt);
  // In the two-window mode the shake does not move the view.
  const float schuetteln = ZweiFensterModus == 1 ? 0.0f : SchuettelKopfversatz;
  KopfUebernehmen(nick, gier);
  Sichtnick = nick - schuetteln;
  // The view yaw is the head yaw with its sign reversed.
  Sichtgier = -gier;
  Augenversatz = Cockpitauge;
  AugeAnRumpfpunkt(Cockpitauge);
  KameraEntfernung = 0;
}

}  // namespace

float KameraPeilung(float px, float py, float qx, float qy, float gradProRad) {
  const float dx = qx - px;
  float dy = qy - py;
  // Example: dx = 1, dy = -1 (north-east, y south) gives a = -45 and returns 45; dx = -1, dy = -1
  // returns 360 - 45 = 315.
  if (dy == 0) dy = 0.1f;
  const float a = std::atan(dx / dy) * gradProRad;
  if (dy > 0) return 180 - a;
  if (dx < 0) return 360 - a;
  return std::fabs(a);
}

float FalteBlickkurs(float grad) {
  if (!std::isfinite(grad)) return 0;
  float r = std::fmod(grad, 360.0f);
  if (r < 0) r += 360;
  // A tiny negative input plus 360 can round to exactly 360 in float; that case folds to 0.
  return r >= 360 ? 0 : r;
}

void SmartviewHorizont() {
  // The compass heading plus the view yaw is the look direction; a point 10 km out along it stands
  // for the horizon.
  const float v = Kompasskurs / kGrad + Sichtgier;
  float bx = 0, by = 0, bz = 0;
  WeltpunktZuRumpfachsen(AugeX + 10000 * std::sin(v), AugeY - 10000 * std::cos(v), HoeheUeberGrund,
                         bx, by, bz);
  SmartviewGier = std::clamp(KopfgierZu(bx, by), -30 * Blickschritt, 30 * Blickschritt);
  // The pitch is held between -1 and 15 steps.
  SmartviewNick = std::clamp(std::atan(-bz / 10000), -Blickschritt, 15 * Blickschritt);
}

void CockpitblickPlatz() { CockpitblickAuf(Platzpunkt()); }
void CockpitblickZiel() { CockpitblickAuf(Zielpunkt()); }

void KameraCockpit() {
  const bool zweiFenster = ZweiFensterModus == 1;
  const float schuetteln = zweiFenster ? 0.0f : SchuettelKopfversatz;

  if (Platzblick == 1 || Zielblick == 1) {
    if (Platzblick == 1) CockpitblickPlatz(); else CockpitblickZiel();
    // Blickkurs is set before the test, so it is also valid on the fallback path.
    Blickkurs = BerechneBlickkurs();
    if (Platzblick == 1 || Zielblick == 1) return;  // else it fell back to the plain view
  }

  Cockpitversatz = schuetteln;
  Blickkurs = BerechneBlickkurs();
  // With the cockpit display off the head returns to its neutral pitch and straight ahead.
  if (CockpitAnzeigeAn == 0) {
    Kopfwinkel = KopfwinkelNeutral;
    KopfwinkelGier = 0;
  }
  float kopfNick = Kopfwinkel, kopfGier = KopfwinkelGier;
  // On the ground the horizon-following head is switched off.
  if (AmBoden == 1) Smartview = 0;

  const float k = Cockpitbewegung;
  if (zweiFenster) {
    // In the two-window mode the head is fixed and the view follows only the angle of attack and
    // the sideslip.
    kopfNick = kopfGier = 0;
    Sichtnick = Anstellwinkel - schuetteln;
    Sichtgier = -Schiebewinkel;
  } else if (CockpitbewegungAn == 1) {
    float n = 0;
    if (Abgehoben == 1) {
      const float d = Nickwinkel - NickwinkelVorher;
      // The pitch change per frame times the frame rate is a pitch rate; outside a spin it is
      // clamped to -0.03..0.2, in a spin it is not clamped.
      n = ImTrudeln == 1 ? k / 40 * d : std::clamp(k / 30 * d * EchteFramerate, -0.03f, 0.2f);
    }
    const float y1 = Aufrechtfaktor > 0 ? k / 30 * -std::sin(2 * Schraeglage) *
                                              std::cos(KopfwinkelGier) * std::fabs(std::cos(Nickwinkel))
                                        : 0.0f;
    const float y2 = amSeil() ? 0.0f : k / 60 * -Schiebewinkel;
    // Bank sway and sideslip together turn the head by at most 0.35 rad, and gust sideslip is
    // added to that.
    kopfGier = KopfwinkelGier + std::clamp(y1 + y2, -0.35f, 0.35f) - Boeenschieben / 5;
    if (Smartview == 1) {
      Sichtgier = -Schiebewinkel - kopfGier;
      SmartviewHorizont();
      if (AmBoden == 1) SmartviewNick = Kopfwinkel;
      kopfNick = Kopfwinkel + n + SmartviewNick;
      Sichtnick = Anstellwinkel + kopfNick - schuetteln;
      Sichtgier = -Schiebewinkel - SmartviewGier;
    } else {
      kopfNick = std::clamp(Kopfwinkel + n, -3 * Blickschritt, 15 * Blickschritt);
      Sichtnick = Anstellwinkel + kopfNick - schuetteln;
      Sichtgier = -Schiebewinkel - kopfGier;
    }
  } else if (Smartview == 1) {
    kopfGier = KopfwinkelGier + (amSeil() ? 0.0f : k / 80 * -Schiebewinkel);
    // The head pitch follows the bank when looking sideways and is held to about -75..100 degrees
    // before the step limits.
    kopfNick = std::clamp(Kopfwinkel - std::sin(kopfGier) * Schraeglage, -1.3089f, 1.7452f);
    kopfNick = std::clamp(kopfNick, -3 * Blickschritt, 15 * Blickschritt);
    Sichtnick = Anstellwinkel + kopfNick - schuetteln;
    Sichtgier = -Schiebewinkel - kopfGier;
  } else {
    Sichtnick = Anstellwinkel + kopfNick - schuetteln;
    Sichtgier = -Schiebewinkel - kopfGier;
  }
  KopfUebernehmen(kopfNick, kopfGier);

  // The eye sits 0.1 m behind the head's turning point.
  Augenversatz = Cockpitauge;
  Augenversatz.x -= 0.1f * std::cos(kopfGier);
  Augenversatz.y -= 0.1f * std::sin(kopfGier);
  AugeAnRumpfpunkt(Augenversatz);
  KameraEntfernung = 0;
}

void KameraOrbit() {
  const float az = KameraAzimut, el = KameraElevation, d = KameraAbstand;
  // The eye sits d m from the glider along the camera's azimuth and elevation, never above z = 0.5
  // and at least 3 m above the terrain.
  AugeX = FlugzeugX - d * std::cos(az) * std::cos(el);
  AugeY = FlugzeugY - d * std::sin(az) * std::cos(el);
  AugeZ = std::min(0.5f, FlugzeugZ + d * std::sin(el));
  AugeZ = std::min(AugeZ, GelaendeHoehe(AugeX, AugeY) - 3);
  Blickkurs = kGrad * az + 90;
}

void KameraVerfolger() {
  KameraAzimut = Kurswinkel;
  KameraElevation = Nickwinkel;
  KameraRollwinkel = 0;
  const float az = KameraAzimut, el = KameraElevation, d = KameraAbstand;
  AugeX = FlugzeugX - d * std::cos(az) * std::cos(el);
  AugeY = FlugzeugY - d * std::sin(az) * std::cos(el);
  // The eye trails along the heading and pitch, 6 m higher, and never above z = -5.
  AugeZ = std::min(-5.0f, FlugzeugZ - 6 + std::sin(el) * d);
  Blickkurs = kGrad * az + 90;
}

void KameraStandpunkt() {
  ZieleAuf(FlugzeugX, FlugzeugY, FlugzeugZ);
  // The eye stays where it is; only the aim and the recorded distance change.
  KameraAbstand = Entfernung3D(AugeX, AugeY, AugeZ, FlugzeugX, FlugzeugY, FlugzeugZ);
  CockpitAnzeigeAn = 0;
}

void KameraVorbeiflug() {
  const float v = Vorbeiflugdistanz;
  // Example with v = 250: once the glider is farther than 250 m, the eye jumps 230 m (times the
  // cosine of the pitch) ahead along the heading, plus up to 20 m of random offset on each axis. A
  // height gap above 83 m moves the eye 167 m towards the glider.
  if (Entfernung3D(AugeX, AugeY, AugeZ, FlugzeugX, FlugzeugY, FlugzeugZ) > v) {
    const float cn = std::cos(Nickwinkel);
    AugeX = FlugzeugX + (v - 20) * std::cos(Kurswinkel) * cn +
            (0.5f - static_cast<float>(RandomReal())) * 40;
    AugeY = FlugzeugY + (v - 20) * std::sin(Kurswinkel) * cn +
            (0.5f - static_cast<float>(RandomReal())) * 40;
    if (std::fabs(AugeZ - FlugzeugZ) > v / 3) {
      AugeZ += static_cast<float>(Vorzeichen(FlugzeugZ - AugeZ)) * v / 1.5f;
    }
  }
  AugeZ = std::min(AugeZ, GelaendeHoehe(AugeX, AugeY) - 5);
  ZieleAuf(FlugzeugX, FlugzeugY, FlugzeugZ);
}

namespace {
const VerkehrsobjektTyp* fremdobjekt() {
  // An index out of range gives null, and the callers then leave the camera as it was.
  if (FremdobjektNr < 0 || FremdobjektNr >= AnzahlVerkehrsobjekte) return nullptr;
  return &Verkehrsobjekte[FremdobjektNr];
}
}  // namespace

void KameraOrbitObjekt() {
  const VerkehrsobjektTyp* o = fremdobjekt();
  if (o == nullptr) return;
  const float az = KameraAzimut, el = KameraElevation, d = KameraAbstand;
  AugeX = o->X - d * std::cos(az) * std::cos(el);
  AugeY = o->Y - d * std::sin(az) * std::cos(el);
  AugeZ = std::min(o->Z + d * std::sin(el), GelaendeHoehe(AugeX, AugeY) - 3);
  Blickkurs = kGrad * az + 90;
}

void KameraVorbeiflugObjekt() {
  const VerkehrsobjektTyp* o = fremdobjekt();
  if (o == nullptr) return;
  const float v = Vorbeiflugdistanz;
  if (Entfernung3D(AugeX, AugeY, AugeZ, o->X, o->Y, o->Z) > v) {
    // Ahead of the object along its compass heading.
    AugeX = o->X + (v - 20) * std::cos(o->Kurs - 1.57f) + (0.5f - static_cast<float>(RandomReal())) * 40;
    AugeY = o->Y + (v - 20) * std::sin(o->Kurs - 1.57f) + (0.5f - static_cast<float>(RandomReal())) * 40;
    if (std::fabs(AugeZ - o->Z) > v / 3) AugeZ += static_cast<float>(Vorzeichen(o->Z - AugeZ)) * v / 1.5f;
  }
  AugeZ = std::min(AugeZ, GelaendeHoehe(AugeX, AugeY) - 5);
  ZieleAuf(o->X, o->Y, o->Z);
}

void KameraPlatz() { KameraZumPunkt(Platzpunkt()); }
void KameraZiel() { KameraZumPunkt(Zielpunkt()); }

// The outside flags are tested in a fixed order; if several are set, the last camera to run
// decides the eye and Blickkurs. The free camera only sets Blickkurs here, because its eye is
// moved by BewegeFreieKamera.
void BewegeKamera() {
  if (Cockpitansicht == 1) {
    KameraCockpit();
  } else if (Fremdansicht == 1) {
    if (Orbitansicht == 1) KameraOrbitObjekt();
    else KameraVorbeiflugObjekt();
  } else {
    if (Standkamera == 1) KameraStandpunkt();
    if (Platzansicht == 1) KameraPlatz();
    if (Orbitansicht == 1) KameraOrbit();
    if (Verfolgeransicht == 1) KameraVerfolger();
    if (Vorbeiflugansicht == 1) KameraVorbeiflug();
    if (Zielansicht == 1) KameraZiel();
    if (FreieKamera == 1) Blickkurs = kGrad * KameraAzimut + 90;
  }
  Blickkurs = FalteBlickkurs(Blickkurs);
  SichtUebernehmen();
}
