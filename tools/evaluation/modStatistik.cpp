/*
 * Builds the figures and page texts of the statistics views from the flight that modAuswertung
 * holds, so a flight must be loaded and evaluated before any call. Distances, climbs and speeds
 * come from the records, the sections and the task point times, and each text is put together from
 * 19-character labels and 10-character fields. AbschnittAnfang and AbschnittEnde are shared state:
 * GeschwOhneWind and ReisegeschwindigkeitVM read them rather than taking arguments, so a caller
 * sets them to the stretch first. SchenkelTexte does this for each leg and then restores the
 * user's marked stretch. SektionsText keeps its last text to show again for a section of no
 * duration.
 */
#include "modStatistik.h"

#include <algorithm>
#include <cmath>

#include "modAuswertung.h"
#include "NumberFormat.h"

namespace kx::tallyview {

namespace {

constexpr double kPi = 3.14159;
constexpr const char* kZeile = "\r\n";

// The last text SektionsText built. It is returned again for a section of no duration and cleared
// by ResetStatistik.
std::string letzterSektionsText;

// A zero divisor gives NaN, which Zahl and Einheit show as "-".
double teile(double a, double b) { return b != 0 ? a / b : NAN; }

double zeit(int r) { return Flugwegdaten[r].Zeit; }

// The share is shown in percent, so 0.05 gives "5.00 %" with the user's separator. A NaN share
// gives "-" without the sign.
std::string Prozent(double anteil) { return Zahl(anteil * 100, 2) + (std::isfinite(anteil) ? " %" : ""); }
std::string Einheit(double value, int decimals, const char* unit) {
  return std::isfinite(value) ? Zahl(value, decimals) + unit : "-";
}

// Extra path: the path flown over the distance made good, less one.
double Umweg(int p, int q, double gutgemacht) { return teile(GeflogeneStrecke(p, q), gutgemacht) - 1; }

// The three lines of a stretch: duration and energy, speeds, climb and cross-country speed.
std::string Abschnittszeilen(int p, int q, double d) {
  const double dauer = zeit(q) - zeit(p);
  // The speed made good in km/h, so 50 km in 3600 s gives 50. A stretch of no duration gives 0
  // here, where AbschnittDaten shows "-".
  const double VRmWi = dauer != 0 ? d / dauer * 3600 : 0;
  // This reads AbschnittAnfang/AbschnittEnde, not p and q, so the caller must have set those to p
  // and q.
  const double VRoWi = GeschwOhneWind();
  const double mSt = KreisSteigen(p, q);
  std::string t;
  t += "Zeit/dHoehe:       " + Feld(ZeitAlsText(dauer)) + Feld(Einheit(Energiehoehe(q) - Energiehoehe(p), 0, " m")) + kZeile;
  t += "VRmWi/VRoWi:       " + Feld(Einheit(VRmWi, 0, " km/h")) + Feld(Einheit(VRoWi, 0, " km/h")) + kZeile;
  t += "mSt/VM:            " + Feld(Einheit(mSt, 2, " m/s")) +
       Feld(Einheit(ReisegeschwindigkeitVM(VRoWi, VRmWi, mSt), 0, " km/h")) + kZeile;
  return t;
}

}  // namespace

int AbschnittAnfang = 0, AbschnittEnde = 0;

void ResetStatistik() {
  letzterSektionsText.clear();
  AbschnittAnfang = AbschnittEnde = 0;
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "12 °" is 5 bytes but
// 4 characters, so it gets 6 spaces.
std::string Feld(const std::string& text) {
  // Width in characters, not bytes: "°" and umlauts are two bytes in UTF-8.
  size_t zeichen = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++zeichen;
  return zeichen >= 10 ? text : std::string(10 - zeichen, ' ') + text;
}

// Walks the sections from the one holding p. A circling part counts as a single chord from its
// first record to its end or q. A gliding part sums the record-to-record distances. Example: glide
// 1..10 and circling from 10, with p=5 and q=15, gives steps 5..10 plus the chord 10..15.
double GeflogeneStrecke(int p, int q) {
  if (q <= p) return 0;
  const auto abstand = [](int a, int b) {
    return StreckeUndKurs(Flugwegdaten[a].Breite, Flugwegdaten[a].Laenge, Flugwegdaten[b].Breite,
                          Flugwegdaten[b].Laenge).Strecke;
  };
  double summe = 0;
  int position = p;
  for (int s = SektionVonPunkt(p); s < S(); ++s) {
    const int ende = std::min(Sektionen[s + 1].Anfang, q);
    if (ende > position) {
      if (Sektionen[s].Art == 0) {
        summe += abstand(position, ende);
      } else {
        for (int r = position; r < ende; ++r) summe += abstand(r, r + 1);
      }
      position = ende;
    }
    // Stops once q is reached, so later sections are not visited.
    if (ende == q) break;
  }
  return summe;
}

// Only circling time counts. Energy height gained and time are summed over the circling parts
// inside p..q, with the first and last section cut at p and q. The result is 0 without circling
// time.
double KreisSteigen(int p, int q) {
  if (q < p) std::swap(p, q);
  const int a = SektionVonPunkt(p), b = SektionVonPunkt(q);
  double G = 0, T = 0;
  const auto teil = [&](int von, int bis) {
    G += Energiehoehe(bis) - Energiehoehe(von);
    T += zeit(bis) - zeit(von);
  };
  // The closing entry starts at N + 1, so the end of a section is capped at the last record.
  const auto ende = [](int s) { return std::min(Sektionen[s + 1].Anfang, N()); };
  if (a == b) {
    if (Sektionen[a].Art == 0) teil(p, q);
  } else {
    if (Sektionen[a].Art == 0) teil(p, ende(a));
    if (Sektionen[b].Art == 0) teil(Sektionen[b].Anfang, q);
    for (int s = a + 1; s < b; ++s)
      if (Sektionen[s].Art == 0) teil(Sektionen[s].Anfang, ende(s));
  }
  return T != 0 ? G / T : 0;
}

// The airspeed that, with the wind blowing toward Windwinkel, gives ground speed g on course c, by
// the law of cosines. Example: a 5 m/s wind along the course with g = 20 gives 15.
double Eigengeschwindigkeit(double g, double c) {
  const double beta = (Windwinkel - c) * kPi / 180;
  const double w = Windgeschwindigkeit;
  return std::sqrt(std::pow(w * std::sin(beta), 2) + std::pow(g - w * std::cos(beta), 2));
}

// The stretch is split at the task point times into legs. Each leg's airspeed comes from its
// ground speed along the task and its course. The result is the total distance over the total time
// in the air, in km/h.
double GeschwOhneWind() {
  const int p = AbschnittAnfang, q = AbschnittEnde;
  // The highest leg whose starting point was passed by the record's time, or 1 when none was.
  const auto letzterSchenkel = [](int r) {
    int leg = 1;
    for (int k = 1; k <= Punktzahl - 1; ++k)
      if (Punktzeiten[k] != 0 && Punktzeiten[k] <= zeit(r)) leg = k;
    return leg;
  };
  const int a = letzterSchenkel(p), e = letzterSchenkel(q);
  double strecken = 0, zeiten = 0;
  for (int k = a; k <= e; ++k) {
    const int von = k == a ? p : PunktZurZeit(Punktzeiten[k]);
    const int bis = k == e ? q : PunktZurZeit(Punktzeiten[k + 1]);
    const double dauer = zeit(bis) - zeit(von);
    // A leg part of no duration adds nothing and would divide by zero.
    if (dauer == 0) continue;
    const double d = StreckeEntlangAufgabe(bis) - StreckeEntlangAufgabe(von);
    // The course of leg k is stored with its end point, k + 1.
    const double luft = Eigengeschwindigkeit(d * 1000 / dauer, Aufgabenorte[k + 1][kKurs]);
    strecken += d;
    // d km at luft m/s takes d * 1000 / luft seconds.
    zeiten += teile(d * 1000, luft);
  }
  return teile(strecken * 3600, zeiten);
}

double ReisegeschwindigkeitVM(double VRoWi, double VRmWi, double mSt) {
  const int p = AbschnittAnfang, q = AbschnittEnde;
  // Energy slope along the task (negative in a descending glide) times the speed made good: the
  // stretch's mean energy change rate in m/s.
  const double s = teile(Energiehoehe(q) - Energiehoehe(p),
                         (StreckeEntlangAufgabe(q) - StreckeEntlangAufgabe(p)) * 1000);
  return Reisegeschwindigkeit(VRoWi, mSt, (VRmWi / 3.6) * s);
}

// The stretch's time t is corrected by the time circling at c takes to climb back what the
// stretch lost, or saves for what it gained: t' = t - dE/c with dE = e t, so
// VM = v t / t' = v c / (c - e). Without climb (c <= 0) there is nothing to correct with: 0.
// The correction means something only while it leaves a speed the glider can fly. When the
// stretch gained as much height as the circling would give in its time (c - e <= 0, no time
// left), or the corrected speed falls outside 0 .. the never-exceed speed (t' near zero, or a
// stretch that lost ground on the task), the gained height carries the figure and none is shown.
double Reisegeschwindigkeit(double v, double c, double e) {
  if (c <= 0) return 0;
  const double nenner = c - e;
  if (!(nenner > 0)) return NAN;
  // Example: v = 100 km/h, c = 2 m/s and e = -1 m/s give 100 * 2 / 3, about 67 km/h.
  const double vm = v * c / nenner;
  return vm >= 0 && vm <= neverExceedSpeed ? vm : NAN;
}

// Goes back to the first record more than `sekunden` older than r and divides the energy height
// change by that time. It returns 0 when the flight is not yet that old.
double MittleresSteigen(int r, double sekunden) {
  for (int n = r - 1; n >= 1; --n) {
    const double dt = zeit(r) - zeit(n);
    if (dt > sekunden) return (Energiehoehe(r) - Energiehoehe(n)) / dt;
  }
  return 0;
}

std::string AllgemeinText() {
  std::string kopf = Aufgabentext + ":";
  kopf = files::padRight(kopf, 19);
  std::string t = kopf + Feld(Zahl(Aufgabenorte[1][kStrecke], 1) + " km") + kZeile;
  t += "Wind/Richt./Therm.:" + Kopfdaten.Windtext + "/" + Kopfdaten.Thermiktext + kZeile;
  t += "Datum:             " + Feld(Kopfdaten.Datum) + kZeile;
  t += "Pilot:             " + Kopfdaten.Pilot + kZeile;
  t += "Verein:            " + Kopfdaten.Verein + kZeile;
  t += "Flugzeug/Kennung:  " + files::padRight(Kopfdaten.Flugzeug, 10) + files::padRight(Kopfdaten.Kennung, 10) + kZeile;
  t += kZeile;
  return t + SchenkelTexte();
}

// The marked stretch is saved and then restored, because each leg and the total overwrite it for
// GeschwOhneWind and ReisegeschwindigkeitVM.
std::string SchenkelTexte() {
  const int altAnfang = AbschnittAnfang, altEnde = AbschnittEnde;
  std::string t;
  // After an outlanding, legs are listed only up to the outlanding leg.
  const int schenkel = Aussenlandeschenkel ? Aussenlandeschenkel : Punktzahl - 1;
  for (int i = 1; i <= schenkel; ++i) {
    const bool aussen = i == Aussenlandeschenkel;
    const int p = PunktZurZeit(Punktzeiten[i]);
    const int q = aussen ? N() : PunktZurZeit(Punktzeiten[i + 1]);
    const double laenge = Aufgabenorte[i + 1][kStrecke];
    // For the outlanding leg, the distance is what was made good along the task up to the last
    // record. Every other leg uses its full length.
    const double d = aussen ? StreckeEntlangAufgabe(q) - StreckeEntlangAufgabe(p) : laenge;
    AbschnittAnfang = p;
    AbschnittEnde = q;
    t += std::to_string(i) + ".Schenkel (" + Feld(Zahl(laenge, 0) + " km");
    if (aussen) t += ", Auss.Ldg nach " + Feld(Zahl(d, 0) + " km") + ")";
    else t += ", Umweg: " + Feld(Prozent(Umweg(p, q, d))) + ")";
    t += kZeile + Abschnittszeilen(p, q, d);
  }
  const int p = 1, q = N();
  const double d = StreckeEntlangAufgabe(q) - StreckeEntlangAufgabe(p);
  AbschnittAnfang = p;
  AbschnittEnde = q;
  t += "Gesamt (" + Feld(Zahl(d, 0) + " km") + ", Umweg: " + Feld(Prozent(Umweg(p, q, d))) + ")" + kZeile;
  t += Abschnittszeilen(p, q, d) + kZeile;
  AbschnittAnfang = altAnfang;
  AbschnittEnde = altEnde;
  return t;
}

std::string PunktText(int r) {
  const Datensatz& d = Flugwegdaten[r];
  std::string t = std::string("Flugdaten:") + kZeile + kZeile;
  t += "Zeit/Flugzeit:     " + Feld(ZeitAlsText(d.Zeit)) + Feld(ZeitAlsText(d.Zeit - zeit(1))) + kZeile;
  t += "Hoehe NN/Hoehe GND:" + Feld(Zahl(d.Hoehe, 0) + " m") + Feld(Zahl(d.Hoehe - d.Gelaende, 0) + " m") + kZeile;
  t += "Geschw./QN:        " + Feld(Zahl(d.Fahrt * 3.6, 0) + " km/h") + Feld(Zahl(d.Querlage, 0) + " °") + kZeile;
  t += "StAbs/StLuft:      " + Feld(Zahl(d.Vario, 2) + " m/s") + Feld(Zahl(d.Luft, 2) + " m/s") + kZeile;
  t += "St(Mittel 60 sek) :" + Feld(Zahl(MittleresSteigen(r, 60), 2) + " m/s") + kZeile;
  if (std::fabs(d.Querlage) >= 20) {
    // The steady-turn radius is v² / (g tan bank). Example: 25 m/s at 45° gives about 64 m. A
    // negative bank gives a negative radius, hence the fabs.
    const double radius = d.Fahrt * d.Fahrt / 9.81 / std::tan(d.Querlage * kPi / 180);
    t += "Radius(stationär): " + Feld(Zahl(std::fabs(std::nearbyint(radius)), 0) + " m") + kZeile;
  }
  t += kZeile;
  int k = 1;
  // StreckeImSchenkel sets k to the leg of r. The lengths of the legs before it are stored at
  // points 2..k.
  const double imSchenkel = StreckeImSchenkel(r, &k);
  double vorher = 0;
  for (int i = 2; i <= k; ++i) vorher += Aufgabenorte[i][kStrecke];
  const double gesamt = vorher + imSchenkel;
  t += std::to_string(k) + ".Schenkel/Ges:    " + Feld(Zahl(imSchenkel, 1) + " km") + Feld(Zahl(gesamt, 1) + " km") + kZeile;
  // The same time at both ends counts as one second.
  const auto dauer = [&](double seit) { return d.Zeit == seit ? 1.0 : d.Zeit - seit; };
  t += "v" + std::to_string(k) + "/vGes:           " + Feld(Zahl(imSchenkel / dauer(Punktzeiten[k]) * 3600, 0) + " km/h") +
       Feld(Zahl(gesamt / dauer(Punktzeiten[1]) * 3600, 0) + " km/h") + kZeile;
  t += kZeile;
  return t + SektionsText(SektionVonPunkt(r));
}

std::string SektionsText(int k) {
  const SektionsWerte w = SektionsDaten(k);
  // A section of no duration would divide by zero, so the previous text stays on the page.
  if (w.Dauer == 0) return letzterSektionsText;
  const bool gleiten = Sektionen[k].Art == 1;
  std::string t = std::string("Aktuelle Sektion ") + (gleiten ? "(Gleitflug)" : "(Kreisflug)") + kZeile;
  t += "Zeit(s)/Zeit(min): " + Feld(Zahl(w.Dauer, 0) + " s") + Feld(ZeitAlsText(w.Dauer)) + kZeile;
  t += "Strecke/Delta H:   " + Feld(Zahl(w.Strecke, 3) + " km") + Feld(Zahl(w.Energie, 0) + " m") + kZeile;
  const double VmWi = w.Strecke * 1000 / w.Dauer;
  const int L = SchenkelVonPunkt(Sektionen[k].Anfang);
  const double m = Aufgabenorte[L + 1][kWindkomponente];
  const double delta = Aufgabenorte[L + 1][kVorhalt];
  // The ground speed less the wind component along the leg, over the cosine of the leg's
  // correction angle.
  const double VoWi = teile(VmWi - m, std::cos(delta * kPi / 180));
  t += "VmWi/VoWi:         " + Feld(Einheit(VmWi * 3.6, 0, " km/h")) + Feld(Einheit(VoWi * 3.6, 0, " km/h")) + kZeile;
  if (gleiten) {
    // The glide ratio over the ground: distance in metres over energy height lost. 2 km for -50 m
    // gives 40.
    const double GZuG = teile(-w.Strecke * 1000, w.Energie);
    const double GZ = GZuG * teile(VoWi - m, VoWi);
    t += "GZuG/GZ:           " + Feld(Zahl(GZuG, 2)) + Feld(Zahl(GZ, 2)) + kZeile;
  }
  const double mSt = w.Energie / w.Dauer;
  double c = 0;
  // For a glide, c is the climb of the nearest earlier circling section with duration. Circling
  // sections, and a glide with none before it, show only mSt.
  if (gleiten)
    for (int s = k - 1; s >= 1; --s) {
      if (Sektionen[s].Art != 0) continue;
      const SektionsWerte kreis = SektionsDaten(s);
      if (kreis.Dauer > 0) {
        c = kreis.Energie / kreis.Dauer;
        break;
      }
    }
  if (c != 0) {
    const double VM = Reisegeschwindigkeit(VoWi * 3.6, c, mSt);
    std::string cText = Zahl(c, 2);
    // The climb is padded to 5 characters so that "mSt/VM(" + 5 + "):     " keeps the 19-character
    // label.
    if (cText.size() < 5) cText.insert(0, 5 - cText.size(), ' ');
    t += "mSt/VM(" + cText + "):     " + Feld(Zahl(mSt, 2) + " m/s") + Feld(Einheit(VM, 0, " km/h")) + kZeile;
  } else {
    t += "mSt:               " + Feld(Zahl(mSt, 2) + " m/s") + kZeile;
  }
  letzterSektionsText = t;
  return t;
}

std::string AbschnittTabelle(int p, int q) {
  // With q = 0 only the start column is filled.
  const auto spalten = [&](auto wert) { return Feld(wert(p)) + (q != 0 ? Feld(wert(q)) : std::string()) + kZeile; };
  std::string t = std::string(19, ' ') + "  Anfang     Ende" + kZeile;
  t += "Zeit:              " + spalten([](int r) { return ZeitAlsText(zeit(r)); });
  t += "Flugzeit:          " + spalten([](int r) { return ZeitAlsText(zeit(r) - zeit(1)); });
  t += "Strecke:           " + spalten([](int r) { return Zahl(StreckeEntlangAufgabe(r), 2) + " km"; });
  t += "Hoehe (NN):        " + spalten([](int r) { return Zahl(Flugwegdaten[r].Hoehe, 0) + " m"; });
  t += "Geschwindigkeit:   " + spalten([](int r) { return Zahl(Flugwegdaten[r].Fahrt * 3.6, 0) + " km/h"; });
  return t;
}

std::string AbschnittDaten() {
  const int p = AbschnittAnfang, q = AbschnittEnde;
  const double d = StreckeEntlangAufgabe(q) - StreckeEntlangAufgabe(p);
  const double dauer = zeit(q) - zeit(p);
  // A stretch of no duration has no speeds.
  const double VRmWi = teile(d * 3600, dauer);
  const double VRoWi = GeschwOhneWind();
  const double mSt = KreisSteigen(p, q);
  std::string t = std::string(kZeile) + "Abschnitt-Daten" + kZeile;
  t += "Strecke/dHoehe:    " + Feld(Zahl(d, 3) + " km") + Feld(Zahl(Energiehoehe(q) - Energiehoehe(p), 0) + " m") + kZeile;
  t += "VRmWi/VRoWi:       " + Feld(Einheit(VRmWi, 0, " km/h")) + Feld(Einheit(VRoWi, 0, " km/h")) + kZeile;
  t += "mSt/VM:            " + Feld(Einheit(mSt, 2, " m/s")) +
       Feld(Einheit(ReisegeschwindigkeitVM(VRoWi, VRmWi, mSt), 0, " km/h")) + kZeile;
  // Umweg also shows "-" when nothing was made good along the task.
  t += "Umweg:             " + Feld(Prozent(Umweg(p, q, d))) + kZeile;
  return t;
}

}  // namespace kx::tallyview
