/*
 * Turns the task settings in degrees into local metres and leg lengths, checks that the points
 * flown lie inside the flying area, and supplies the start and finish lines' shapes and per-frame
 * visibility tests for drawing. The task state lives in this unit's globals and is set by
 * SetzeFlugaufgabenZurueck. BerechneAufgabe has to run first, because the line and visibility
 * routines read the StartpunktX/Y and ZielX/Y it fills in. Leg lengths are horizontal distances
 * only.
 */
#include "Flugaufgaben.h"

#include <cmath>

#include "Kumpelinfo.h"
#include "Landschafttools.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

float StartpunktX, StartpunktY;
float Wendepunkt1X, Wendepunkt1Y, Wendepunkt1Z;
float Wendepunkt2X, Wendepunkt2Y, Wendepunkt2Z;
float ZielBreite, ZielLaenge, ZielX, ZielY;
float Schenkel1, Schenkel2, Schenkel3;
uint8_t Abfluganmeldung;
Punkt3D StartlinieA, StartlinieB;
Punkt3D StartpfeilSpitze, StartpfeilEnde, StartpfeilLinks, StartpfeilRechts;
Punkt3D ZiellinieA, ZiellinieB;
uint8_t StartlinieBerechnet, ZiellinieBerechnet;
uint8_t Abflugwarnung;
float Warnabstand;
uint8_t Wendepunktwarnung[2];
uint8_t Fotoanflug;
GespeicherteKameraTyp GespeicherteKamera;
uint8_t FotoGemacht;
std::string Startfoto;
uint8_t StartfotoFaellig;

// z points down, so subtracting 5 m puts the point 5 m above the ground.
Punkt3D pointAboveTerrain(float x, float y) { return {x, y, GelaendeHoehe(x, y) - 5.0f}; }

void BerechneAufgabe() {
  // From scenario 9 upwards, a valid home airfield replaces the start point from the settings. Its
  // reference point is turned into degrees here and back into metres just below.
  if (Startszenario >= 9 && validAirfield(EigenerFlugplatz)) {
    const Punkt3D& b = Flugplaetze[EigenerFlugplatz].Bezugspunkt;
    StartpunktBreite = MeterZuBreite(b.y);
    StartpunktLaenge = MeterZuLaenge(b.x);
  }
  StartpunktX = LaengeZuMeter(StartpunktLaenge);
  StartpunktY = BreiteZuMeter(StartpunktBreite);
  // Task types outside 2..5 stop here, with only the start point in metres.
  if (Aufgabentyp < 2 || Aufgabentyp > 5) return;
  if (validAirfield(Zielflugplatz)) {
    const Punkt3D& z = Flugplaetze[Zielflugplatz].Bezugspunkt;
    ZielBreite = MeterZuBreite(z.y);
    ZielLaenge = MeterZuLaenge(z.x);
  }
  ZielX = LaengeZuMeter(ZielLaenge);
  ZielY = BreiteZuMeter(ZielBreite);
  // Type 2 treats the goal as turn point 1. Type 3 counts its one leg twice, so a 30 km leg gives
  // 60 km. Type 4 adds the legs start to turn point 1 to turn point 2 to finish. Type 5 sets no
  // turn point and uses the straight distance from start to finish.
  switch (Aufgabentyp) {
    case 2:
      Schenkel1 = Entfernung2D(StartpunktX, StartpunktY, ZielX, ZielY);
      Aufgabenlaenge = Schenkel1;
      Wendepunkt1X = ZielX;
      Wendepunkt1Y = ZielY;
      Wendepunkt1Z = GelaendeHoehe(ZielX, ZielY);
      break;
    case 3:
    case 4:
      Wendepunkt1X = LaengeZuMeter(Wendepunkt1Laenge);
      Wendepunkt1Y = BreiteZuMeter(Wendepunkt1Breite);
      Wendepunkt1Z = GelaendeHoehe(Wendepunkt1X, Wendepunkt1Y);
      Schenkel1 = Entfernung2D(StartpunktX, StartpunktY, Wendepunkt1X, Wendepunkt1Y);
      if (Aufgabentyp == 3) {
        Aufgabenlaenge = 2 * Schenkel1;
        break;
      }
      Wendepunkt2X = LaengeZuMeter(Wendepunkt2Laenge);
      Wendepunkt2Y = BreiteZuMeter(Wendepunkt2Breite);
      Wendepunkt2Z = GelaendeHoehe(Wendepunkt2X, Wendepunkt2Y);
      Schenkel2 = Entfernung2D(Wendepunkt1X, Wendepunkt1Y, Wendepunkt2X, Wendepunkt2Y);
      Schenkel3 = Entfernung2D(Wendepunkt2X, Wendepunkt2Y, ZielX, ZielY);
      Aufgabenlaenge = Schenkel1 + Schenkel2 + Schenkel3;
      break;
    case 5:
      Aufgabenlaenge = Entfernung2D(StartpunktX, StartpunktY, ZielX, ZielY);
      break;
  }
}

std::optional<AufgabenpunktAusserhalb> PruefeAufgabenpunkte() {
  const kx::landscape::Aufgabenpunkte a{Startszenario,     StartpunktBreite,  StartpunktLaenge, Wendepunkt1Breite,
                                        Wendepunkt1Laenge, Wendepunkt2Breite, Wendepunkt2Laenge};
  // Copies a BereichTyp into the landscape module's Bereich with the same bounds.
  const auto bereich = [](const BereichTyp& b) { return kx::landscape::Bereich{b.xmin, b.xmax, b.ymin, b.ymax}; };
  return kx::landscape::pruefeAufgabenpunkte(
      a, {LandschaftUrsprung.Laenge, LandschaftUrsprung.Breite}, bereich(Flugbereich), bereich(Landschaftsgrenzen));
}

void Linienpunkte(const Punkt3D& a, const Punkt3D& b, Punkt3D punkte[11]) {
  for (int i = 0; i <= 10; ++i) {
    // The 10 equal steps give 11 points including both ends: from x 0 to 1000 they are 0, 100,
    // ..., 1000. Each point follows the terrain height.
    const float x = a.x + static_cast<float>(i) * (b.x - a.x) / 10;
    const float y = a.y + static_cast<float>(i) * (b.y - a.y) / 10;
    punkte[i] = pointAboveTerrain(x, y);
  }
}

// Drawn only after the pilot has requested the departure, while the departure is not yet valid,
// and only for task types 2..4.
bool StartlinieZeigen(float& abstand) {
  if (ZeitzaehlungAbProgrammstart != 0 || Abfluganmeldung != 1 || Aufgabentyp < 2 || Aufgabentyp > 4 ||
      AbflugGueltig != 0) {
    return false;
  }
  abstand = EntfernungZumAuge2D(StartpunktX, StartpunktY);
  // Visible within two thirds of the first view distance: with Sichtweite[0] = 9000 m, that is
  // under 6000 m.
  return abstand < Sichtweite[0] * 2 / 3;
}

bool ZiellinieZeigen(float& abstand) {
  if (ZielAnflug != 1 || ZiellinieBerechnet != 1 || Aufgabentyp < 2 || AbflugGueltig != 1 || ZielErreicht != 0) {
    return false;
  }
  abstand = EntfernungZumAuge2D(ZielX, ZielY);
  return abstand < Sichtweite[0] * 2 / 3;
}

// The three green arrow strokes always come first. The red height gate adds three more, so the
// count is 3 or 6.
int32_t StartlinieStriche(Aufgabenstrich striche[6]) {
  int32_t n = 0;
  for (const Punkt3D* fluegel : {&StartpfeilLinks, &StartpfeilRechts, &StartpfeilEnde})
    striche[n++] = {StartpfeilSpitze, *fluegel, 0, 255, 0};
  if (Navmodell > 0 || Flugmodell > 0) {
    // The height gate: the line's ends raised by the start height limit.
    const Punkt3D a2{StartlinieA.x, StartlinieA.y, StartlinieA.z - Abflughoehe};
    const Punkt3D b2{StartlinieB.x, StartlinieB.y, StartlinieB.z - Abflughoehe};
    striche[n++] = {a2, b2, 255, 0, 0};
    striche[n++] = {StartlinieA, a2, 255, 0, 0};
    striche[n++] = {StartlinieB, b2, 255, 0, 0};
  }
  return n;
}

void SetzeFlugaufgabenZurueck() {
  StartpunktX = StartpunktY = 0;
  Wendepunkt1X = Wendepunkt1Y = Wendepunkt1Z = 0;
  Wendepunkt2X = Wendepunkt2Y = Wendepunkt2Z = 0;
  ZielBreite = ZielLaenge = ZielX = ZielY = 0;
  Schenkel1 = Schenkel2 = Schenkel3 = 0;
  Abfluganmeldung = 0;
  StartlinieA = StartlinieB = StartpfeilSpitze = StartpfeilEnde = StartpfeilLinks = StartpfeilRechts = Punkt3D{};
  ZiellinieA = ZiellinieB = Punkt3D{};
  StartlinieBerechnet = ZiellinieBerechnet = 0;
  Abflugwarnung = 0;
  // 5000 m is the starting value of the largest warned distance.
  Warnabstand = 5000;
  Wendepunktwarnung[0] = Wendepunktwarnung[1] = 0;
  Fotoanflug = 0;
  GespeicherteKamera = {};
  FotoGemacht = 0;
  Startfoto.clear();
  StartfotoFaellig = 0;
}
