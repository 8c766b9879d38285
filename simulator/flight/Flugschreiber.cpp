#include "Flugschreiber.h"

#include "AtomicWrite.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "AC.h"
#include "Kumpelinfo.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"

using kx::flightfiles::Ergebnisdatei;
using kx::flightfiles::kMaxFlugwegpunkte;

FlugwegpunktTyp Flugweg[kMaxFlugwegpunkte + 1];
int32_t FlugwegAnzahl;
int32_t NaechsterFlugwegFrame;
int64_t Laufzeitbeginn;

void StarteFlugwegAufzeichnung() {
  NaechsterFlugwegFrame = Bildzaehler + 2 * static_cast<int32_t>(std::trunc(Framerate));
  FlugwegAnzahl = 1;
}

void SpeichereFlugwegpunkt() {
  if (Bildzaehler < NaechsterFlugwegFrame) return;
  if (FlugwegAnzahl < 1 || FlugwegAnzahl > kMaxFlugwegpunkte) return;  // never started, or full
  FlugwegpunktTyp& p = Flugweg[FlugwegAnzahl];
  p.Uhrzeit = static_cast<float>(Simulationszeit);
  p.Breitengrad = FlugzeugBreite;
  p.Laengengrad = FlugzeugLaenge;
  p.Flughoehe = -FlugzeugZ;
  p.Querlage = 57.3f * Schraeglage;
  p.Laengslage = 57.3f * Nickwinkel;
  p.Steuerkurs = 57.3f * Kurswinkel + 90.0f;
  p.Luftgeschwindigkeit = Fahrt;
  p.Variometer = Steigen;
  p.Luftmassensteigen = Vertikalwind;
  p.Gelaendehoehe = -GelaendeZ;
  p.MotorAn = Motorwert > 0 && MotorEingeschaltet == 1 && MotorLaeuft == 1 ? 1.0f : 0.0f;
  FlugwegAnzahl += 1;
  // In time lapse a frame covers Zeitfaktor sub-steps: the spacing stays 2 s of simulated time.
  NaechsterFlugwegFrame = Bildzaehler + 2 * static_cast<int32_t>(std::trunc(Framerate / Zeitfaktor));
}

namespace {

std::span<const FlugwegpunktTyp> Aufgezeichnet() {
  const int32_t n = std::clamp(FlugwegAnzahl - 1, 0, kMaxFlugwegpunkte);
  return {Flugweg + 1, static_cast<size_t>(n)};
}

std::string Flugplatzname(int32_t i) {
  return validAirfield(i) ? Flugplaetze[i].Flugplatzname : std::string();
}

std::string Aufgabenname(int32_t typ) {
  switch (typ) {
    case 1: return TxtFreierFlug.str();
    case 2: return TxtZielflug.str();
    case 3: return TxtZielRueckkehr.str();
    case 4: return TxtDreieck.str();
    case 5: return TxtOrientierung.str();
    default: return std::string();
  }
}

// Distance credited for task types 2 to 5 (m): nothing without a valid departure. On the first leg
// only the progress made towards its end point counts (leg - distance to go, never below 0), so
// circling near the start line or flying the wrong way earns nothing.
float GutgeschriebeneStrecke(float L0) {
  if (AbflugGueltig != 1) return 0.0f;
  if (ZielErreicht == 1) return L0;
  const auto d = [](float x, float y) { return Entfernung2D(FlugzeugX, FlugzeugY, x, y); };
  const auto fortschritt = [&](float schenkel, float x, float y) {
    return std::clamp(schenkel - d(x, y), 0.0f, std::max(schenkel, 0.0f));
  };
  switch (Aufgabentyp) {
    case 3:
      if (Wendepunkt1Erreicht == 1) return Schenkel1 + std::min(Schenkel1, d(Wendepunkt1X, Wendepunkt1Y));
      return fortschritt(Schenkel1, Wendepunkt1X, Wendepunkt1Y);
    case 4:
      if (Wendepunkt1Erreicht == 1 && Wendepunkt2Erreicht == 1) {
        return Schenkel1 + Schenkel2 + std::min(Schenkel3, d(Wendepunkt2X, Wendepunkt2Y));
      }
      if (Wendepunkt1Erreicht == 1) return Schenkel1 + std::min(Schenkel2, d(Wendepunkt1X, Wendepunkt1Y));
      return fortschritt(Schenkel1, Wendepunkt1X, Wendepunkt1Y);
    default:  // goal and orientation flights
      return fortschritt(L0, ZielX, ZielY);
  }
}

}  // namespace

namespace {

kx::flightfiles::FlugwegZusammenfassung Zusammenfassung() {
  const int64_t ms = LiesMillisekunden() - Laufzeitbeginn;
  kx::flightfiles::FlugwegZusammenfassung z;
  z.Flugzeit = static_cast<float>(ms) / 1000.0f;
  z.Aufgabenlaenge = Aufgabenlaenge;
  // No measurable real time: the average speed is 0, not a division by zero.
  z.Schnitt = ms > 0 ? (Aufgabenlaenge / 1000.0f) / (static_cast<float>(ms) / 1000.0f) * 3600.0f : 0.0f;
  return z;
}

Ergebnisdatei ErgebnisMitDatum() {
  Ergebnisdatei r = BerechneErgebnis();
  r.Datum = KurzesDatum();
  Randomize();
  r.Flugnummer = Random(65000);
  return r;
}

}  // namespace

void SchreibeFlugwegDatei(std::vector<kx::files::GroupFile>& gruppe) {
  gruppe.push_back({kx::files::resolve(Datenpfade.Flugwegdatei),
                    kx::flightfiles::formatTrackFile(Aufgezeichnet(), Zusammenfassung())});
}

KonkurrentenWertung WerteKonkurrentAus(int32_t i, bool objekt, bool aktiv, float weg, float L0) {
  KonkurrentTyp& k = Konkurrenten[i];
  KonkurrentenWertung w;
  if (k.Startuhrzeit > 0 && objekt) {
    if (aktiv && k.ImZiel == 0) {
      k.Strecke += weg;
      const double dauer = Simulationszeit - k.Startuhrzeit;
      // Started in this very instant: no speed yet.
      w.Schnitt = dauer > 0 ? static_cast<float>(k.Strecke / 1000.0 / dauer * 3600.0) : 0.0f;
      w.Strecke = k.Strecke;
    } else {
      w.Schnitt = k.Schnitt;
      w.Strecke = k.ImZiel == 1 ? L0 : k.Strecke;
    }
  }
  w.Punkte = static_cast<float>(kx::files::pascalRound(w.Schnitt * w.Strecke / 1000.0f * k.Punktefaktor));
  if (w.Strecke == L0) w.Punkte *= 2.0f;
  return w;
}

Ergebnisdatei BerechneErgebnis() {
  const float L0 = Aufgabenlaenge;
  const float F = Einheitenfaktoren[3];
  const auto punkte = Aufgezeichnet();
  Ergebnisdatei r;
  r.Pilotenname = Pilotenname;
  r.Verein = Verein;
  r.Flugzeugname = Flugzeugname;
  r.Flugzeugkennung = Flugzeugkennung;
  r.Flugzeugklasse = Flugzeugklasse;
  r.Aufgabentyp = Aufgabentyp;
  r.Aufgabenlaenge = L0 / 1000.0f * F;
  r.Aufgabenname = Aufgabenname(Aufgabentyp);
  r.Gelandet = AmBoden == 1 && Bruch == 0;
  r.Startflugplatz = Flugplatzname(EigenerFlugplatz);
  r.Zielflugplatz = Flugplatzname(Zielflugplatz);
  r.Startpunkt = {StartpunktBreite, StartpunktLaenge};
  r.Wendepunkt1 = {Wendepunkt1Breite, Wendepunkt1Laenge};
  r.Wendepunkt2 = {Wendepunkt2Breite, Wendepunkt2Laenge};
  r.Zeiten[0] = Abflugzeit;
  r.Zeiten[1] = Wendepunkt1Zeit;
  r.Zeiten[2] = Wendepunkt2Zeit;
  r.Zeiten[3] = Zielzeit;
  r.Abflughoehe = Abflughoehe;
  r.EinheitZeit = EinheitZeit.str();
  r.EinheitStrecke = EinheitStrecke.str();
  r.EinheitFahrt = EinheitFahrt.str();
  r.Punktetext = TxtWertungspunkte.str();

  if (Aufgabentyp == 1) {
    // A free flight lasts from the first sample to the last; none recorded: 0.
    r.Flugdauer = punkte.empty() ? 0.0f : punkte.back().Uhrzeit - punkte.front().Uhrzeit;
    r.Strecke = Aufgabenlaenge * F / 1000.0f;
  } else {
    // The task time runs from the departure (none registered, no time; not the time of day) to the
    // goal, or to the touchdown of a glider that landed short of it: the time spent on the ground
    // before the run is ended does not count.
    double ende = Simulationszeit;
    if (ZielErreicht == 1) {
      ende = Zielzeit;
    } else if (AmBoden == 1 && Aufsetzzeit >= Abflugzeit) {
      ende = Aufsetzzeit;
    }
    const float E = AbflugGueltig == 1 ? static_cast<float>(ende - Abflugzeit) : 0.0f;
    const float D = GutgeschriebeneStrecke(L0);
    Aufgabenlaenge = D;
    const float V = E > 0 ? D / 1000.0f / E * 3600.0f : 0.0f;
    float P = V * D / 1000.0f * Wertungsfaktor;
    if (Ausgerollt == 1) P *= 2.0f;
    r.Flugdauer = E;
    r.Strecke = D * F / 1000.0f;
    r.Schnitt = V * F;
    r.Punkte = P;
    // The orientation flight's departure altitude is the first sample's; without one, the current.
    if (Aufgabentyp == 5) r.Abflughoehe = punkte.empty() ? -FlugzeugZ : punkte.front().Flughoehe;
  }

  if (Aufgabentyp >= 2 && Aufgabentyp <= 4) {
    const int32_t n = std::clamp(AnzahlKonkurrenten, 0, kMaxKonkurrenten);
    for (int32_t i = 0; i < n; ++i) {
      // The competitors' traffic objects are the last n of the traffic table.
      const int32_t objekt = AnzahlVerkehrsobjekte - AnzahlKonkurrenten + i;
      const bool imTabelle = objekt >= 0 && objekt < AnzahlVerkehrsobjekte;
      bool aktiv = false;
      float weg = 0;
      if (imTabelle) {
        // Under way, the stretch since the route point last passed counts, as at a landing out
        // (not the distance still ahead, which it has not flown).
        const VerkehrsobjektTyp& o = Verkehrsobjekte[objekt];
        const int32_t vorher = o.Routenpunkt > 0 ? o.Routenpunkt - 1 : std::max(o.AnzahlRoutenpunkte - 1, 0);
        const RoutenpunktTyp& P = o.Route[std::clamp(vorher, 0, kRoutenpunkteMax - 1)];
        aktiv = o.Aktiv == 1;
        weg = Entfernung2D(o.X, o.Y, P.X, P.Y);
      }
      const KonkurrentenWertung w = WerteKonkurrentAus(i, imTabelle, aktiv, weg, L0);
      const KonkurrentTyp& k = Konkurrenten[i];
      r.Konkurrenten.push_back({i, k.Konkurrentenname, w.Strecke * F / 1000.0f, w.Schnitt * F, w.Punkte,
                                k.Typname,
                                k.Feldlandung == 1 ? TxtAussenlandungListe.str()
                                : k.ImZiel == 1    ? TxtImZiel.str()
                                                   : TxtNochUnterwegs.str()});
    }
  }

  r.Zufallsstartwert = Zufallsstartwert;
  r.MitMotor = Motorwert > 0;
  r.Motorlaufzeit = Motorlaufzeit;
  return r;
}

bool SchreibeErgebnisDatei(std::vector<kx::files::GroupFile>& gruppe, std::string& fehler) {
  const auto pfad = kx::files::resolve(Datenpfade.Ergebnisdatei);
  std::string bytes = kx::flightfiles::formatResultFile(ErgebnisMitDatum());
  if (bytes.empty()) {
    fehler = "the result file " + pfad.string() + " was not written: task type " + std::to_string(Aufgabentyp) +
             " has no result layout";
    return false;
  }
  gruppe.push_back({pfad, std::move(bytes)});
  return true;
}

bool SchreibeFlugdateien(std::string& fehler) {
  // The track's summary first: the result credits the distance flown into Aufgabenlaenge.
  std::vector<kx::files::GroupFile> gruppe;
  SchreibeFlugwegDatei(gruppe);
  if (!SchreibeErgebnisDatei(gruppe, fehler)) return false;
  std::string grund;
  if (kx::files::writeFileGroup(kx::files::resolve(Basisverzeichnis + "Daten") / kFlugdateienJournal, gruppe,
                                &grund)) {
    return true;
  }
  fehler = "the track and result files were not written: " + grund;
  return false;
}

void SetzeFlugschreiberZurueck() {
  for (FlugwegpunktTyp& p : Flugweg) p = FlugwegpunktTyp{};
  FlugwegAnzahl = 0;
  NaechsterFlugwegFrame = 0;
  Laufzeitbeginn = 0;
}
