// FliegeKonkurrent: the free flight of a computer-flown competitor (and of traffic on the same
// route modes) from one route point to the next. One call is one motion sub-step.
#include <algorithm>
#include <cmath>
#include <string>

#include "Aufwind.h"
#include "Cockpit.h"
#include "Flugaufgaben.h"
#include "Flugverkehr.h"
#include "Konkurrenten.h"
#include "Landschafttools.h"
#include "NumberFormat.h"
#include "SoundU.h"
#include "Strings.h"
#include "Variablen.h"
#include "Win_Verwaltung_Einstellungen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen.h"
#include "moveobjekte.h"

namespace {

constexpr float kGrad = 57.3f;
constexpr float kViertelkreis = 1.5706806f;
constexpr int32_t kBlipSlot = 6;
constexpr size_t kMeldungMax = 53;

float peilung(float x1, float y1, float x2, float y2) { return Peilung(x1, y1, x2, y2) / kGrad; }

void meldung(int32_t zeile, const std::string& text) {
  if (KumpelInfo == 1) ZeigeMeldung(zeile, 0, 0, 1, text);
}

void blip() {
  if (KumpelInfo == 1) SpieleSound("blip.wav", kBlipSlot, 1, 50, 50, -1);
}

std::string gekuerzt(std::string text) {
  if (text.size() > kMeldungMax) text.resize(kMeldungMax);
  return text;
}

std::string schnittText(float schnitt) {
  return std::string(std::string_view(TxtDurchschnitt)) + " " +
         kx::files::formatReal(schnitt * Einheitenfaktoren[3], 7, 2) + " " +
         std::string(std::string_view(EinheitFahrt));
}

// Average speed in km/h over `strecke` m since the start. Start and arrival in one step count as
// one frame's time, so the figure stays finite.
float schnitt(float strecke, float zeit) { return (strecke / 1000) / std::max(zeit, 1 / Framerate) * 3600; }

struct Schritt {
  float v = 0, w = 0;  // speed and polar sink chosen for this step (m/s)
};

// Speed rule: towards vt at 1.5 m/s per second; the speed is exchanged for height, 3 m per m/s.
Schritt fahrtRegel(VerkehrsobjektTyp& o, float vt) {
  const float schritt = 1.5f / Framerate;
  const float* a = o.Polarkoeffizienten;
  Schritt s;
  if (std::fabs(o.Fahrt - vt) > schritt) {
    s.v = o.Fahrt > vt ? o.Fahrt - schritt : o.Fahrt + schritt;
    o.Z += 3 * (s.v - o.Fahrt);
  } else {
    s.v = vt;
  }
  s.w = a[0] * s.v * s.v + a[1] * s.v + a[2];
  return s;
}

}  // namespace

float KonkurrentKreisradius(float thermikradius, char art, float v, int32_t koennen, int32_t k) {
  float rc = 0.7f * thermikradius;
  if (art == 'b') rc /= 2;
  return rc * v / 25 + 20 - 2 * static_cast<float>(koennen) + static_cast<float>(k);
}

float KonkurrentKurve(float& querneigung, float kurs, float ziel, float v, float maxQuerneigung) {
  const float D = WinkelDifferenz(kurs, ziel);
  float Q = querneigung;
  if (std::fabs(D) > 0.00034904f) {
    const float rate = 0.5235602f / Framerate;
    if (D > Q) {
      Q = std::min({D, Q + rate, maxQuerneigung});
    } else if (D < Q) {
      Q = std::max({D, Q - rate, -maxQuerneigung});
    }
  }
  float r = 10000000.0f;
  if (std::fabs(Q) > 0.01f) {
    r = v * v / (std::tan(Q) * 9.81f / 0.7f);
  } else {
    Q /= 2;
  }
  querneigung = Q;
  // Standing still the heading holds (the radius would be 0).
  if (!(v > 0) || r == 0) return kurs;
  return kurs + (v / Framerate) / r;
}

void FliegeKonkurrent(int32_t k, int32_t p) {
  VerkehrsobjektTyp& o = Verkehrsobjekte[k];
  // A competitor that has landed out stays where it stands and is credited once.
  if (o.Aktiv != 1) return;
  RoutenpunktTyp& P = o.Route[p];
  const int32_t pv = p > 0 ? p - 1 : o.AnzahlRoutenpunkte - 1;
  RoutenpunktTyp& Pv = o.Route[pv];
  const bool konkurrent = IstKonkurrent(k);
  const int32_t c = Konkurrentennummer(k);
  const float fps = Framerate;
  const float ws = Windstaerke, wd = Windrichtung;
  const float staerke = static_cast<float>(Thermikstaerke);
  const float V1 = o.Polarpunkte[0][0];
  const float V2 = o.Polarpunkte[1][0], S2 = o.Polarpunkte[1][1];

  // 1. Arrival radius and course to the point.
  float R = 0;
  if (o.AbstandZiel < 500) R = o.Fahrt > 10 ? o.Fahrt * 10 / fps : o.Fahrt * 30 / fps;
  const float phi = peilung(o.X, o.Y, P.X, P.Y);

  // 2. Final glide: with more than 10 m to spare the point becomes a polar glide (Modus 0).
  if (P.Modus == 666 && P.Erreicht == 0) {
    const float V3 = o.Polarpunkte[2][0], S3 = o.Polarpunkte[2][1];
    const float ex = P.X + V3 * std::sin(phi) - ws * std::sin(wd);
    const float ey = P.Y - V3 * std::cos(phi) - ws * std::cos(wd);
    const float reserve = P.Grundabstand - o.Z - Entfernung2D(o.X, o.Y, ex, ey) * S3 / V3;
    if (reserve > 10) {
      o.Thermik = kKeineThermik;
      P.Erreicht = 1;
      P.Modus = modus::kFliegen;
      Pv.X = o.X;
      Pv.Y = o.Y;
      Pv.Z = o.Z;
      o.AbstandZiel = Entfernung2D(o.X, o.Y, P.X, P.Y);
      return;
    }
  }

  // 3. Search or thermal mode.
  const float G = GelaendeHoehe(o.X, o.Y);
  const float h = o.Z - G;
  float L = 0;
  const float nahAmPunkt = 1000 + 200 * staerke;
  const bool suchen = (P.Modus < 666 && h > o.Grundabstand && o.Thermik == kKeineThermik && o.AbstandZiel > nahAmPunkt) ||
                      (P.Modus == 666 && o.Thermik == kKeineThermik && o.Z > o.Grundabstand);
  Schritt s;
  float t = phi;
  if (suchen && Bildzaehler % 45 == 0) {
    // 4. Search frame: a thermal along the course at the speed to fly, else at best glide.
    const float zeit = (Wolkenbasis - G / 2) + o.Z / (3 * staerke);
    if (o.Sollfahrtflug == 1) {
      BerechneKonkurrentSollfahrt(k, p);
      const float V3 = o.Polarpunkte[2][0], S3 = o.Polarpunkte[2][1];
      const float ax = o.X + zeit * (V3 * std::sin(phi) + ws * std::sin(wd));
      const float ay = o.Y + zeit * (-V3 * std::cos(phi) + ws * std::cos(wd));
      const float b1 = peilung(o.X, o.Y, ax, ay);
      const float e1 = -(h + 50) * V3 / S3 / 2;
      o.Thermik = WaehleThermik(o.Koennen, o.X, o.Y, o.Z, b1, e1, V3, S3);
      o.Thermikflug = 1;
    }
    if (o.Thermik == kKeineThermik) {
      const float ax = o.X + zeit * (V2 * std::sin(phi) + ws * std::sin(wd));
      const float ay = o.Y + zeit * (-V2 * std::cos(phi) + ws * std::cos(wd));
      const float b2 = peilung(o.X, o.Y, ax, ay);
      const float e2 = -(h + 50) * o.Gleitzahl / 2;
      o.Thermik = WaehleThermik(o.Koennen, o.X, o.Y, o.Z, b2, e2, V2, S2);
      o.Thermikflug = 0;
      t = b2;
    }
    // A thermal found: this step already turns towards it.
    if (o.Thermik != kKeineThermik) t = peilung(o.X, o.Y, Thermiken[o.Thermik].X, Thermiken[o.Thermik].Y);
    s.v = o.Fahrt;
    s.w = o.Steigen;
  } else if (suchen) {
    // 5. Between search frames: on course at best glide.
    t = phi;
    o.Thermikflug = 0;
    s = fahrtRegel(o, V2);
  } else {
    // 6. Thermal mode.
    L = ThermikSteigen(o.Sichtthermik, o.X, o.Y, o.Z, h);
    if (L > 0) L *= (3 * static_cast<float>(o.Koennen) - 30) / 100 + 1;
    if (o.Thermik == kKeineThermik) {
      s = fahrtRegel(o, o.Thermikflug == 1 ? o.Polarpunkte[2][0] : V2);
      t = phi;
    } else {
      const float r1 = ThermikRadius(o.Thermik, o.Z);
      const float dT = Entfernung2D(o.X, o.Y, Thermiken[o.Thermik].X, Thermiken[o.Thermik].Y);
      // A strong thermal in sight takes over; r1 and dT stay those of the old one for this step.
      if (L > staerke / 2 && o.Sichtthermik != o.Thermik) o.Thermik = o.Sichtthermik;
      const ThermikTyp& T = Thermiken[o.Thermik];
      const bool drin = o.Sichtthermik == o.Thermik && 2 * r1 > dT;
      s = fahrtRegel(o, drin ? V1 : (o.Thermikflug == 1 ? o.Polarpunkte[2][0] : V2));
      if (konkurrent && p != 1 && o.AbstandZiel <= nahAmPunkt) {
        t = phi;
      } else if (!drin) {
        t = peilung(o.X, o.Y, T.X, T.Y);
      } else {
        // Circling: aim at the point abeam the centre on the circle of this competitor.
        const float a = peilung(o.X, o.Y, T.X, T.Y);
        const float d = T.Drehsinn > 0 ? -kViertelkreis : kViertelkreis;
        const float rk = KonkurrentKreisradius(ThermikRadius(o.Thermik, o.Z), T.Art, s.v, o.Koennen, k);
        t = peilung(o.X, o.Y, T.X + rk * std::sin(a + d), T.Y - rk * std::cos(a + d));

        // Re-evaluation while circling a poor climb: join a competitor climbing clearly better
        // nearby and not behind, or pick a new thermal.
        if (dT < r1 && p > 1 && o.Z > -0.7f * Wolkenbasis && o.Fahrt < V1 + 1 && Bildzaehler % (k + 100) == 0) {
          const float steigen = -s.w / std::cos(o.Querneigung) + L / 1.1f;
          const float umkreis = 700 * static_cast<float>(o.Koennen);
          bool genommen = false;
          for (int32_t j = AnzahlVerkehrsobjekte - AnzahlKonkurrenten; j < AnzahlVerkehrsobjekte; ++j) {
            const VerkehrsobjektTyp& andere = Verkehrsobjekte[j];
            if (j == k || andere.Thermik == kKeineThermik) continue;
            if (!(steigen + 1 < -andere.Steigrate)) continue;
            if (!(std::fabs(andere.X - o.X) < umkreis && std::fabs(andere.Y - o.Y) < umkreis)) continue;
            const ThermikTyp& A = Thermiken[andere.Thermik];
            if (std::fabs(WinkelDifferenz(phi, peilung(o.X, o.Y, A.X, A.Y))) < 1.4f) {
              o.Thermik = andere.Thermik;
              genommen = true;
            }
          }
          if (!genommen && steigen < staerke / 3.33f) {
            const int32_t neu = WaehleThermik(o.Koennen, o.X, o.Y, o.Z, phi, 5000, o.Polarpunkte[2][0],
                                              o.Polarpunkte[2][1]);
            if (neu != kKeineThermik) o.Thermik = neu;
          }
        }
      }
    }
  }

  // 7. Turn, 8. store and move.
  const float K = KonkurrentKurve(o.Querneigung, o.Kurs, t, s.v, o.MaxQuerneigung);
  o.Fahrt = s.v;
  o.Steigen = s.w;
  o.Steigrate = s.w / std::cos(o.Querneigung) - L / 1.1f;
  o.Kurs = K;
  const BereichTyp& b = Landschaftsgrenzen;
  o.X = std::clamp(o.X + WindversatzX + std::sin(K) * s.v / fps, b.xmin + 1, b.xmax - 1);
  o.Y = std::clamp(o.Y + WindversatzY - std::cos(K) * s.v / fps, b.ymin + 1, b.ymax - 1);
  o.Z += o.Steigrate / fps;
  o.Nickwinkel = (140 - 4 * o.Fahrt) / 573;

  // 9. Leaving a thermal that weakened, near its top or below its lower end.
  const float G2 = GelaendeHoehe(o.X, o.Y);
  if (o.Thermik != kKeineThermik && Thermiken[o.Thermik].Schwach == 1) o.Thermik = kKeineThermik;
  if (o.Thermik != kKeineThermik && o.Thermik == o.Sichtthermik) {
    const ThermikTyp& T = Thermiken[o.Thermik];
    if (o.Z < T.Obergrenze + 10 * staerke || o.Z > T.Untergrenze) {
      o.Thermik = kKeineThermik;
      if (konkurrent && o.Sollfahrtflug == 1) BerechneKonkurrentSollfahrt(k, p);
    }
  }

  // 10. Too low: lifted back before the start, landing out under way.
  if (o.Z - G2 > -100) {
    if (!konkurrent) {
      o.Z = G2 - 800;
    } else if (p == 1) {
      o.Z = G2 - 500;
      meldung(4, gekuerzt(std::string(std::string_view(TxtRestartVon)) + Konkurrenten[c].Konkurrentenname));
    } else {
      KonkurrentTyp& kon = Konkurrenten[c];
      o.Aktiv = 0;
      kon.Strecke += Entfernung2D(o.X, o.Y, Pv.X, Pv.Y);
      const float te = static_cast<float>(Simulationszeit) - kon.Startuhrzeit;
      kon.Schnitt = schnitt(kon.Strecke, te);
      kon.Feldlandung = 1;
      meldung(1, kon.Konkurrentenname);
      meldung(2, std::string(std::string_view(TxtAussenlandungMeldung)));
      meldung(3, std::string(std::string_view(TxtFlugzeitMin)) + SekundenZuZeittext(te));
      blip();
      meldung(4, schnittText(kon.Schnitt));
      o.Nickwinkel = 0.0698f;
      o.Querneigung = 0.1396f;
      o.Z = G2 + o.Hoehenversatz;
      // Landed: no arrival and no further update in this step.
      return;
    }
  }

  // 11. Arrival at the point, or passing it without coming near.
  float n = Entfernung2D(o.X, o.Y, P.X, P.Y);
  const float d = Entfernung2D(o.X, o.Y, Pv.X, Pv.Y);
  bool passiert = false;
  if (konkurrent && n < 500 && Bildzaehler % 51 == 0) {
    const RoutenpunktTyp* r = o.Route;
    if (Aufgabentyp == 3 && p == 2) {
      passiert = d > Schenkel1;
    } else if (Aufgabentyp == 4 && p == 2) {
      passiert = d > Schenkel1 && Entfernung2D(o.X, o.Y, r[3].X, r[3].Y) > Schenkel2;
    } else if (Aufgabentyp == 4 && p == 3) {
      passiert = d > Schenkel2 && Entfernung2D(o.X, o.Y, r[4].X, r[4].Y) > Schenkel3;
    }
  }
  if (n < R || passiert) {
    P.Passierzeit = static_cast<float>(Simulationszeit);
    P.Erreicht = 0;
    if (P.Modus != modus::kKonkurrent && konkurrent) {
      if (p == 1 || p == Aufgabentyp) {
        // The start; the finish when it is reached without the final glide.
        BucheKonkurrent(k, p);
      } else if (p == 2 || p == 3) {
        KonkurrentTyp& kon = Konkurrenten[c];
        kon.Strecke += d;
        kon.Schnitt = schnitt(kon.Strecke, static_cast<float>(Simulationszeit) - kon.Startuhrzeit);
        meldung(1, kon.Konkurrentenname);
        meldung(2, std::string(std::string_view(TxtHatWPNr)) + std::to_string(p - 1));
        meldung(3, std::string(std::string_view(TxtErreicht)));
        meldung(4, schnittText(kon.Schnitt));
        blip();
      }
    }
    p = p < o.AnzahlRoutenpunkte - 1 ? p + 1 : 0;
    o.Routenpunkt = static_cast<int16_t>(p);
    n = Entfernung2D(o.X, o.Y, o.Route[p].X, o.Route[p].Y);
    BerechneKonkurrentSollfahrt(k, p);
  }
  o.AbstandZiel = n;

  // 12. Slow updates, staggered by the record index.
  if (Bildzaehler % 89 == 0) o.AbstandAuge = EntfernungZumAuge3D(o.X, o.Y, o.Z);
  if (Bildzaehler % (k + 200) == 0) o.Grundabstand = std::max((G / 2 - Wolkenbasis) * 2 / 3, G - 600);
  if (Bildzaehler % (175 / std::max(Zeitfaktor, 1) + k) == 0) {
    o.Sichtthermik = NaechsteThermikImUmkreis(o.X, o.Y, o.Z, 15000);
  }
}
