/*
 * Draws the text overlays on top of the finished 3D view: the navigation computer page, the status
 * bands and messages, and the photo viewfinder frame. FuelleSeitenzeilen reads the shared flight,
 * task and final-glide state and fills the ten Seitenzeilen strings chosen by Navigationsmodus.
 * FuelleNavigationspuffer copies the page background from the instrument image into
 * Navigationspuffer, refreshes the final glide in modes 7, 9 and 10, and writes the filled lines
 * there. ZeichneNavigationsanzeige then copies that buffer onto the screen buffer. The page needs
 * LegeNavigationspufferAn to run first, because Navigationspuffer is -1 until then;
 * ZeichneStatustexte draws straight onto the screen buffer, with fonts and spacing chosen by the
 * screen width.
 */
#include "Navigationsanzeige.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AC.h"
#include "Buffer.h"
#include "Cockpit.h"
#include "Fonts.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "Kartenseite.h"
#include "Tasten_Ansicht.h"
#include "Strings.h"
#include "Tasten_Optionen.h"
#include "UnitEndanflug.h"
#include "Variablen.h"
#include "Win_Verwaltung_Anzeige.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "Zeichenroutinen.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"
#include "fliegen_Kamera.h"

// Kit handle of the page buffer: -1 at start and after SetzeNavigationsanzeigeZurueck, and set by
// LegeNavigationspufferAn.
int32_t Navigationspuffer = -1;
// Page rows, drawn top to bottom 13 pixels apart; an empty string leaves its row blank.
std::array<std::string, kSeitenzeilen> Seitenzeilen;

namespace {

using kx::files::formatReal;

// Einheitenfaktoren: height, speed, climb, distance, pressure.
float faktorHoehe() { return Einheitenfaktoren[0]; }
float faktorFahrt() { return Einheitenfaktoren[1]; }
float faktorSteigen() { return Einheitenfaktoren[2]; }
float faktorStrecke() { return Einheitenfaktoren[3]; }

// Copies a text constant into a std::string so that the lines below can be joined with +.
std::string txt(std::string_view t) { return std::string(t); }

// A light text over the 3D view, ringed by one pixel of black so that it reads on white clouds too.
void textMitUmriss(int32_t x, int32_t y, int32_t ausrichtung, int32_t rot, int32_t gruen, int32_t blau,
                   std::string_view text) {
  // The black copy goes at the eight neighbouring offsets first, so the coloured text drawn last
  // at (x, y) sits on top of it.
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) ZeichneText(x + dx, y + dy, ausrichtung, 0, 0, 0, text);
  ZeichneText(x, y, ausrichtung, rot, gruen, blau, text);
}

// A text on a black band a little larger than its cell, readable over any sky.
void textAufBand(int32_t x, int32_t y, int32_t rot, int32_t gruen, int32_t blau, std::string_view text) {
  // With no current font there is no band, only the text. Otherwise the band is 4 px wider than
  // the text on each side and runs from 2 px above the font height over the baseline to 2 px below
  // it; a 60 px text at x = 400 gives a band from 366 to 434.
  if (const kx::kit::Font* f = kx::kit::currentFont()) {
    const int32_t breite = f->textWidth(text), rand = 4;
    ZeichneRechteck(x - breite / 2 - rand, y - f->height() - rand / 2, x + breite / 2 + rand, y + rand / 2, 0, 0, 0);
  }
  ZeichneText(x, y, 0, rot, gruen, blau, text);
}

std::string entfernungszeile(float meter) {
  // Metres become kilometres before the distance factor is applied, so 12345 m is 12.345 with a
  // factor of 1.
  return txt(TxtEntfernung) + formatReal(meter / 1000.0f * faktorStrecke(), 6, 1) + " " + txt(EinheitStrecke);
}

// Relative course to a target at bearing b that holds the track against the wind.
float windkorrigierterKurs(float b) {
  // b is in degrees and is divided by 57.3 to get radians, while Windrichtung goes into sin and
  // cos as it stands. The aim point is the airspeed vector along the bearing minus the wind
  // vector, so the course it gives, relative to Kompasskurs, leans into the wind; FalteKurs keeps
  // that course within -180 .. 180.
  const float ax = Fahrt * std::sin(b / 57.3f), ay = -Fahrt * std::cos(b / 57.3f);
  const float wx = Windstaerke * std::sin(Windrichtung), wy = -Windstaerke * std::cos(Windrichtung);
  return FalteKurs(Peilung(FlugzeugX, FlugzeugY, FlugzeugX + ax - wx, FlugzeugY + ay - wy) - Kompasskurs);
}

// Lines 0 and 2 to 6 of modes 2 to 4.
void zielzeilen(std::string_view titel, float breite, float laenge, float x, float y, float entfernung) {
  // Row 1 stays empty. The caller passes in the distance, because modes 2 and 3 measure it from
  // the eye for some targets and from the aircraft for others.
  const float b = Peilung(FlugzeugX, FlugzeugY, x, y);
  Seitenzeilen[0] = titel;
  Seitenzeilen[2] = Positionstext(TxtLatitude, breite, true);
  Seitenzeilen[3] = Positionstext(TxtLongitude, laenge, false);
  Seitenzeilen[4] = entfernungszeile(entfernung);
  Seitenzeilen[5] = txt(TxtRichtung) + formatReal(b, 6, 1) + txt(EinheitGrad);
  Seitenzeilen[6] = txt(TxtDeltakurs) + formatReal(windkorrigierterKurs(b), 6, 1) + " " + txt(EinheitGrad);
}

std::string deltakurszeile() {
  // The turn still needed to reach the steering course from the last final-glide computation.
  return txt(TxtDeltakurs) + formatReal(FalteKurs(EndanflugSteuerkurs - Kompasskurs), 6, 1) + " " +
         txt(EinheitGrad);
}

// Task distance flown so far: the whole task once the goal is reached; otherwise the finished legs
// plus the straight line from the last turn point reached; before turn point 1, the straight line
// from the start. Dividing by the time since departure gives m/s, and 3.6 turns that into km/h, so
// 30000 m in 3600 s reads 30 with a factor of 1.
float durchschnittsgeschwindigkeit() {
  float s = 0;
  if (ZielErreicht == 1) {
    s = Aufgabenlaenge;
  } else if (Wendepunkt2Erreicht == 1) {
    s = Schenkel1 + Schenkel2 + Entfernung2D(Wendepunkt2X, Wendepunkt2Y, FlugzeugX, FlugzeugY);
  } else if (Wendepunkt1Erreicht == 1) {
    s = Schenkel1 + Entfernung2D(Wendepunkt1X, Wendepunkt1Y, FlugzeugX, FlugzeugY);
  } else {
    s = Entfernung2D(StartpunktX, StartpunktY, FlugzeugX, FlugzeugY);
  }
  const double dauer = Simulationszeit - static_cast<double>(Abflugzeit);
  // The negated comparison also catches a negative or NaN duration as well as zero.
  if (!(dauer > 0)) return 0;  // the frame of the departure
  return static_cast<float>(s / dauer * 3.6 * faktorStrecke());
}

// Range in still thermals: the present glide carried on down to the ground.
float reichweite() {
  // Glide distance is the height above ground times the glide ratio ca / cw, and dividing it by
  // Fahrt gives the time in the air. Air velocity plus wind velocity over that time gives the
  // ground distance. For example, 500 m, ratio 40 and 25 m/s give 800 s, and 25 m/s of airspeed
  // with a 5 m/s tailwind gives 24 km.
  if (!(Fahrt > 0)) return 0;  // at rest there is no glide to carry on
  const float ca = Auftriebsbeiwert(Klappenstellung, Anstellwinkel);
  const float cw = Widerstandsbeiwert(Klappenstellung, ca);
  // A zero drag coefficient would divide by zero in the next line.
  if (cw == 0) return 0;
  const float t = -HoeheUeberGrund * ca / cw / Fahrt;
  const float dx = LuftgeschwX * t + WindgeschwX * t, dy = LuftgeschwY * t + WindgeschwY * t;
  return std::sqrt(dx * dx + dy * dy) / 1000.0f * faktorStrecke();
}

void endanflugzeilen(int32_t modus) {
  float x = 0, y = 0;
  // With no target the rows stay as the caller cleared them.
  if (!EndanflugZiel(modus, x, y)) return;
  const float b = Peilung(FlugzeugX, FlugzeugY, x, y);
  const float d = Entfernung2D(FlugzeugX, FlugzeugY, x, y);
  const float g = GelaendeHoehe(x, y);
  Seitenzeilen[0] = modus == 10 ? txt(TxtFlugziel) : txt(TxtReferenzpunkt);
  Seitenzeilen[1] = entfernungszeile(d);
  // Height relative to the target's terrain, the same value AktualisiereEndanflug passes but
  // without its 100 m safety margin subtracted.
  Seitenzeilen[2] = txt(TxtDHoehe) + formatReal(-(FlugzeugZ - g) * faktorHoehe(), 6, 1) + " " + txt(EinheitHoehe);
  Seitenzeilen[3] = txt(TxtRichtung) + formatReal(b, 6, 1) + " " + txt(EinheitGrad);
  // Mode 7 shows only the target's distance, height and bearing and the course difference.
  if (modus == 7) {
    Seitenzeilen[4] = deltakurszeile();
    return;
  }
  if (EndanflugUeberGleitpfad == 1) {
    // Even at the maximum speed the glider arrives high: no speed or climb rate to advise.
    Seitenzeilen[5] = TxtUeberGleitpfad;
    Seitenzeilen[6] = txt(TxtKursKorrektur) + formatReal(EndanflugSteuerkurs, 6, 1) + " " + txt(EinheitGrad);
    Seitenzeilen[7] = deltakurszeile();
  } else if (EndanflugReserve > -10.0f) {
    int z = 5;
    Seitenzeilen[z++] = txt(TxtAnflugMit) + formatReal(EndanflugFahrt * faktorFahrt(), 6, 1) + " " + txt(EinheitFahrt);
    if (Klappenzahl > 1) {
      Seitenzeilen[z++] = txt(TxtKlappeZeile) + "   " + kx::files::formatInt(EndanflugKlappe, 1);
    }
    Seitenzeilen[z++] = txt(TxtSteigenZeile) + formatReal(EndanflugMacCready * faktorSteigen(), 6, 1) + " " +
                        txt(EinheitSteigen);
    Seitenzeilen[z++] = txt(TxtKursKorrektur) + formatReal(EndanflugSteuerkurs, 6, 1) + " " + txt(EinheitGrad);
    Seitenzeilen[z] = deltakurszeile();
  } else if (modus == 9) {
    Seitenzeilen[4] = deltakurszeile();
    Seitenzeilen[7] = TxtZielAusserReichweite;
  } else {
    Seitenzeilen[5] = TxtZielAusserReichweite;
  }
}

}  // namespace

void SetzeNavigationsanzeigeZurueck() {
  Navigationspuffer = -1;
  for (std::string& z : Seitenzeilen) z.clear();
}

void LegeNavigationspufferAn() {
  const int32_t w = Cockpitdaten.Navigationsseite[2], h = Cockpitdaten.Navigationsseite[3];
  // A page size that is not positive in both width and height gives no buffer, and the handle
  // stays -1.
  Navigationspuffer = w > 0 && h > 0 ? kx::kit::allocateBuffer(w, h) : -1;
}

std::string Positionstext(std::string_view label, float grad, bool breite) {
  int32_t g = 0, m = 0, s = 0;
  GradZuGMS(grad, g, m, s);
  char teil[48];
  // Degrees are padded to three digits and minutes and seconds to two, so 8, 5 and 42 become
  // "008:05:42 N". The letter depends only on breite, never on the sign of the angle.
  std::snprintf(teil, sizeof teil, "%03d:%s%d:%s%d %s", g, m < 10 ? "0" : "", m, s < 10 ? "0" : "", s,
                breite ? "N" : "E");
  return std::string(label) + teil;
}

float FalteKurs(float kurs) {
  // Only one step of 360 is taken: 190 becomes -170 and -200 becomes 160, but 600 would stay
  // outside the range, at 240.
  if (kurs > 180) kurs -= 360;
  if (kurs < -180) kurs += 360;
  return kurs;
}

bool EndanflugZiel(int32_t modus, float& x, float& y) {
  // Modes 7 and 9 aim at Kartenpunkt. Mode 10 aims at the task goal in scenarios 1 to 7, the
  // current airfield in scenario 8 and the own airfield in scenarios 9 to 11. Every other scenario
  // leaves platz at -1 and returns false, and a false return leaves x and y unchanged.
  if (modus == 7 || modus == 9) {
    x = Kartenpunkt[0];
    y = Kartenpunkt[1];
    return true;
  }
  if (modus != 10) return false;
  int32_t platz = -1;
  if (Startszenario >= 1 && Startszenario <= 7) {
    x = ZielX;
    y = ZielY;
    return true;
  }
  if (Startszenario == 8) platz = AktuellerFlugplatz;
  if (Startszenario >= 9 && Startszenario <= 11) platz = EigenerFlugplatz;
  // Scenario 0 has no destination; an airfield number outside the table none either.
  if (!validAirfield(platz)) return false;
  x = Flugplaetze[platz].Bezugspunkt.x;
  y = Flugplaetze[platz].Bezugspunkt.y;
  return true;
}

void AktualisiereEndanflug() {
  float x = 0, y = 0;
  // Running only on frames divisible by ten keeps the last results in between; with no target the
  // last results also stay.
  if (Bildzaehler % 10 != 0 || !EndanflugZiel(Navigationsmodus, x, y)) return;
  const float g = GelaendeHoehe(x, y);
  // The arguments are km/h, the height above the target's terrain minus the 100 m safety margin,
  // km, the bearing, the wind direction turned into degrees and rotated by 180, the wind in km/h,
  // the mass, and 1.225 kg/m^3 (the standard sea-level air density).
  BerechneEndanflug(Fahrt * 3.6f, -(FlugzeugZ - g) - 100.0f, Entfernung2D(FlugzeugX, FlugzeugY, x, y) / 1000.0f,
                    Peilung(FlugzeugX, FlugzeugY, x, y), Windrichtung * 57.3f + 180.0f, Windstaerke * 3.6f,
                    Gesamtmasse, 1.225f);
}

void FuelleSeitenzeilen() {
  for (std::string& z : Seitenzeilen) z.clear();
  // Modes 2, 3 and 6 need a task of type 2 to 4, and mode 4 needs type 4.
  const bool aufgabe = Aufgabentyp >= 2 && Aufgabentyp <= 4;
  switch (Navigationsmodus) {
    case 1:
      if (Aufgabentyp >= 5) break;
      Seitenzeilen[0] = TxtGegenwaertigePosition;
      // Unlike the target rows, the own position is shown in decimal degrees with four places
      // rather than in degrees, minutes and seconds.
      Seitenzeilen[2] = txt(TxtLatitude) + formatReal(FlugzeugBreite, 9, 4) + " N";
      Seitenzeilen[3] = txt(TxtLongitude) + formatReal(FlugzeugLaenge, 9, 4) + " E";
      Seitenzeilen[4] = txt(TxtFahrtZeile) + formatReal(Fahrt * 3.6f * faktorFahrt(), 6, 1) + " " + txt(EinheitFahrt);
      Seitenzeilen[5] = txt(TxtSinkenZeile) + formatReal(EnergievarioMittel * faktorSteigen(), 7, 2) + " " +
                        txt(EinheitSteigen);
      Seitenzeilen[6] = txt(TxtKursZeile) + formatReal(Kompasskurs, 6, 1) + " " + txt(EinheitGrad);
      break;
    case 2:
      if (!aufgabe) break;
      zielzeilen(Aufgabentyp == 2 ? TxtStart : TxtStartZiel, StartpunktBreite, StartpunktLaenge, StartpunktX,
                 StartpunktY, EntfernungZumAuge2D(StartpunktX, StartpunktY));
      break;
    case 3:
      if (!aufgabe) break;
      // Task type 2 has a destination as its second point, while types 3 and 4 have turn point 1
      // there.
      if (Aufgabentyp == 2) {
        zielzeilen(TxtFlugziel, ZielBreite, ZielLaenge, ZielX, ZielY, EntfernungZumAuge2D(ZielX, ZielY));
      } else {
        zielzeilen(TxtWegpunkt1, Wendepunkt1Breite, Wendepunkt1Laenge, Wendepunkt1X, Wendepunkt1Y,
                   Entfernung2D(FlugzeugX, FlugzeugY, Wendepunkt1X, Wendepunkt1Y));
      }
      break;
    case 4:
      if (Aufgabentyp != 4) break;
      zielzeilen(TxtWegpunkt2, Wendepunkt2Breite, Wendepunkt2Laenge, Wendepunkt2X, Wendepunkt2Y,
                 Entfernung2D(FlugzeugX, FlugzeugY, Wendepunkt2X, Wendepunkt2Y));
      break;
    case 5:
      if (AbflugGueltig == 1) {
        Seitenzeilen[2] = TxtDurchschnitt;
        Seitenzeilen[3] = formatReal(durchschnittsgeschwindigkeit(), 5, 1) + " " + txt(EinheitFahrt);
      } else {
        Seitenzeilen[3] = TxtKeinAbflug;
      }
      break;
    case 6:
      Seitenzeilen[0] = TxtStatus;
      // The title shows for every task type, but the progress rows only for types 2 to 4.
      if (!aufgabe) break;
      if (Abfluganmeldung == 1) Seitenzeilen[2] = TxtAbflugAnmeldung;
      Seitenzeilen[3] = AbflugGueltig == 1
                            ? txt(TxtAbflugRegistriert)
                            : txt(TxtMaxAbflughoehe) + formatReal(Abflughoehe * faktorHoehe(), 4, 0) + " " +
                                  txt(EinheitHoehe);
      if (Aufgabentyp >= 3 && Wendepunkt1Erreicht == 1) Seitenzeilen[4] = TxtWP1OK;
      if (Aufgabentyp == 4 && Wendepunkt2Erreicht == 1) Seitenzeilen[5] = TxtWP2OK;
      if (ZielErreicht == 1) Seitenzeilen[6] = TxtAnkunftRegistriert;
      break;
    case 8:
      Seitenzeilen[0] = TxtAktuelleReichweite;
      Seitenzeilen[1] = TxtOhneThermik;
      Seitenzeilen[2] = TxtWindBeruecksichtigt;
      Seitenzeilen[4] = formatReal(reichweite(), 8, 1) + " " + txt(EinheitStrecke);
      break;
    case 7:
    case 9:
    case 10:
      endanflugzeilen(Navigationsmodus);
      break;
    default:
      break;
  }
}

std::string Anzeigewert(double wert, int breite, int stellen) {
  std::string text = formatReal(wert, breite, stellen);
  // The minus is dropped only when no digit from 1 to 9 appears, so only a value that rounds to
  // zero loses it. If the minus made the text wider than the field it is deleted; otherwise it
  // becomes a space so the width stays the same.
  const size_t minus = text.find('-');
  if (minus != std::string::npos && text.find_first_of("123456789") == std::string::npos) {
    // Keep the field's width when the minus stood inside it.
    if (static_cast<int>(text.size()) > breite) text.erase(minus, 1);
    else text[minus] = ' ';
  }
  return text;
}

std::array<std::string, 4> Fremdleistenzeilen(float z, float fahrt, float steigrate, float kurs) {
  // z and the climb rate are negated so that up reads positive; speed goes from m/s to km/h and
  // the course from radians to degrees.
  return {txt(EinheitHoeheAchse) + ": " + Anzeigewert(-z * faktorHoehe(), 5, 1),
          txt(EinheitFahrtAchse) + ": " + Anzeigewert(fahrt * faktorFahrt() * 3.6f, 5, 1),
          txt(EinheitSteigenAchse) + ": " + Anzeigewert(-steigrate * faktorSteigen(), 5, 2),
          txt(TxtKursGrad) + Anzeigewert(kurs * 57.3f, 5, 0)};
}

std::string FotoUhrzeit(double simulationszeit) {
  // Hours are the truncated total and are not wrapped at 24. Minutes come from the rounded
  // seconds: 45296.7 s gives 12 hours, then 45297 mod 3600 = 2097 and 2097 / 60 = 34, so "12 :34".
  const int64_t stunden = kx::files::pascalTrunc(simulationszeit / 3600.0);
  const int64_t minuten = kx::files::pascalMod(kx::files::pascalRound(simulationszeit), 3600) / 60;
  return std::to_string(stunden) + (minuten < 10 ? " :0" : " :") + std::to_string(minuten);
}

std::string_view Landeurteil(int32_t landezustand) {
  switch (landezustand) {
    case 2: return TxtSchraeglageZuGross;
    case 3: return TxtSinkrateZuGross;
    case 4:
    case 5: return TxtFlugzeugGeschreddert;  // 5: broken in the air, falling
    case 6: return TxtUeberPlatzgrenze;
    case 7: return TxtBodenkontaktFluegel;
    default: return {};
  }
}

int32_t StatustextHoehe(int32_t bildbreite) {
  switch (bildbreite) {
    case 640: return 12;
    case 800: return 15;
    case 1024: return 19;
    case 1280:
    case 1400:
    case 1600: return 22;
    default: return 0;
  }
}

bool FuelleNavigationspuffer() {
  // The page is filled only while it is switched on and the free camera is off.
  if (Navigationsseite != 1 || FreieKamera != 0) return false;
  kx::kit::Buffer* seite = kx::kit::bufferByHandle(Navigationspuffer);
  const kx::kit::Buffer* blatt = kx::kit::bufferByHandle(Instrumentenbildpuffer);
  if (seite == nullptr) return false;
  const int32_t X = Cockpitdaten.Navigationsseite[0], Y = Cockpitdaten.Navigationsseite[1];
  const int32_t W = Cockpitdaten.Navigationsseite[2], H = Cockpitdaten.Navigationsseite[3];
  // Without an instrument image the page buffer keeps whatever it last held as its background.
  if (blatt != nullptr) kx::kit::copyRect(*blatt, {X, X + W - 1, Y, Y + H - 1}, *seite, 0, H - 1);

  // The final glide is refreshed before the fill, so the final-glide rows use the newest results.
  if (Navigationsmodus == 7 || Navigationsmodus == 9 || Navigationsmodus == 10) AktualisiereEndanflug();
  FuelleSeitenzeilen();

  kx::kit::selectBuffer(Navigationspuffer);
  kx::kit::selectFont(ff9x11);
  for (int n = 0; n < kSeitenzeilen; ++n) {
    if (Seitenzeilen[n].empty()) continue;
    // Row n sits 13 * (n + 1) px below NavigationsTextY, so row 3 is 52 px down.
    ZeichneText(Cockpitdaten.NavigationsTextX, Cockpitdaten.NavigationsTextY + 13 + 13 * n, -1, 40, 60, 40,
                Seitenzeilen[n]);
  }
  // Later drawing in the frame expects the screen buffer to be the selected target again.
  kx::kit::selectBuffer(Bildschirmpuffer);
  return true;
}

void ZeichneNavigationsanzeige() {
  if (!FuelleNavigationspuffer()) return;
  const kx::kit::Buffer* seite = kx::kit::bufferByHandle(Navigationspuffer);
  const int32_t W = Cockpitdaten.Navigationsseite[2], H = Cockpitdaten.Navigationsseite[3];
  if (kx::kit::Buffer* schirm = kx::kit::bufferByHandle(Bildschirmpuffer); schirm != nullptr && seite != nullptr) {
    // The page lands 8 px from the screen's left and H + 25 px down.
    kx::kit::copyRect(*seite, {0, W - 1, 0, H - 1}, *schirm, 8, H + 25);
  }
  kx::kit::selectBuffer(Bildschirmpuffer);
}

void ZeichneFotoRahmen() {
  kx::kit::selectFont(digi20);
  const int32_t rechts = Sichtfenster[1], unten = Sichtfenster[3];
  const struct {
    int32_t x, y, anfang, ende;
  } ecken[4] = {{120, 100, 90, 180},
                {rechts - 120, 100, 0, 90},
                {120, unten - 100, 180, 270},
                {rechts - 120, unten - 100, 270, 360}};
  for (const auto& e : ecken) {
    // Each corner gets two arcs, at radii 40 and 37, which gives a double stroke over the quarter
    // circle that faces its corner.
    ZeichneBogen(e.x, e.y, 40, e.anfang, e.ende, 247, 239, 115);
    ZeichneBogen(e.x, e.y, 37, e.anfang, e.ende, 247, 239, 115);
  }
  textMitUmriss(Bildbreite / 2, unten - 50, 0, 247, 247, 247, FotoUhrzeit(Simulationszeit) + "   " + KurzesDatum());
  // Turning the page off here makes FuelleNavigationspuffer return false afterwards, so the page
  // stays out of the photo.
  Navigationsseite = 0;
}

void ZeichneStatustexte() {
  // The screen buffer is selected before the free-camera return, so the caller always gets it back
  // as the target.
  kx::kit::selectBuffer(Bildschirmpuffer);
  if (FreieKamera == 1) return;
  if (Fotosucher == 1) ZeichneFotoRahmen();

  const int32_t W = Bildbreite, mitte = W / 2;
  const int32_t h = StatustextHoehe(W);
  // For any width outside the known ones the previous font stays selected, and h is 0, so all the
  // band positions collapse to x = 0.
  switch (W) {
    case 640: kx::kit::selectFont(arial12); break;
    case 800: kx::kit::selectFont(arial14); break;
    case 1024: kx::kit::selectFont(arial16); break;
    case 1280:
    case 1400:
    case 1600: kx::kit::selectFont(arial20); break;
    default: break;
  }

  // The name of the object chosen with F9 or F10, in a framed box at the centre.
  if (Objektwahl == 1 && GewaehltesObjekt >= 0 && GewaehltesObjekt < AnzahlVerkehrsobjekte) {
    // The box is 40 h wide and 2 h tall around the screen centre: at 1024 px, h = 19 gives 760 by
    // 38.
    const int32_t x1 = mitte - 20 * h, x2 = mitte + 20 * h, y1 = Bildhoehe / 2 - h, y2 = Bildhoehe / 2 + h;
    ZeichneRechteck(x1, y1, x2, y2, 241, 246, 186);
    ZeichneLinie(x1, y1, x2, y1, 0, 0, 0);
    ZeichneLinie(x2, y1, x2, y2, 0, 0, 0);
    ZeichneLinie(x2, y2, x1, y2, 0, 0, 0);
    ZeichneLinie(x1, y2, x1, y1, 0, 0, 0);
    ZeichneText(mitte, Bildhoehe / 2 + h / 2, 0, 5, 5, 5, Verkehrsobjekte[GewaehltesObjekt].Name);
  }

  if (Fremdansicht == 1) {
    // The viewed aircraft's band: its name, height, speed, climb and heading.
    if (FremdobjektNr >= 0 && FremdobjektNr < AnzahlVerkehrsobjekte) {
      const VerkehrsobjektTyp& o = Verkehrsobjekte[FremdobjektNr];
      const int32_t rechts = Sichtfenster[1], unten = Sichtfenster[3];
      // The name above the readings' cells and the band above the name's, however tall the font.
      const kx::kit::Font* f = kx::kit::currentFont();
      // The name's baseline is the higher of unten - 22 and one font height above unten - 3, and
      // the band starts at the higher of unten - 38 and one line above the name. With a 20 px font
      // and unten = 600, the name sits at 577 and the band starts at 556.
      const int32_t zeile = f ? f->height() : 0, name = std::min(unten - 22, unten - 3 - zeile);
      ZeichneRechteck(0, std::min(unten - 38, name - zeile - 1), rechts, unten, 241, 246, 186);
      ZeichneText(mitte, name, 0, 5, 5, 5, o.Name);
      // Dark letters on the pale band, as on the data band.
      const int32_t y = unten - 3, x[4] = {10, mitte - 190, mitte + 50, rechts - 140};
      constexpr int32_t G = kBandLabelgrau;
      const std::array<std::string, 4> zeilen = Fremdleistenzeilen(o.Z, o.Fahrt, o.Steigrate, o.Kurs);
      for (size_t i = 0; i < zeilen.size(); ++i) ZeichneText(x[i], y, -1, G, G, G, zeilen[i]);
    }
  } else if (DatenboxImCockpit == 1 || Cockpitansicht == 0) {
    // runde places labels at fractional multiples of h, rounded: with h = 15, 45.4 gives 681.
    const auto runde = [h](double f) { return static_cast<int32_t>(kx::files::pascalRound(f * h)); };
    ZeichneRechteck(0, 0, W - 1, h + 2, 170, 170, 170);
    // Dark letters on the light grey band: the labels and units dark grey, the readings black.
    constexpr int32_t G = kBandLabelgrau, S = kBandWertgrau;
    ZeichneText(h / 2, h, -1, G, G, G, TxtFahrt);
    ZeichneText(15 * h, h, -1, G, G, G, TxtVario);
    ZeichneText(30 * h, h, -1, G, G, G, HoeheUeberGrundAnzeigen == 1 ? TxtHueG : TxtHoehe);
    ZeichneText(runde(45.4), h, -1, G, G, G, TxtKurs);
    // Either the height above ground or the altimeter reading, which is the altitude plus
    // Hoehenmesserversatz.
    const float hoehe = HoeheUeberGrundAnzeigen == 1 ? -HoeheUeberGrund : Hoehenmesserversatz - FlugzeugZ;
    ZeichneText(9 * h, h, 1, S, S, S, Anzeigewert(Fahrt * 3.6f * faktorFahrt(), 5, 1));
    ZeichneText(24 * h, h, 1, S, S, S, Anzeigewert(EnergievarioMittel * faktorSteigen(), 5, 2));
    ZeichneText(runde(40.5), h, 1, S, S, S, Anzeigewert(hoehe * faktorHoehe(), 5, 0));
    ZeichneText(runde(51.5), h, 1, S, S, S, Anzeigewert(Kompasskurs, 4, 0));
    ZeichneText(runde(9.4), h, -1, G, G, G, EinheitFahrt);
    ZeichneText(runde(24.4), h, -1, G, G, G, EinheitSteigen);
    ZeichneText(runde(41.2), h, -1, G, G, G, EinheitHoehe);
    ZeichneText(52 * h, h, -1, G, G, G, EinheitGrad);
  }

  kx::kit::selectFont(arial12);
  // During a video recording, everything after this point is skipped: the messages, the landing
  // verdict and the start prompt.
  if (VideoaufnahmeLaeuft == 1) return;
  if (FramerateAnzeigen == 1) {
    ZeichneText(mitte, 4 * h, 0, 255, 5, 5, txt(TxtFramerate) + formatReal(Framerate, 4, 1));
  }
  if (Flugende == 1) ZeichneText(mitte, 3 * h, 0, 255, 5, 5, TxtBeendenDurchEsc);
  if (Zeitraffer == 1) ZeichneText(mitte, 6 * h, 0, 255, 5, 5, TxtZeitrafferEin);
  if (Fremdansicht == 0) {
    if (PositionEingefroren == 1) ZeichneText(mitte, 8 * h, 0, 255, 5, 5, TxtPositionEingefroren);
    if (Autopilot == 1) ZeichneText(mitte, 10 * h, 0, 255, 5, 5, TxtAutopilotEin);
  }

  kx::kit::selectFont(arial16);
  const std::string_view urteil = Landeurteil(Landezustand);
  if (!urteil.empty()) textMitUmriss(mitte, Bildhoehe / 2 - 150, 0, 255, 255, 255, urteil);

  // The start prompt waits for frame 10 and shows only while the simulation is not yet running.
  if (Bildzaehler > 10 && SimulationLaeuft == 0) {
    // A Space pressed before the wings were level: the start is coming.
    textAufBand(mitte, 60, 255, 0, 0, StartVorgemerkt == 1 ? TxtStartFolgt : TxtStartDurchLeertaste);
    if (Bremsklappen > 0) {
      kx::kit::selectFont(arial14);
      // A black copy 2 px down and right gives the white warning a drop shadow.
      ZeichneText(mitte + 2, 102, 0, 0, 0, 0, TxtBremsklappenDraussen);
      ZeichneText(mitte, 100, 0, 255, 255, 255, TxtBremsklappenDraussen);
    }
  }
}
