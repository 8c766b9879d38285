/*
 * Reads the launcher's text files: the menu INI, the glider catalogue in AC-DATEN, the scenario
 * names, the competitor types, the last task and a type's ballast limit. It also checks that the
 * installation's key files and folders exist. The readers append messages to a Meldungsliste
 * rather than fail, and they return defaults when a file is missing. Paths are Windows-style
 * strings joined from Datenpfad or Menupfad and turned into real paths by resolve. Names taken
 * from disk or settings are checked with isPlainName before they are joined into a path.
 */
#include "MenuDateien.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Aufgabendateien.h"
#include "Codepage.h"
#include "NumberFormat.h"
#include "Paths.h"
#include "Sprachtexte.h"
#include "TextReader.h"

namespace fs = std::filesystem;
using kx::files::TextReader;

namespace {

// This is a case-sensitive prefix test: "TRUE" and "TRUEx" count, "True" does not.
bool beginntMitTrue(const std::string& zeile) { return zeile.rfind("TRUE", 0) == 0; }

// Cuts the text to at most n bytes; shorter text is returned whole.
std::string erste(const std::string& text, size_t n) { return text.substr(0, std::min(n, text.size())); }

bool oeffne(TextReader& reader, const std::string& windowsPfad) {
  return reader.open(kx::files::resolve(windowsPfad));
}

// Lowercases ASCII only; it is used just for the case-insensitive sorting of names.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

INIType LeseMenuIni(const std::string& iniDatei, Meldungsliste& meldungen) {
  INIType ini;
  TextReader reader;
  // When the INI cannot be opened, the two paths fall back to relative defaults and the other
  // fields keep INIType's defaults.
  if (!reader.open(kx::files::resolve(iniDatei))) {
    meldungen.push_back("Fehler beim Lesen der INI-Datei!");
    ini.Menupfad = "..\\DATEN\\MENU\\";
    ini.Datenpfad = "..\\DATEN\\";
    return ini;
  }
  reader.skipLine();
  ini.Menupfad = reader.readLine();
  ini.Datenpfad = reader.readLine();
  ini.Maximiert = static_cast<int32_t>(reader.readIntLine());
  ini.Hintergrundbild = static_cast<int32_t>(reader.readIntLine());
  ini.Introvideo = static_cast<int32_t>(reader.readIntLine());
  ini.Homepage = kx::files::trim(reader.readLine());
  ini.EMailAdresse = kx::files::trim(reader.readLine());
  return ini;
}

std::vector<FlugzeugEintrag> LeseFlugzeugKatalog(const std::string& Datenpfad, int32_t Sprache,
                                                 Meldungsliste& meldungen) {
  std::vector<FlugzeugEintrag> katalog;
  const fs::path ordner = kx::files::resolve(Datenpfad + "AC-DATEN");
  std::vector<std::string> namen;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), end; !ec && it != end; it.increment(ec)) {
    // Every entry not starting with a dot is collected, files as well as folders. Entries that are
    // not plain names end in the warning below.
    const std::string name = it->path().filename().string();
    if (!name.empty() && name[0] != '.') namen.push_back(name);
  }
  // Sorting case-insensitively makes the catalogue order independent of the order the directory
  // lists its entries.
  std::sort(namen.begin(), namen.end(),
            [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });

  bool voll = false;
  for (const std::string& name : namen) {
    TextReader reader;
    // A name that is not plain is never opened. It falls through to the warning at zeile8.
    const bool ordnername = kx::files::isPlainName(name);
    const fs::path ini = ordnername ? kx::files::resolve(name + "/Flugzeug.ini", ordner) : fs::path();
    const bool offen = ordnername && reader.open(ini);
    if (ordnername && !offen) {
      meldungen.push_back(KatalogDateiFehlt(Sprache, name, ini.string()));
      continue;
    }
    std::string zeile8;
    if (offen) {
      for (int i = 0; i < 7; ++i) reader.skipLine();
      zeile8 = reader.readLine();
    }
    if (!offen || zeile8.size() < 3) {
      meldungen.push_back(KatalogWarnung(Sprache, name));  // a name on disk: UTF-8 already
      continue;
    }
    // The limit is checked after the validity tests, so only usable types fill the catalogue. The
    // message is added once, and later types are dropped silently.
    if (static_cast<int>(katalog.size()) >= kMaxFlugzeuge) {
      if (!voll) {
        meldungen.push_back("Too many plane types in AC-DATEN: only the first " +
                            std::to_string(kMaxFlugzeuge) + " are offered.");
      }
      voll = true;
      continue;
    }
    reader.open(kx::files::resolve(name + "/Flugzeug.ini", ordner));
    FlugzeugEintrag e;
    e.Typname = erste(name, 20);
    reader.skipLine();
    // Fields are cut to fixed widths: 20 bytes for the type name, 12 for the file names.
    e.Typname = erste(reader.readLine(), 20);
    e.Modelldatei = erste(reader.readLine(), 12);
    e.BeschreibungDeutsch = erste(reader.readLine(), 12);
    e.BeschreibungEnglisch = erste(reader.readLine(), 12);
    e.MitBallast = beginntMitTrue(reader.readLine());
    e.MitPassagier = beginntMitTrue(reader.readLine());
    e.BeschreibungFranzoesisch = erste(reader.readLine(), 12);
    if (reader.eof()) {
      // An older file without line 9.
      e.BeschreibungFranzoesisch = e.BeschreibungEnglisch;
      e.MitSelbststart = false;
    } else {
      e.MitSelbststart = beginntMitTrue(reader.readLine());
    }
    katalog.push_back(std::move(e));
  }
  return katalog;
}

std::string BeschreibungsDatei(const std::string& Datenpfad, const FlugzeugEintrag& eintrag,
                               int32_t Sprache) {
  const std::string typ = kx::files::trim(eintrag.Typname);
  // Sprache 2 picks English and 3 French; any other value keeps German.
  const std::string* datei = &eintrag.BeschreibungDeutsch;
  if (Sprache == 2) datei = &eintrag.BeschreibungEnglisch;
  if (Sprache == 3) datei = &eintrag.BeschreibungFranzoesisch;
  const std::string name = kx::files::trim(*datei);
  // An empty string is returned when either name is not a plain name.
  if (!kx::files::isPlainName(typ) || !kx::files::isPlainName(name)) return {};
  return Datenpfad + "AC-DATEN\\" + typ + "\\" + name;
}

std::vector<std::string> LeseSzenarioliste(const std::string& Menupfad, int32_t Sprache,
                                           Meldungsliste& meldungen) {
  const SzenarioDatei datei =
      LeseSzenariodatei(kx::files::resolve(Menupfad + "Szenarios2.ini"), Sprache, meldungen);
  std::vector<std::string> namen;
  // Only the first Anzahl scenarios are taken.
  for (int32_t k = 0; k < datei.Anzahl; ++k) namen.push_back(datei.Szenarien[static_cast<size_t>(k)].Name);
  return namen;
}

KumpelTypen LeseKumpelTypen(const std::string& Datenpfad, Meldungsliste& meldungen) {
  KumpelTypen t;
  TextReader reader;
  if (!oeffne(reader, Datenpfad + "Objekte\\Kumpelinfo.txt")) {
    meldungen.push_back("Fehler beim Lesen der Kumpelinfo-Datei!");
    // Without the file every slot gets number 0 and the name "ASW27", and Anzahl keeps its
    // default.
    t.KumpelTypNummer.fill(0);
    t.KumpelTypName.fill("ASW27");
    return t;
  }
  reader.skipLine();
  const int64_t m = reader.readIntLine();
  reader.skipLine();
  bool zuViele = false;
  for (int64_t j = 0; j < m && !reader.eof(); ++j) {
    const std::string zeile = reader.readLine();
    // number, two characters skipped, the 20-character type name, the flag; rest ignored
    const char* p = zeile.c_str();
    char* ende = nullptr;
    const long nummer = std::strtol(p, &ende, 10);
    // For "7  " followed by a 20-character name and "0", strtol stops after "7" at offset 1. The
    // name then starts at 3 and the flag is parsed from 23. A line without a leading number gives
    // 0, with the name taken from offset 2.
    size_t pos = static_cast<size_t>(ende - p) + 2;
    const std::string name = pos < zeile.size() ? zeile.substr(pos, 20) : std::string();
    pos += 20;
    const long flag = pos < zeile.size() ? std::strtol(zeile.c_str() + pos, nullptr, 10) : 0;
    // Entries with a non-zero flag are skipped entirely. A flag missing because the line is short
    // counts as 0.
    if (flag != 0) continue;
    // Numbers outside 0..kMaxKumpelNummer are reported and skipped before any is used as an index
    // into KumpelTypIndex.
    if (nummer < 0 || nummer > kMaxKumpelNummer) {
      meldungen.push_back("Invalid entry in KUMPELINFO.TXT: " + std::to_string(nummer));
      continue;
    }
    if (t.Anzahl >= kMaxKumpelTypen) continue;  // reported at the first type too many
    const int32_t i = t.Anzahl++;
    t.KumpelTypNummer[static_cast<size_t>(i)] = static_cast<int32_t>(nummer);
    t.KumpelTypName[static_cast<size_t>(i)] = name;
    // A number seen twice points KumpelTypIndex at its later slot.
    t.KumpelTypIndex[static_cast<size_t>(nummer)] = i;
    // The message fires once, when Anzahl reaches kMaxKumpelTypen.
    if (t.Anzahl > kMaxKumpelTypen - 1 && !zuViele) {
      zuViele = true;
      meldungen.push_back("Too many competitors in KUMPELINFO.TXT: " + std::to_string(t.Anzahl));
    }
  }
  return t;
}

std::string LetzteAufgabeLesefehler(int32_t Szenario, const std::string& grund, int32_t Sprache) {
  return Text(Meldung::LeseFehler, Sprache) + LetzteStreckeName(Szenario) + "\n" + grund;
}

std::array<std::string, 4> LeseLetzteAufgabe(const std::string& Menupfad, int32_t Szenario,
                                             int32_t Einheiten, int32_t Sprache,
                                             Meldungsliste& meldungen) {
  std::array<std::string, 4> label;
  const std::string name = LetzteStreckeName(Szenario);
  const fs::path datei = kx::files::resolve(Menupfad + name);
  std::error_code ec;
  // A missing last-task file is no error: all four labels stay empty.
  if (!fs::exists(datei, ec)) return label;
  LetzteStrecke strecke;
  std::string lesefehler;
  if (!LeseLetzteStreckeDatei(datei, strecke, lesefehler, Sprache)) {
    meldungen.push_back(LetzteAufgabeLesefehler(Szenario, lesefehler, Sprache));
    return label;
  }
  if (strecke.OhneAufgabe()) return label;
  for (size_t p = 0; p < 3; ++p) {
    // Positions named "n/a" leave their label empty.
    if (strecke.Name[p] != "n/a") label[p] = strecke.Name[p] + ": " + strecke.Position[p];
  }
  const std::string& entfernung = strecke.Entfernung;
  if (entfernung != "n/a") {
    // Line 15 holds the distance in km; it is converted here, once, for US units.
    const std::string vorsatz = kx::files::utf8ToCp1252(EntfernungText(Sprache));
    if (Einheiten == 2) {
      const std::string zahl = kx::files::trim(entfernung);
      double km = 0;
      // The whole trimmed text must parse as a number for the conversion to apply; 300 km gives
      // about 162 nm before formatting. Otherwise the stored text is shown without a unit.
      const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), km);
      if (!zahl.empty() && fehler == std::errc() && ende == zahl.data() + zahl.size()) {
        label[3] = vorsatz + kx::files::trim(kx::files::formatReal(km / 1.852, 0, 1)) + " nm";
      } else {
        label[3] = vorsatz + entfernung;
      }
    } else {
      label[3] = vorsatz + entfernung + " km";
    }
  }
  return label;
}

int32_t LeseMaxBallast(const std::string& Datenpfad, const std::string& Typ,
                       Meldungsliste& meldungen) {
  const std::string typ = kx::files::trim(Typ);
  const std::string datei = Datenpfad + "AC-Daten\\" + typ + "\\" + typ + "ACData.txt";
  TextReader reader;
  std::error_code ec;
  // A missing file gets its own message. A non-plain name, or a file that exists but will not
  // open, gets the other message; both return 99.
  if (kx::files::isPlainName(typ) && !fs::exists(kx::files::resolve(datei), ec)) {
    // The usual cause: a type in the settings whose folder or file is gone.
    meldungen.push_back("Die Flugzeugdatei fehlt / The aircraft data file is missing:\n" +
                        kx::files::resolve(datei).string());
    return 99;
  }
  if (!kx::files::isPlainName(typ) || !reader.open(kx::files::resolve(datei))) {
    meldungen.push_back("Fehler beim Lesen der Ballastmenge in " + kx::files::resolve(datei).string() +
                        " !");
    return 99;
  }
  for (int i = 0; i < 90; ++i) reader.skipLine();
  return static_cast<int32_t>(reader.readInt());
}

FehlendeDateien FehlendeInstallationsdateien(const INIType& ini) {
  FehlendeDateien fehlend;
  std::error_code ec;
  const auto pruefe = [&](const fs::path& p, const std::string& gezeigt, bool ordner) {
    // An error from a check counts as missing. ec is shared, and each check overwrites it.
    const bool da = ordner ? fs::is_directory(p, ec) : fs::is_regular_file(p, ec);
    if (!da) fehlend.Pfade.push_back(gezeigt);
    return da;
  };
  const fs::path exe = kx::files::exeFolder();
  // A missing MENU.INI beside the executable marks the installation unusable, as a missing data
  // folder does. The three entries checked below are only listed.
  if (!pruefe(kx::files::resolve("MENU.INI", exe), "EXE/MENU.INI", false)) fehlend.Unbrauchbar = true;
  const fs::path daten = kx::files::resolve(ini.Datenpfad);
  // A missing data folder ends the check early, because every path below lies inside it.
  if (!fs::is_directory(daten, ec)) {
    fehlend.Pfade.push_back("Daten/");
    fehlend.Unbrauchbar = true;
    return fehlend;
  }
  pruefe(kx::files::resolve(ini.Menupfad + "Szenarios2.ini"), "Daten/Menu/Szenarios2.ini", false);
  pruefe(kx::files::resolve(ini.Datenpfad + "AC-Daten"), "Daten/AC-Daten/", true);
  pruefe(kx::files::resolve(ini.Datenpfad + "Objekte\\Kumpelinfo.txt"), "Daten/Objekte/Kumpelinfo.txt", false);
  return fehlend;
}

std::string ErsteLandschaft(const std::string& Datenpfad) {
  const fs::path ordner = kx::files::resolve(Datenpfad + "Landschaften");
  std::vector<std::string> namen;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A landscape counts only when its name is plain, at most 20 characters long, and its folder
    // holds a heights.txh file.
    if (name.empty() || name[0] == '.' || name.size() > 20 || !kx::files::isPlainName(name)) continue;
    std::error_code ec2;
    if (fs::is_regular_file(kx::files::resolve("heights.txh", it->path()), ec2)) namen.push_back(name);
  }
  std::sort(namen.begin(), namen.end(),
            [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  // Returns the first name in case-insensitive order, or an empty string when no folder qualifies.
  return namen.empty() ? std::string() : namen.front();
}
