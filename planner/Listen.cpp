/*
 * Fills and searches the global arrays WPListe and FlugplatzListe. The list readers parse
 * fixed-column lines, convert the coordinates, drop points outside the calibrated area and append
 * the rest to WPListe after what is already there. LeseWPListe resets the count, so it must run
 * before LeseUserWPListe. The searches turn a map pixel back into degrees and scan WPListe
 * linearly by great-circle distance. SpeichereUserWP appends one line to the file and one entry to
 * WPListe, with coordinates formatted through ListenFelderVon so that ListenKoordinate reads them
 * back.
 */
#include "Listen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "AtomicWrite.h"
#include "Codepage.h"
#include "Flugplatzdatei.h"
#include "GeoConvert.h"
#include "Kalibrierung.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "TextReader.h"

namespace cairnset {

std::array<WPListType, kWPListeMax> WPListe;
int32_t WPAnzahl = 0;
std::array<AirportInfoType, kFlugplaetzeMax + 1> FlugplatzListe;
int32_t FlugplatzAnzahl = 0;

void SetzeListenZurueck() {
  WPListe.fill(WPListType{});
  WPAnzahl = 0;
  FlugplatzListe.fill(AirportInfoType{});
  FlugplatzAnzahl = 0;
}

namespace {

// Columns `von` .. `bis` (1-based, inclusive) of a line; shorter lines give what is there.
std::string spalten(const std::string& zeile, size_t von, size_t bis) {
  // The column numbers are 1-based and substr clamps the length, so columns 7..46 of a
  // 20-character line give characters 7..20.
  if (zeile.size() < von) return {};
  return zeile.substr(von - 1, bis - von + 1);
}

// A two-column number field: leading blanks, then digits.
bool feld(const std::string& zeile, size_t von, int32_t& wert) {
  // A field " 5" gives 5. An empty or all-blank field fails, and so does a blank after a digit, as
  // in "5 ".
  const std::string f = spalten(zeile, von, von + 1);
  size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  if (i == f.size()) return false;
  wert = 0;
  for (; i < f.size(); ++i) {
    if (f[i] < '0' || f[i] > '9') return false;
    wert = wert * 10 + (f[i] - '0');
  }
  return true;
}

bool koordinaten(const std::string& zeile, double& laenge, double& breite) {
  int32_t bg = 0, bm = 0, bh = 0, lg = 0, lm = 0, lh = 0;
  // Only two columns are read per field and the hemisphere letters are not read, so every
  // coordinate comes out non-negative, that is north and east.
  if (!feld(zeile, 56, bg) || !feld(zeile, 59, bm) || !feld(zeile, 62, bh) || !feld(zeile, 69, lg) ||
      !feld(zeile, 72, lm) || !feld(zeile, 75, lh)) {
    return false;
  }
  breite = ListenKoordinate(bg, bm, bh);
  laenge = ListenKoordinate(lg, lm, lh);
  return true;
}

bool imKartenbereich(double laenge, double breite) {
  const KalibrierungTyp& k = Kalibrierung;
  // Latitude runs from Breite2 up to Breite1 because point 1 is the northern one.
  return k.Laenge1 <= laenge && laenge <= k.Laenge2 && k.Breite2 <= breite && breite <= k.Breite1 &&
         FernVomKartenrand(laenge, breite);
}

struct Art {
  int32_t art;
  const char* suffix;
};

// Any other code, blanks included, counts as a turn point with the suffix " (WP)"; the code "TL"
// gets no suffix.
Art allgemeineArt(const std::string& code) {
  if (code == "TS") return {1, " (LP)"};
  if (code == "TL") return {2, ""};
  return {0, " (WP)"};
}

// The code is two columns wide, so a user turn point is "U" followed by a blank; any other code
// becomes kind 0 without a suffix.
Art userArt(const std::string& code) {
  if (code == "U ") return {3, " (UWP)"};
  if (code == "UL") return {4, " (ULP)"};
  return {0, ""};
}

// Reads the point lines of an opened list; `anzahl` < 0 reads to the end of the file.
void lesePunkte(kx::files::TextReader& r, const std::string& dateiname, int64_t anzahl,
                Art (*artVon)(const std::string&), const Melder& melde) {
  std::vector<int> fehlerhaft;
  bool voll = false;
  // With a count, exactly that many lines are read, blank ones included; these fail the coordinate
  // test and are reported. With -1, reading stops at the end of the file and blank lines are
  // skipped.
  for (int64_t k = 0; (anzahl < 0 || k < anzahl) && !r.eof(); ++k) {
    const int nummer = r.line();
    const std::string zeile = r.readLine();
    if (anzahl < 0 && kx::files::trim(zeile).empty()) continue;
    double laenge = 0, breite = 0;
    if (!koordinaten(zeile, laenge, breite)) {
      fehlerhaft.push_back(nummer);
      continue;
    }
    // Points outside the area are dropped without a message, unlike unreadable ones.
    if (!imKartenbereich(laenge, breite)) continue;
    // Capacity is checked only for a point that would be kept, so a full list is reported only
    // when another valid point follows.
    if (WPAnzahl >= kWPListeMax) {
      voll = true;
      break;
    }
    const Art a = artVon(spalten(zeile, 50, 51));
    WPListType& e = WPListe[static_cast<size_t>(WPAnzahl++)];
    e.Name = kx::files::trim(spalten(zeile, 7, 46)) + a.suffix;
    e.Art = a.art;
    e.Laenge = laenge;
    e.Breite = breite;
  }
  if (!fehlerhaft.empty()) {
    std::string zeilen;
    for (int z : fehlerhaft) zeilen += (zeilen.empty() ? "" : ", ") + std::to_string(z);
    melde(dateiname + ": Koordinaten nicht lesbar, übersprungen: Zeile " + zeilen);
  }
  if (voll) {
    melde(dateiname + ": mehr als " + std::to_string(kWPListeMax) +
          " Listenpunkte, die weiteren werden nicht angezeigt");
  }
}

}  // namespace

void LeseWPListe(const std::string& Menupfad, const Melder& melde) {
  // Resetting the count discards every entry, user points and points added this run included, so
  // the user list has to be read again after this.
  WPAnzahl = 0;
  kx::files::TextReader r;
  const std::filesystem::path datei = kx::files::resolve(Menupfad + "WPListe.txt");
  if (!r.open(datei)) {
    melde("Fehler beim Lesen der WP-Liste!");
    return;
  }
  // The first line holds the number of points. max turns a negative count into 0, which reads no
  // points instead of reading to the end.
  const int64_t c = r.readIntLine();
  for (int i = 0; i < 3; ++i) r.skipLine();
  lesePunkte(r, datei.string(), std::max<int64_t>(c, 0), allgemeineArt, melde);
}

void LeseUserWPListe(const std::string& Menupfad, const Melder& melde) {
  kx::files::TextReader r;
  const std::filesystem::path datei = kx::files::resolve(Menupfad + "UserWPListe.txt");
  if (!r.open(datei)) {
    melde("Fehler beim Lesen der User-WP-Liste!");
    return;
  }
  // The user list has no count line; after three skipped lines, such as those of kUserWPKopf, it
  // is read to its end.
  for (int i = 0; i < 3; ++i) r.skipLine();
  lesePunkte(r, datei.string(), -1, userArt, melde);
}

void LeseFlugplatzListe(const std::string& Flugplatzpfad, const Melder& melde) {
  // Clears all kFlugplaetzeMax + 1 positions, the unused position 0 included.
  for (auto& a : FlugplatzListe) a = AirportInfoType{};
  FlugplatzAnzahl = 0;
  const std::string name = Flugplatzpfad + "AIRPORTINFO.TXT";
  const std::filesystem::path datei = kx::files::resolve(name);
  std::error_code ec;
  // The error_code keeps a filesystem error from throwing; such a file then counts as missing.
  if (!std::filesystem::is_regular_file(datei, ec)) {
    melde("Fehler beim Lesen von " + datei.string() + "!");
    return;
  }
  const Flugplatzdatei f = LeseFlugplatzdatei(datei, kFlugplaetzeMax);
  bool nummerGemeldet = false;
  for (size_t k = 0; k < f.Flugplaetze.size(); ++k) {
    const FlugplatzBlock& b = f.Flugplaetze[k];
    // File airfield k, counted from 0, goes to position k + 1, which leaves position 0 empty.
    AirportInfoType& a = FlugplatzListe[k + 1];
    a.Laenge = b.Bahnen[0].Punkte[1][0];
    a.Breite = b.Bahnen[0].Punkte[1][1];
    a.Nummer = static_cast<int32_t>(k);
    a.Name = b.Name;
    a.Startart = b.Startart;
    a.Block = b;
    // Only the first airfield whose stored number differs from its position is reported; later
    // ones pass without a message.
    if (b.Nummer != a.Nummer && !nummerGemeldet) {
      melde(datei.string() + ":" + std::to_string(b.Zeile) + ": Flugplatz \"" +
            kx::files::cp1252ToUtf8(kx::files::trim(b.Name)) + "\" trägt die Nummer " +
            std::to_string(b.Nummer) + ", zählt aber als Nummer " + std::to_string(k) +
            " (Position in der Datei ab 0)");
      nummerGemeldet = true;
    }
  }
  FlugplatzAnzahl = static_cast<int32_t>(f.Flugplaetze.size());
  for (const std::string& h : f.Hinweise) melde(h);
  if (!f.Fehler.empty()) melde("Fehler beim Lesen von " + datei.string() + "!\n" + f.Fehler);
}

namespace {

template <class Passt>
int32_t naechster(int32_t mx, int32_t my, double grenzeKm, Passt passt) {
  // The pixel is converted to degrees first, so distances are great-circle km and not pixels.
  const double l = PixelXNachLaenge(mx), b = PixelYNachBreite(my);
  int32_t best = -1;
  // Starting at the limit means a point exactly 40 or 50 km away is not found.
  double bestD = grenzeKm;
  for (int32_t i = 0; i < WPAnzahl; ++i) {
    const WPListType& e = WPListe[static_cast<size_t>(i)];
    if (!passt(e)) continue;
    const double d = Distance(l, b, e.Laenge, e.Breite);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

int32_t NaechsterListenpunkt(int32_t mx, int32_t my) {
  return naechster(mx, my, 40.0, [](const WPListType&) { return true; });
}

int32_t NaechsterFlugplatzpunkt(int32_t mx, int32_t my, int32_t Sprache, const Melder& melde) {
  const int32_t i =
      naechster(mx, my, 50.0, [](const WPListType& e) { return e.Art == 1 || e.Art == 2; });
  if (i >= 0 && WPListe[static_cast<size_t>(i)].Art == 2) {
    // Any language value other than 2 or 3 gets the German text.
    switch (Sprache) {
      case 2:
        melde("This airfield is not implemented in KSX.\nPlease select one of the marked airfields.");
        break;
      case 3:
        melde("Cet aérodrome n'existe pas dans KSX!\nVeuillez choisier un aérodrome existant.");
        break;
      default:
        melde("Dieser Flugplatz ist in KSX nicht modelliert.\n"
              "Bitte wählen Sie einen der gekennzeichneten Plätze aus.");
    }
  }
  return i;
}

int32_t PruefeListenpunkt(int32_t mx, int32_t my) {
  const double l = PixelXNachLaenge(mx), b = PixelYNachBreite(my);
  for (int32_t i = 0; i < WPAnzahl; ++i) {
    const WPListType& e = WPListe[static_cast<size_t>(i)];
    // List order decides, not nearness. Every kind except 1, unmodelled places and user points
    // included, gives 1.
    if (Distance(l, b, e.Laenge, e.Breite) < 1.0) return e.Art == 1 ? 2 : 1;
  }
  return 0;
}

ListenFelder ListenFelderVon(double grad) {
  ListenFelder f;
  f.Grad = kx::files::saturateInt32(std::trunc(grad));
  // Beyond any coordinate (a damaged track, say): whole degrees only, saturated.
  if (!(std::fabs(grad) < 2147483647.0)) return f;
  // 9.20335 degrees is 12.201 minutes, rounded to 12.20, giving 9, 12, 20. 9.99999 rounds to 60.00
  // minutes and carries to 10, 0, 0.
  const GradMinGerundet g = GerundeteMinuten(grad, 2);
  f.Grad = g.Grad;
  f.Minuten = static_cast<int32_t>(g.Minuteneinheiten / 100);
  // For negative degrees, Minuten and Hundertstel come out zero or negative, because / and %
  // truncate towards zero.
  f.Hundertstel = static_cast<int32_t>(g.Minuteneinheiten % 100);
  return f;
}

double ListenKoordinate(int32_t grad, int32_t minuten, int32_t hundertstel) {
  // Reverses ListenFelderVon to within a hundredth of a minute: 9, 12, 20 gives 9 + 0.2 + 0.003333
  // = 9.203333.
  return grad + minuten / 60.0 + hundertstel / 6000.0;
}

namespace {

std::string koordinatenFelder(double grad) {
  const ListenFelder f = ListenFelderVon(grad);
  return kx::files::formatInt(f.Grad, 5) + " " + kx::files::formatInt(f.Minuten, 2) + " " +
         kx::files::formatInt(f.Hundertstel, 2);
}

}  // namespace

bool SpeichereUserWP(const std::string& Menupfad, const std::string& name, int32_t mx, int32_t my,
                     const Melder& melde) {
  constexpr const char* kSchreibfehler = "Fehler beim Schreiben der User-WP-Liste!";
  // Checked before the file is touched, so a full list never gains a file line that it could not
  // show.
  if (WPAnzahl >= kWPListeMax) {
    melde(std::string(kSchreibfehler) + "\nDie Liste ist voll (" + std::to_string(kWPListeMax) +
          " Punkte).");
    return false;
  }
  const std::string p = kx::files::padRight(kx::files::trim(name), kUserWPNamenLaenge);
  const double l = PixelXNachLaenge(mx), b = PixelYNachBreite(my);
  // Six blanks and the 40-character name fill columns 1..46, and "   U  " puts the kind code "U "
  // at columns 50..51, so LeseUserWPListe reads the point back as kind 3.
  const std::string zeile = "      " + p + "   U  " + koordinatenFelder(b) + " N" +
                            koordinatenFelder(l) + " E\r\n";

  const std::filesystem::path datei = kx::files::resolve(Menupfad + "UserWPListe.txt");
  // Read and written under the folder's lock: a point another planner adds meanwhile stays.
  std::string fehler;
  const bool geschrieben = kx::files::withFolderLock(
      datei.parent_path(),
      [&] {
        std::string inhalt;
        std::error_code ec;
        if (!std::filesystem::exists(datei, ec)) {
          // A missing file starts from the header, whose three lines are the ones LeseUserWPListe
          // skips.
          inhalt = kUserWPKopf;
        } else if (!kx::files::readFile(datei, inhalt)) {
          fehler = datei.string();
          return false;
        } else if (!inhalt.empty() && inhalt.back() != '\n') {
          inhalt += "\r\n";
        }
        // Rewrites the whole file with the new line appended; a false result here, like the read
        // failure above, leaves its text in fehler for the message.
        return kx::files::writeFileAtomic(datei, inhalt + zeile, &fehler);
      },
      &fehler);
  if (!geschrieben) {
    melde(std::string(kSchreibfehler) + "\n" + fehler);
    return false;
  }
  // WPListe grows only after the write succeeded, so the list and the file stay in step. This
  // entry keeps the padded name without a suffix, while a later read adds " (UWP)" to the trimmed
  // name.
  WPListType& e = WPListe[static_cast<size_t>(WPAnzahl++)];
  e.Name = p;
  e.Art = 3;
  e.Laenge = l;
  e.Breite = b;
  return true;
}

}  // namespace cairnset
