#include "Win_Verwaltung_Einstellungen.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "NumberFormat.h"
#include "AnzeigeBackend.h"
#include "AtomicWrite.h"
#include "Avi.h"
#include "DiskSpace.h"
#include "Flugwerte.h"
#include "Groessen.h"
#include "KAVIR_Unit.h"
#include "LineFile.h"
#include "Kumpelinfo.h"
#include "Paths.h"
#include "SimulatorServices.h"
#include "StartupError.h"
#include "TextReader.h"
#include "Wartefenster.h"

KonkurrentTyp Konkurrenten[kMaxKonkurrenten];

namespace {
namespace fs = std::filesystem;

using kx::files::trimBlanks;

std::string firstChars(const std::string& s, size_t n) { return s.substr(0, std::min(n, s.size())); }

// Positional reading of the settings file. Every value is one line; `line_` counts the lines as
// the file should hold them, for the messages.
class Einstellungsleser {
 public:
  explicit Einstellungsleser(kx::files::TextReader& r) : r_(r) {}

  int line() const { return line_; }

  std::string text(size_t width) {
    ++line_;
    noteEnd();
    std::string s = r_.readLine();
    check();
    return firstChars(s, width);
  }
  int32_t integer() {
    ++line_;
    noteEnd();
    const int64_t v = r_.readIntLine();
    check();
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  }
  int64_t integer64() {
    ++line_;
    noteEnd();
    const int64_t v = r_.readIntLine();
    check();
    return v;
  }
  float real() {
    ++line_;
    noteEnd();
    const double v = r_.readRealLine();
    check();
    return static_cast<float>(v);
  }
  bool atEnd() const { return r_.eof(); }

  // A value at `line` that the flight cannot use: the launcher writes the file anew.
  [[noreturn]] void fail(int line, kx::files::Fehlerart art, const std::string& wert, int64_t a, int64_t b,
                         const std::string& englisch) const {
    kx::files::Lesefehler f;
    f.art = art;
    f.datei = r_.name();
    f.zeile = line;
    f.wert = wert;
    f.a = a;
    f.b = b;
    f.detail = englisch;
    throw StartupError(f, Abhilfe::Menu);
  }
  // A value outside its range, said with its quantity.
  [[noreturn]] void fail(kx::files::Lesefehler f) const {
    f.datei = r_.name();
    throw StartupError(f, Abhilfe::Menu);
  }
  [[noreturn]] void fail(int line, kx::groessen::Groesse groesse, int64_t wert, int64_t min, int64_t max) const {
    fail(kx::groessen::Bereichsfehler({groesse, static_cast<double>(min), static_cast<double>(max)},
                                      std::to_string(wert), line));
  }
  [[noreturn]] void fail(int line, Startfehler art) const {
    Startmeldung m{art, {}, Abhilfe::Menu};
    m.ort.datei = r_.name();
    m.ort.zeile = line;
    throw StartupError(m);
  }

 private:
  void check() const {
    if (r_.failed()) throw StartupError(r_.fault(), Abhilfe::Menu);
  }
  // A file that ends early reads as 0 and empty texts from there on, like an older launcher's
  // shorter file; one warning names the first line that is missing.
  void noteEnd() {
    if (endNoted_ || !r_.eof()) return;
    endNoted_ = true;
    kx::sim::warn(r_.name() + ":" + std::to_string(line_) +
                  ": the file ends before this line; the remaining values read as 0 or empty");
  }

  kx::files::TextReader& r_;
  int line_ = 0;
  bool endNoted_ = false;
};

// Applies the screen-size code of line 4; codes 1..6 and -1..-6.
bool SetzeBildgroesse(int32_t code) {
  static constexpr int32_t kGroessen[6][2] = {{640, 480},   {800, 600},   {1024, 768},
                                              {1280, 1024}, {1400, 1050}, {1600, 1200}};
  // Checked before negating: -INT32_MIN does not exist.
  if (code < -6 || code > 6) return false;
  const int32_t c = code < 0 ? -code : code;
  if (c < 1) return false;
  Bildbreite = kGroessen[c - 1][0];
  Bildhoehe = kGroessen[c - 1][1];
  return true;
}

// True when the file can be written without touching it now: an existing file must be a writable
// video of our own recorder (anything else there is someone's data), a new one needs a writable
// folder.
bool VideodateiBeschreibbar(const fs::path& p) {
  std::error_code ec;
  if (fs::exists(p, ec)) {
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), W_OK) == 0 && kx::kit::isRecordedAvi(p);
  }
  const fs::path folder = p.parent_path();
  return !folder.empty() && fs::is_directory(folder, ec) &&
         ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// The language the settings name (line 43 + N, N competitors on line 33), read ahead so that a
// fault in an earlier line is said in it; 0 when the file names none.
int32_t SpracheVorab(const fs::path& datei) {
  kx::files::TextReader r;
  if (!r.open(datei)) return 0;
  int32_t n = 0;
  for (int zeile = 1; !r.eof(); ++zeile) {
    const std::string text = r.readLine();
    int32_t wert = 0;
    const bool zahl = kx::files::parseInt(kx::files::LineFields(text).next(), wert);
    if (zeile == 33) {
      if (!zahl || wert < 0) return 0;
      n = wert;
    } else if (zeile > 33 && zeile == 43 + n) {
      return zahl && wert >= 1 && wert <= 3 ? wert : 0;
    }
  }
  return 0;
}

// Free room for the recording: free bytes of the video's file system plus what an existing file
// of that name already takes, less the size limit and one megabyte of margin; never negative.
int64_t BerechneVideoSpeicherFrei(const fs::path& p) {
  std::error_code ec;
  int64_t groesse = 0;
  if (fs::is_regular_file(p, ec)) groesse = static_cast<int64_t>(fs::file_size(p, ec));
  if (ec) groesse = 0;
  const std::optional<uint64_t> frei = kx::system::diskSpace().freeBytes(p.parent_path());
  if (!frei) return 0;
  // In long double, as the limit in bytes can pass the int64 range; the result saturates.
  const long double wert = static_cast<long double>(*frei) + groesse -
                           static_cast<long double>(AviGroesse) * 1048576.0L - 1048576.0L;
  if (!(wert > 0.0L)) return 0;
  if (wert >= 9223372036854775807.0L) return INT64_MAX;
  return static_cast<int64_t>(wert);
}

}  // namespace

void PruefeKonkurrentenTypen() {
  for (int32_t i = 0; i < AnzahlKonkurrenten; ++i) {
    const int32_t typ = Konkurrenten[i].Typ;
    if (typ >= 0 && typ < AnzahlKumpelDefinitionen) continue;
    Startmeldung m{Startfehler::Konkurrententyp, {}, Abhilfe::Menu};
    m.ort.datei = kx::files::resolve(Basisverzeichnis + "Daten\\ksxinfo.txt").string();
    m.ort.zeile = 34 + i;
    m.ort.a = typ;
    m.ort.b = AnzahlKumpelDefinitionen;
    m.ort.wert = kx::files::resolve(Datenpfade.Kumpelinfo).string();
    throw StartupError(m);
  }
}

void SetzeKonkurrentenZurueck() {
  for (KonkurrentTyp& k : Konkurrenten) k = KonkurrentTyp{};
}

void VollendeDateigruppen() {
  const std::string basis = kx::files::basePathWindows();
  // Each wait for another program's lock, here and at the end of the run, is said in the pilot's
  // language on stderr and in a window of its own, which lasts as long as the wait. The language
  // is read ahead, as the settings are read once their group is whole (`Sprache` holds the
  // default until then).
  const auto sprache = [basis] {
    const int32_t vorab = SpracheVorab(kx::files::resolve(basis + "Daten\\ksxinfo.txt"));
    return vorab != 0 ? vorab : Sprache;
  };
  kx::files::setLockWaitHook([sprache, wartet = false](const kx::files::LockWait& w) mutable {
    std::string text;
    if (!w.done && !wartet) {
      text = Wartetext(w.folder.string(), false, 0, sprache());
      kx::sim::warn(text);
    }
    wartet = !w.done;
    ZeigeWarten(w, text);
  });
  std::vector<kx::files::GroupNotice> journale;
  kx::files::finishFileGroups(kx::files::resolve(basis + "Daten"), &journale);
  kx::files::removeStaleTemporaries(kx::files::resolve(basis + "Daten\\Allgemeines"));
  for (const kx::files::GroupNotice& n : journale) {
    if (n.kind == kx::files::GroupNotice::Kind::Busy) {
      kx::sim::services().messages->inform(Wartetext(n.journal.string(), true, 60, sprache()));
    }
  }
}

void LeseEinstellungen() {
  Basisverzeichnis = kx::files::basePathWindows();
  Animationen = 0;
  ZweiFensterModus = 0;
  Grasbueschel = 0;
  KavirPort.clear();

  const std::string dateiname = Basisverzeichnis + "Daten\\ksxinfo.txt";
  const fs::path datei = kx::files::resolve(dateiname);
  kx::files::TextReader r;
  if (!r.open(datei)) {
    // The language is not known yet. Named as the launcher writes it when it is not on disk.
    std::error_code ec;
    const fs::path gezeigt = fs::exists(datei, ec) ? datei : datei.parent_path() / "KSXInfo.txt";
    Startmeldung m{Startfehler::EinstellungenFehlen, {}, Abhilfe::Menu};
    m.ort.datei = gezeigt.string();
    throw StartupError(m);
  }
  Sprache = SpracheVorab(datei);
  Einstellungsleser e(r);

  Pilotenname = trimBlanks(e.text(20));
  Verein = trimBlanks(e.text(35));
  Flugzeugkennung = e.text(20);
  const int32_t aufloesung = e.integer();
  if (!SetzeBildgroesse(aufloesung)) {
    kx::sim::warn(r.name() + ":4: unknown screen size code " + std::to_string(aufloesung) +
                  ", using " + std::to_string(Bildbreite) + " x " + std::to_string(Bildhoehe));
  }
  Landschaftsname = trimBlanks(e.text(20));
  Flugzeugtyp = trimBlanks(e.text(20));
  Thermikstaerke = e.integer();
  if (Thermikstaerke == 0) Thermikstaerke = 1;
  Windstaerke = e.real();
  WindrichtungGrad = e.real();
  Windrichtung = WindrichtungGrad / 57.3f;
  Boeenstaerke = e.real();
  if (Boeenstaerke == 0) Boeenstaerke = 1.0f;
  Startzeit = e.integer64();
  Wasserballast = e.real();
  // Weather and start values beyond these make the flight or its track leave finite numbers.
  {
    using namespace kx::settings;
    const std::pair<const Flugwertbereich*, double> werte[] = {{&kThermikBereich, Thermikstaerke},
                                                               {&kWindBereich, Windstaerke},
                                                               {&kWindrichtungBereich, WindrichtungGrad},
                                                               {&kBoeenBereich, Boeenstaerke},
                                                               {&kStartzeitBereich, static_cast<double>(Startzeit)},
                                                               {&kBallastBereich, Wasserballast}};
    for (const auto& [bereich, wert] : werte) {
      if (!bereich->enthaelt(wert)) e.fail(Ausserhalb(*bereich, wert));
    }
  }
  SoundAn = e.integer() == 1 ? 1 : 0;
  Zufallssteuerung = e.integer();
  Flugmodell = e.integer();
  Navmodell = e.integer();
  WPDokumentation = e.integer();
  Startszenario = e.integer();
  if (!kx::settings::kSzenarioBereich.enthaelt(Startszenario)) {
    e.fail(kx::settings::Ausserhalb(kx::settings::kSzenarioBereich, Startszenario));
  }
  EigenerFlugplatz = e.integer();
  if (EigenerFlugplatz < 0 || EigenerFlugplatz >= kFlugplaetzeMax) {
    e.fail(e.line(), kx::groessen::Groesse::EigenerFlugplatz, EigenerFlugplatz, 0, kFlugplaetzeMax - 1);
  }
  Zielflugplatz = e.integer();  // checked once the start scenario has had its say
  AktuellerFlugplatz = EigenerFlugplatz;
  VorherigerFlugplatz = static_cast<float>(EigenerFlugplatz);
  StartortBreite = e.real();
  StartortLaenge = e.real();
  StartpunktBreite = e.real();
  StartpunktLaenge = e.real();
  Wendepunkt1Breite = e.real();
  Wendepunkt1Laenge = e.real();
  Wendepunkt2Breite = e.real();
  Wendepunkt2Laenge = e.real();
  Abflughoehe = e.real();
  MindestAnkunftshoehe = e.real();
  Eingabegeraet = e.integer();
  Mogelfaktor = e.integer();

  // Competitors: all N lines are read so the later lines stay in place; the table keeps 20.
  const int32_t n = e.integer();
  // More than take part is only a warning.
  if (n < 0) e.fail(e.line(), kx::groessen::Groesse::Konkurrentenzahl, n, 0, INT32_MAX);
  if (n > kMaxKonkurrenten) {
    kx::sim::warn(r.name() + ":" + std::to_string(e.line()) + ": " + std::to_string(n) +
                  " competitors, only the first " + std::to_string(kMaxKonkurrenten) + " take part");
  }
  SetzeKonkurrentenZurueck();
  AnzahlKonkurrenten = std::min(n, kMaxKonkurrenten);
  for (int32_t i = 0; i < n; ++i) {
    if (e.atEnd()) {
      // Past the end every line reads empty: blank names of definition 0 and skill 0. A count
      // beyond the file's end is no reason to read empty lines for ever.
      e.text(0);
      for (int32_t j = i; j < AnzahlKonkurrenten; ++j) {
        Konkurrenten[j].Konkurrentenname = std::string(15, ' ');
      }
      break;
    }
    const std::string zeile = e.text(std::string::npos);
    if (i >= kMaxKonkurrenten) continue;
    KonkurrentTyp& k = Konkurrenten[i];
    k.Konkurrentenname = kx::files::padRight(firstChars(zeile, 15), 15);
    if (!kx::settings::LeseKonkurrentenzahlen(zeile, k.Typ, k.Koennen)) {
      e.fail(e.line(), kx::files::Fehlerart::Fehlerhaft, trimBlanks(zeile), 0, 0, "malformed competitor line");
    }
    if (k.Typ < 0 || k.Typ >= kKumpelDefinitionenMax) {
      e.fail(e.line(), kx::groessen::Groesse::Konkurrentendefinition, k.Typ, 0, kKumpelDefinitionenMax - 1);
    }
  }

  AussenansichtErlaubt = e.integer();
  KumpelInfo = e.integer();
  Wolkenhilfe = e.integer();
  Landestoss = e.integer();
  TrudelnErlaubt = e.integer();
  Unzerbrechlich = e.integer();
  Grafiktreiber = e.integer();
  Lautstaerke = e.integer();
  e.integer();  // the launcher's last page
  Sprache = e.integer();
  if (e.integer() == 1) {
    Einheitenflag = 0;
    for (float& f : Einheitenfaktoren) f = 1.0f;
  } else {
    Einheitenflag = 1;
    Einheitenfaktoren[0] = 3.281f;
    Einheitenfaktoren[1] = 0.5396f;
    Einheitenfaktoren[2] = 3.2816668f;
    Einheitenfaktoren[3] = 0.5396f;
    Einheitenfaktoren[4] = 0.75024f;
  }
  ZeitzaehlungAbProgrammstart = e.integer() == 1 ? 1 : 0;
  WendepunkteEinzeichnen = e.integer() == 1 ? 1 : 0;
  DokuKamera = e.integer();
  Copilot = e.integer();
  SeilrissWahrscheinlichkeit = e.integer();
  Wolkengrafik = e.integer();
  Animationen = e.integer();
  // The near-terrain grid is sized for factors 0..10.
  SichtweitenFaktor = e.integer();
  if (SichtweitenFaktor < 0 || SichtweitenFaktor > 10) {
    const int32_t v = SichtweitenFaktor;
    SichtweitenFaktor = std::clamp(SichtweitenFaktor, 0, 10);
    kx::sim::warn(r.name() + ":" + std::to_string(e.line()) + ": sight range factor " +
                  std::to_string(v) + " outside 0..10, using " + std::to_string(SichtweitenFaktor));
  }
  SichtweiteObjekte = e.real();
  Objektdichte = e.integer();
  const int32_t bremsklappen = e.integer();
  BremsklappenAufGashebel = bremsklappen == 1 ? 0 : 1;
  JoystickKennung = e.integer();
  ZeitrafferSperre = e.integer();
  SeitenruderEmpfindlichkeit = e.real();
  AutoGenDichte1 = e.real();
  AutoGenDichte2 = e.real();
  AviBreite = e.integer();
  AviHoehe = e.integer();
  AviBildrate = e.integer();
  AviKompression = e.integer();
  AviGroesse = e.integer64();
  AviCodec = e.integer();
  SichtweiteMitHoehe = e.integer() == 1 ? 1 : 0;

  // The video file is only checked here; it is created when a recording starts.
  std::string videopfad = trimBlanks(e.text(80));
  // "\Daten\..." starts at the installation root, as the launcher means it.
  if (videopfad.size() >= 2 && videopfad[0] == '\\' && videopfad[1] != '\\') {
    videopfad = Basisverzeichnis + videopfad.substr(1);
  }
  const std::string standardvideo = Basisverzeichnis + "daten\\Videos\\KSX4.avi";
  if (videopfad.size() < 2 || !VideodateiBeschreibbar(kx::files::resolve(videopfad))) {
    Videodatei = standardvideo;
  } else {
    Videodatei = videopfad;
  }

  ObjekteReduziert = e.integer() != 0 ? 1 : 0;
  Cockpitbewegung = e.real();
  Kanzelreflexionen = e.integer() == 1 ? 1 : 0;
  MotorErlaubt = e.integer() == 1 ? 1 : 0;
  SelbststartErlaubt = e.integer() == 1 ? 1 : 0;
  Texturfarbtiefe = e.integer();
  MaxFramerate = e.integer();
  GrafikkartenModus = e.integer();
  ZweiFensterEinstellung = e.integer();
  Grasbueschel = e.integer();
  // Line 79, which older files do not have: the serial device of the position output.
  if (!e.atEnd()) {
    std::string port = e.text(std::string::npos);
    if (const size_t ausruf = port.find('!'); ausruf != std::string::npos) port.resize(ausruf);
    KavirPort = trimBlanks(port);
  }

  // The names are checked once the language is known, so the message can use it.
  if (Landschaftsname.empty()) e.fail(5, Startfehler::KeineLandschaft);
  if (!kx::files::isPlainName(Landschaftsname)) {
    e.fail(5, kx::files::Fehlerart::KeinName, Landschaftsname, 0, 0,
           "the landscape name \"" + Landschaftsname + "\" is not a plain folder name");
  }
  if (Flugzeugtyp.empty()) e.fail(6, Startfehler::KeinFlugzeugtyp);
  if (!kx::files::isPlainName(Flugzeugtyp)) {
    e.fail(6, kx::files::Fehlerart::KeinName, Flugzeugtyp, 0, 0,
           "the glider type \"" + Flugzeugtyp + "\" is not a plain folder name");
  }

  // Conversions after the file is closed.
  if (Windstaerke == 0) Windstaerke = 0.1f;
  Boeenstaerke /= 2.0f;
  Lautstaerke = static_cast<int32_t>(kx::files::pascalRound(Lautstaerke / 6.0));
  SeitenruderEmpfindlichkeit /= 10.0f;
  if (Cockpitbewegung < 0) Cockpitbewegung = 7.0f;
  if (Texturfarbtiefe < 1) Texturfarbtiefe = 16;
  MipmapsAn = 1;
  if (!kx::sim::backend::keepsCloudStyle()) Wolkengrafik = 0;
  if (Startszenario >= 3 && Startszenario <= 6) Zielflugplatz = EigenerFlugplatz;
  if (Zielflugplatz < 0 || Zielflugplatz >= kFlugplaetzeMax) {
    e.fail(20, kx::groessen::Groesse::Zielflugplatz, Zielflugplatz, 0, kFlugplaetzeMax - 1);
  }
  ZweiFensterModus = (Grafiktreiber == 1 && ZweiFensterEinstellung > 0) ? 1 : 0;
  if (ZweiFensterModus == 1) WPDokumentation = 2;
  WindVorhanden = Windstaerke > 0 ? 1 : 0;

  VideoSpeicherFrei = BerechneVideoSpeicherFrei(kx::files::resolve(Videodatei));
}
