/*
 * Loads, stores and computes with one aircraft's polar data. Loading checks the name, the flap
 * count in the header and the three divisors, then copies the parsed aircraft into both Geladen
 * and the base part. Storing merges three renderings of the file on disk line by line: Geladen as
 * the base, the current values, and what the file holds now. The aerodynamics chain CaAusFahrt,
 * CwAusCa, BesteKlappe, DwDv, SteigwertAusFahrt and FahrtAusSteigwert. They read Flugmasse,
 * Dichte, Bezugsflaeche, Streckung, KFaktor and the Gleitklappe flags, which PruefeGleitklappen
 * sets after each load.
 */
#include "Haupt.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "AtomicWrite.h"
#include "Dialogs.h"
#include "FileMerge.h"
#include "LockWaitNotice.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Texte.h"

namespace {

// Gravity in m/s^2, used in the lift equation of CaAusFahrt and FahrtAusCa.
constexpr double g = 9.81;

// Line 4 starts with the flap count; read it before the tables so that a count the tables have
// no room for gets its own message.
bool KlappenzahlAusKopf(const std::string& inhalt, int& n) {
  size_t pos = 0;
  // Skips four newlines; a text with fewer returns false, and the parser alone judges the file.
  for (int zeile = 0; zeile < 4; ++zeile) {
    pos = inhalt.find('\n', pos);
    if (pos == std::string::npos) return false;
    ++pos;
  }
  while (pos < inhalt.size() && (inhalt[pos] == ' ' || inhalt[pos] == '\t')) ++pos;
  // from_chars also reads a leading minus and stops at the first non-digit. No digits at all
  // returns false, which skips the count check.
  const auto [p, ec] = std::from_chars(inhalt.data() + pos, inhalt.data() + inhalt.size(), n);
  return ec == std::errc();
}

}  // namespace

bool IstACDatenName(const std::string& path) {
  if (path.size() < 10) return false;
  std::string ende = path.substr(path.size() - 10);
  for (char& c : ende) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ende == "ACDATA.TXT";
}

Kommandozeile LeseKommandozeile(const std::string& zeile) {
  Kommandozeile k;
  // Only the last comma is tried. With "D:\a,b\ACDATA.TXT, 150" the trimmed "150" parses
  // completely, so the path is "D:\a,b\ACDATA.TXT" and the ballast is 150. With
  // "D:\a,b\ACDATA.TXT" the text after the comma is no number, so the whole trimmed line is the
  // path.
  const size_t komma = zeile.rfind(',');
  if (komma != std::string::npos) {
    const std::string zahl = kx::files::trim(std::string_view(zeile).substr(komma + 1));
    int ballast = 0;
    const auto [p, ec] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), ballast);
    if (!zahl.empty() && ec == std::errc() && p == zahl.data() + zahl.size()) {
      k.Pfad = kx::files::trim(std::string_view(zeile).substr(0, komma));
      k.Ballast = ballast;
      return k;
    }
  }
  k.Pfad = kx::files::trim(zeile);
  return k;
}

bool Haupt::LadeACDaten(const std::string& pfadVorgabe) {
  std::string pfad = pfadVorgabe;
  if (pfad.empty()) {
    // Opens in the folder of the last load; cancelling returns false and keeps the old aircraft.
    kx::forms::FileDialogRequest frage;
    frage.title = tx(Text::WaehlerTitel);
    frage.filter = "ACDATA.TXT (*[Aa][Cc][Dd][Aa][Tt][Aa].[Tt][Xx][Tt])";
    frage.directory = QString::fromStdString(kx::files::resolve(DateiOrdner).string());
    pfad = kx::forms::askFileName(frage).toStdString();
    if (pfad.empty()) return false;
  }
  if (!IstACDatenName(pfad)) {
    kx::forms::showMessage(tx(Text::UngueltigeDatei) + "\n" + tx(Text::LetzteZeichen));
    return false;
  }
  std::string inhalt;
  const std::filesystem::path datei = kx::files::resolve(pfad);
  // errno is cleared so that a stale value is not reported; ENOENT stands in when readFile left it
  // at zero.
  errno = 0;
  if (!kx::files::readFile(datei, inhalt)) {
    kx::forms::showMessage(tx(Text::DateiFehler) + "\n" + QString::fromStdString(datei.string()) + "\n" +
                           QString::fromLocal8Bit(std::strerror(errno ? errno : ENOENT)));
    return false;
  }
  int n = 0;
  // Checked only when the header number was readable; the message names the bound that was
  // crossed.
  if (KlappenzahlAusKopf(inhalt, n) && (n > kMaxKlappen || n < 1)) {
    const bool gross = n > kMaxKlappen;
    kx::forms::showMessage(QString::number(n) + tx(gross ? Text::KlappenGroesser : Text::KlappenKleiner) +
                           QString::number(gross ? kMaxKlappen : 1) + tx(Text::KlappenErlaubt));
    return false;
  }
  kx::aircraft::PolarDaten neu;
  std::string fehler;
  if (!kx::aircraft::parsePolarDaten(std::move(inhalt), datei.string(), neu, fehler)) {
    kx::forms::showMessage(tx(Text::DateiFehler) + "\n" + QString::fromStdString(fehler));
    return false;
  }
  // Every speed divides by the area and the mass, every drag by the aspect ratio.
  const std::pair<double, const char*> noetig[] = {
      {neu.Bezugsflaeche, "reference area"}, {neu.Startgewicht, "Takeoff weight"}, {neu.Streckung, "Aspect ratio"}};
  for (const auto& [wert, schluessel] : noetig) {
    // The negated test also refuses NaN, not only zero and negatives.
    if (!(wert > 0)) {
      kx::forms::showMessage(tx(Text::DateiFehler) + "\n" + QString::fromStdString(datei.string()) + tx(Text::WertVor) +
                             schluessel + tx(Text::WertPositiv));
      return false;
    }
  }
  // Copied before the move: Geladen becomes the merge base that SpeichereACDaten compares against.
  Geladen = neu;
  static_cast<kx::aircraft::PolarDaten&>(*this) = std::move(neu);
  DateiPfad = pfad;
  const size_t trenner = pfad.find_last_of("\\/");
  DateiOrdner = trenner == std::string::npos ? std::string() : pfad.substr(0, trenner + 1);
  // AktiveKlappe 1 is what makes geladen() true.
  AktiveKlappe = 1;
  PruefeGleitklappen();
  return true;
}

bool Haupt::SpeichereACDaten() {
  if (!geladen()) {
    meldePiep(tx(Text::KeineDatei));
    return false;
  }
  if (!kx::forms::askYesNo("'" + QString::fromStdString(DateiPfad) + tx(Text::Ueberschreiben) +
                           "\n" + tx(Text::Speichern))) {
    return false;
  }
  FremdeWerte = false;
  const std::filesystem::path datei = kx::files::resolve(DateiPfad);
  std::string neu, eigen, fehler;
  kx::files::WriteFault fehlerArt = kx::files::WriteFault::None;
  // The lock the launcher's import holds while it writes an aircraft's data.
  std::filesystem::path gesperrt = kx::files::resolve("..\\Daten\\KSXInfo.txt").parent_path();
  std::optional<bool> eigeneVorziehen;
  // A second pass runs only after the conflict question; eigeneVorziehen is then set, so the user
  // is not asked again.
  for (;;) {
    bool frage = false;
    const bool gespeichert = kx::files::withFolderLock(
        gesperrt,
        [&] {
          std::string alt;
          errno = 0;
          if (!kx::files::readFile(datei, alt)) {
            fehler = std::strerror(errno ? errno : ENOENT);
            return false;
          }
          // Values the tool cannot read now are none it could keep: its own are written.
          kx::aircraft::PolarDaten jetzt = Geladen;
          std::string ignoriert;
          kx::aircraft::parsePolarDaten(alt, datei.string(), jetzt, ignoriert);
          std::string gelesen, fremd;
          // Each rendering rewrites the same old text: eigen with the tool's values, gelesen with
          // the base, fremd with the disk's values.
          if (!kx::aircraft::schreibePolarDaten(alt, *this, eigen, fehler) ||
              !kx::aircraft::schreibePolarDaten(alt, Geladen, gelesen, fehler) ||
              !kx::aircraft::schreibePolarDaten(alt, jetzt, fremd, fehler)) {
            return false;
          }
          const std::vector<std::string> eigeneZeilen = kx::files::splitLines(eigen);
          kx::files::ThreeWayMerge m =
              kx::files::mergeThreeWay(kx::files::splitLines(gelesen), eigeneZeilen, kx::files::splitLines(fremd));
          // Leaves the lock without writing so that the question can be asked.
          if (!m.conflicts.empty() && !eigeneVorziehen.has_value()) {
            frage = true;
            return false;
          }
          // When the user prefers their own values, each conflicting line takes the tool's line;
          // an index past its lines keeps the merged one.
          if (eigeneVorziehen.value_or(false)) {
            for (size_t i : m.conflicts) m.merged[i] = i < eigeneZeilen.size() ? eigeneZeilen[i] : m.merged[i];
          }
          neu.clear();
          for (const std::string& zeile : m.merged) neu += zeile + "\r\n";
          if (kx::files::writeFileAtomic(datei, neu, &fehler, &fehlerArt)) return true;
          gesperrt = datei.parent_path();
          return false;
        },
        &fehler, &fehlerArt);
    if (frage) {
      // Asked with the lock let go: the other programs do not wait for the user.
      eigeneVorziehen = !kx::forms::askKeepOthersChanges(QString::fromStdString(datei.string()));
      continue;
    }
    if (!gespeichert) {
      meldePiep(tx(Text::NichtGespeichert) + "\n" + kx::forms::writeFaultText(Sprache(), fehlerArt, gesperrt, fehler));
      return false;
    }
    break;
  }
  // Reading the written text over the current values yields exactly what the file now holds, the
  // next merge base.
  kx::aircraft::PolarDaten gespeichert = *this;
  std::string ignoriert;
  kx::aircraft::parsePolarDaten(neu, datei.string(), gespeichert, ignoriert);
  // True when the merge kept lines that differ from the tool's own rendering.
  FremdeWerte = neu != eigen;
  Geladen = gespeichert;
  return true;
}

void Haupt::PruefeGleitklappen() {
  // Covers every flap column up to kMaxKlappen, not only up to KlappenAnzahl; one negative CD
  // marks a column as not gliding.
  for (int k = 1; k <= kMaxKlappen; ++k) {
    Gleitklappe[k] = true;
    for (int r = 0; r < kx::aircraft::kPolarZeilen; ++r) {
      if (CaCwTabelle[r][k] < 0) Gleitklappe[k] = false;
    }
  }
}

float Haupt::CaAusFahrt(double v) const {
  const double ms = v / 3.6;
  // CL = 2 m g / (rho S v^2) with v in m/s. For m 400, rho 1.225, S 10 and 90 km/h (25 m/s) this
  // gives 7848 / 7656.25 ≈ 1.025.
  return static_cast<float>(2 * Flugmasse * g / Dichte / Bezugsflaeche / (ms * ms));
}

float Haupt::FahrtAusCa(double ca) const {
  // CL 0 would divide by zero, so it gets 500. fabs lets a negative CL give the same speed as its
  // positive.
  if (ca == 0) return 500;
  return static_cast<float>(3.6 * std::sqrt(2 * Flugmasse * g / Dichte / Bezugsflaeche / std::fabs(ca)));
}

float Haupt::CwAusCa(double ca, int k) const {
  // 1 doubles as the "no value" CD that BesteKlappe and DwDv test for.
  if (ca >= 2) return 1;
  // 9.999999999, not 10: a CL exactly on a row falls into the interval below it. Callers keep ca
  // above -1; the clamp keeps the rows inside the table all the same.
  int r = static_cast<int>(std::floor((ca + 1) * 9.999999999)) + 1;
  r = std::clamp(r, 1, kx::aircraft::kPolarZeilen - 1);
  const float x0 = static_cast<float>(CaCwTabelle[r - 1][0]);
  const float x1 = static_cast<float>(CaCwTabelle[r][0]);
  // Induced drag factor K/(π·aspect ratio), with π written as 3.14159.
  const float i = static_cast<float>(KFaktor / 3.14159 / Streckung);
  // Interpolate the profile drag (CD minus the induced part), then add the induced drag at ca.
  const float p0 = static_cast<float>(CaCwTabelle[r - 1][k] - i * x0 * x0);
  const float p1 = static_cast<float>(CaCwTabelle[r][k] - i * x1 * x1);
  const float profil = static_cast<float>(p0 + (p1 - p0) / (x1 - x0) * (ca - x0));
  return static_cast<float>(profil + i * ca * ca);
}

float Haupt::BesteKlappe(double ca, int& klappe) const {
  // Starting at 1 means a CD of 1 or more never wins, and klappe stays 0.
  float best = 1;
  klappe = 0;
  for (int k = 1; k <= KlappenAnzahl; ++k) {
    if (!Gleitklappe[k]) continue;
    const float cd = CwAusCa(ca, k);
    if (cd < best) {
      best = cd;
      klappe = k;
    }
  }
  return best;
}

double Haupt::DwDv(double v, double& w) const {
  int k = 0;
  const double ca = CaAusFahrt(v);
  const double cd = BesteKlappe(ca, k);
  if (cd == 1) return -100;
  // Sink in m/s: v/3.6 times CD/CL.
  w = v / 3.6 * cd / ca;
  // Forward difference over a 0.1 km/h step; times 3.6 turns the result from m/s per km/h into m/s
  // per m/s.
  const double v2 = v + 0.1f;
  const double ca2 = CaAusFahrt(v2);
  const double w2 = v2 / 3.6 * BesteKlappe(ca2, k) / ca2;
  return (w2 - w) / 0.1 * 3.6;
}

double Haupt::SteigwertAusFahrt(double v, double& w, double& s) const {
  s = DwDv(v, w);
  if (s == -100) return -100;
  // The tangent to the polar at v crosses the axis at climb v·s − w, both in m/s: the climb rate
  // for which v is the speed to fly.
  return v / 3.6 * s - w;
}

double Haupt::Mindestfahrt() const {
  int k = 0;
  // Scans from the last row downward and returns the speed of the first row where any gliding flap
  // has a value.
  for (int r = kx::aircraft::kPolarZeilen - 1; r >= 0; --r) {
    const double ca = CaCwTabelle[r][0];
    if (BesteKlappe(ca, k) < 1) return FahrtAusCa(ca);
  }
  return 0;
}

double Haupt::FahrtAusSteigwert(double c, double& w, double& gleitzahl, int& klappe) const {
  w = 0;
  gleitzahl = 0;
  klappe = 0;
  double v = Mindestfahrt();
  if (v <= 0) return 0;
  double ww = 0, s = 0;
  double mLo = SteigwertAusFahrt(v, ww, s);
  double besteSteigung = 100, besteFahrt = 0, besteSinken = 0;
  // Walks 10 km/h windows from the lowest speed up to 300 km/h and bisects each window whose end
  // values bracket c. Of all hits, the one with the smallest slope is kept.
  do {
    double mHi = SteigwertAusFahrt(v + 10, ww, s);
    // mLo is carried over from the previous window's upper end, so each speed is evaluated once
    // per window edge.
    if (!(mLo <= c && c <= mHi)) {
      mLo = mHi;
      v += 10;
      continue;
    }
    // Bounded: where the best-flap polar's slope jumps across c, |m - c| never gets small.
    double lo = v, hi = v + 10, mid = v, sinken = 0, steigung = 0;
    for (int schritt = 0; schritt < 60 && hi - lo >= 0.001; ++schritt) {
      mid = (lo + hi) / 2;
      const double m = SteigwertAusFahrt(mid, sinken, steigung);
      if (std::fabs(m - c) < 0.01) break;
      if (m > c) {
        hi = mid;
        mHi = m;
      } else {
        lo = mid;
        mLo = m;
      }
    }
    // The next window starts at the bisection's upper bound, not at v + 10.
    v = hi;
    mLo = mHi;
    if (steigung < besteSteigung) {
      besteSteigung = steigung;
      besteFahrt = mid;
      besteSinken = sinken;
    }
  } while (v < 300);
  // No window bracketed c, so the outputs stay zero.
  if (besteFahrt <= 0) return 0;
  w = besteSinken;
  const double ca = CaAusFahrt(besteFahrt);
  // Glide ratio CL/CD at the chosen speed; the same call fills klappe with the best flap there.
  gleitzahl = ca / BesteKlappe(ca, klappe);
  return besteFahrt;
}
