/*
 * Tests the .KX41 result archive, which bundles an aircraft type name with the settings, the
 * results and the aircraft data. Baue builds the bytes and Zerlege parses them, returning a Status
 * and, on request, the part at fault; Pruefwert gives their check value. MitEigenemVideopfad and
 * MitEigenemPort keep this machine's video path and serial port in imported settings. The
 * Installation fixture builds a demo installation in a temporary tree, writes the three files, and
 * tests Exportiere and Importiere. It checks the round trip, the refusal of blocks the launcher,
 * simulator or result reader would not take, and that a failed or killed import leaves all three
 * files as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

#include "AtomicWrite.h"
#include "DemoAircraft.h"
#include "DemoCockpit.h"
#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "Ergebnisdatei.h"
#include "KillAtEachStep.h"
#include "Paths.h"
#include "Resultfile.h"
#include "SetupFile.h"

namespace fs = std::filesystem;
using namespace kx::resultfile;

namespace {

// A small set: a type name with trailing blanks and a pilot name with "ü" in code page 1252.
Inhalt fixture() {
  // Sizes used below: 11 type characters, a 22-byte settings block, 24 bytes of results and 23 of
  // aircraft data. \xFC counts as one byte.
  return {"Kestrel15  ", "Pilot M\xFCller\r\nVerein\r\n", "14.06.26\r\nPilot M\xFCller\r\n", "Kestrel 15\r\n2 Klappen\r\n"};
}

std::string lies(const fs::path& p) {
  std::string b;
  kx::files::readFile(p, b);
  return b;
}

TEST(Resultfile, CheckValueIsTheCcittCrc) {
  // The register's rule against the published check values of two start values.
  EXPECT_EQ(Pruefwert("123456789", 0x0000), 0x31C3);  // XMODEM
  EXPECT_EQ(Pruefwert("123456789", 0xFFFF), 0x29B1);  // CCITT-FALSE
}

TEST(Resultfile, GoldenLayoutAndRoundTrip) {
  const std::string b = Baue(fixture());
  // KX_TEST_SOURCE_DIR comes from the build, and the golden file pins the exact bytes Baue writes.
  const fs::path golden = fs::path(KX_TEST_SOURCE_DIR) / "fixtures" / "klein.KX41";
  const std::string soll = lies(golden);
  // A missing or empty golden file is written from the current output and the test fails, so a
  // newly recorded file never counts as a pass.
  if (soll.empty()) {
    fs::create_directories(golden.parent_path());
    kx::files::writeFileAtomic(golden, b);
    FAIL() << "golden written: " << golden;
  }
  EXPECT_EQ(b, soll);
  // The layout, by hand: header, CR, type block, three file blocks, CR, check value.
  ASSERT_EQ(b.size(), 23u + 1 + 4 + 11 + 1 + 3 * 5 + 22 + 24 + 23 + 1 + 2);
  EXPECT_EQ(b.substr(0, 24), "##KSX-PC 4.1 Resultfile\r");
  // Lengths are four bytes, least significant first: 0x0B is the type's 11, and 0x16 below is the
  // settings' 22.
  EXPECT_EQ(b.substr(24, 4), std::string("\x0B\0\0\0", 4));
  EXPECT_EQ(b.substr(28, 12), "Kestrel15  \r");
  EXPECT_EQ(b.substr(40, 5), std::string("\x16\0\0\0\r", 5));
  Inhalt zurueck;
  ASSERT_EQ(Zerlege(b, zurueck), Status::Ok);
  EXPECT_EQ(zurueck, fixture());
}

TEST(Resultfile, EveryChangedByteAndEveryPrefixIsFound) {
  const std::string b = Baue(fixture());
  // The type's and the settings' length bytes; the other two lengths sit at 67..70 and 96..99.
  const std::set<size_t> laengen = {24, 25, 26, 27, 40, 41, 42, 43};
  // Header bytes 0..22 must give InvalidHeader. A changed length may give any refusal, since it
  // shifts every later field. Every other byte, separators included, must give BadCheckValue, so
  // the check value is tested before the separators.
  for (size_t i = 0; i < b.size(); ++i) {
    std::string x = b;
    x[i] = static_cast<char>(x[i] ^ 0x01);
    Inhalt inhalt;
    const Status s = Zerlege(x, inhalt);
    if (i < 23) EXPECT_EQ(s, Status::InvalidHeader) << i;
    else if (laengen.count(i) || (i >= 67 && i < 71) || (i >= 96 && i < 100)) EXPECT_NE(s, Status::Ok) << i;
    else EXPECT_EQ(s, Status::BadCheckValue) << i;
  }
  // Every proper prefix, the empty one included, must report Truncated and no other kind of error.
  for (size_t n = 0; n < b.size(); ++n) {
    Inhalt inhalt;
    const Status s = Zerlege(std::string_view(b).substr(0, n), inhalt);
    EXPECT_EQ(s, Status::Truncated) << n;  // also shorter than the header
  }
}

TEST(Resultfile, UnsafeTypeNamesAndHugeLengthsAreRefused) {
  // Baue writes any name, but Zerlege must refuse a path separator, a tab, "..", an empty name or
  // one made only of blanks.
  for (const char* typ : {"../x", "a/b", "", "   ", "a\\b", "x\ty", ".."}) {
    Inhalt i = fixture();
    i.Typname = typ;
    Inhalt aus;
    EXPECT_EQ(Zerlege(Baue(i), aus), Status::BadName) << typ;
  }
  // Each value is written least significant byte first over the settings length at offset 40. A
  // length with the top bit set, such as 0x80000000, is reported Truncated; 0x7FFFFFFF and one
  // past kGroessteDatei are reported TooLarge.
  for (uint32_t laenge : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, uint32_t{kGroessteDatei} + 1}) {
    std::string b = Baue(fixture());
    for (int k = 0; k < 4; ++k) b[40 + k] = static_cast<char>((laenge >> (8 * k)) & 0xFF);
    Inhalt aus;
    EXPECT_EQ(Zerlege(b, aus), laenge > 0x7FFFFFFFu ? Status::Truncated : Status::TooLarge) << laenge;
  }
}

// Changes a sound archive and gives it a fitting check value: the layout alone must refuse it.
std::string mitPruefwert(std::string b) {
  // Drops the two check bytes, computes the check value of the rest and appends it low byte first,
  // so only the layout can reveal the change.
  b.resize(b.size() - 2);
  const uint16_t p = Pruefwert(b);
  return b + static_cast<char>(p & 0xFF) + static_cast<char>(p >> 8);
}

TEST(Resultfile, SeparatorsAndTrailingBytesFollowTheFormat) {
  // Byte 23 is the header's CR, 39 the type's CR, 71 the CR after the results length and 124 the
  // final CR; a cut at 90 falls inside the results data. The 4.0 header keeps the total length but
  // gets no fitting check value, so the header is judged before the check value.
  const std::string gut = Baue(fixture());
  struct Fall {
    const char* was;
    std::string bytes;
    Status status;
    Teil teil;  // the part the refusal names
  } const faelle[] = {
      {"as built", gut, Status::Ok, Teil::Archiv},
      {"header separator", mitPruefwert(gut.substr(0, 23) + "\n" + gut.substr(24)), Status::BadLayout, Teil::Kopf},
      {"type separator", mitPruefwert(gut.substr(0, 39) + " " + gut.substr(40)), Status::BadLayout, Teil::Typname},
      {"block separator", mitPruefwert(gut.substr(0, 71) + std::string(1, '\0') + gut.substr(72)), Status::BadLayout,
       Teil::Ergebnisse},
      {"final separator", mitPruefwert(gut.substr(0, 124) + "x" + gut.substr(125)), Status::BadLayout, Teil::Schluss},
      {"a byte after the check value", gut + "x", Status::BadLayout, Teil::Nachspann},
      {"the results block cut short", gut.substr(0, 90), Status::Truncated, Teil::Ergebnisse},
      {"the check value cut short", gut.substr(0, gut.size() - 1), Status::Truncated, Teil::Pruefwert},
      {"a header of another version", "##KSX-PC 4.0" + gut.substr(12), Status::InvalidHeader, Teil::Kopf},
  };
  for (const Fall& f : faelle) {
    Inhalt aus;
    Strukturbefund befund;
    EXPECT_EQ(Zerlege(f.bytes, aus, &befund), f.status) << f.was;
    EXPECT_EQ(befund.teil, f.teil) << f.was;
  }
  // Names of up to 40 characters are kept; longer ones are cut to 40 and end in "...".
  EXPECT_EQ(Gekuerzt("Kestrel15"), "Kestrel15");
  EXPECT_EQ(Gekuerzt(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(Gekuerzt(std::string(70000, 'a')), std::string(40, 'a') + "...");
}

TEST(Resultfile, AnEmptyFileBlockIsRefused) {
  // A pointer to member picks each block in turn to be emptied, while the other two stay filled.
  for (std::string Inhalt::*block : {&Inhalt::Einstellungen, &Inhalt::Ergebnisse, &Inhalt::Flugzeugdaten}) {
    Inhalt i = fixture();
    i.*block = "";
    Inhalt aus;
    EXPECT_EQ(Zerlege(Baue(i), aus), Status::EmptyBlock);
  }
}

// Settings of `n` competitors whose video line (68 + n) holds `video` in 80 characters and a
// comment; every other line names its number.
std::string einstellungen(int n, std::string video, const char* ende = "\r\n") {
  std::string s;
  video.resize(80, ' ');
  for (int z = 1; z <= 78 + n; ++z) {
    if (z == 33) s += std::to_string(n);
    else if (z == 68 + n) s += video + " !Pfad";
    else s += "z" + std::to_string(z);
    s += ende;
  }
  return s;
}

TEST(Resultfile, TheVideoLineStaysTheUsersOwn) {
  // Settings without competitors whose video line reads `zeile` (its comment included).
  const auto lang = [](const std::string& zeile) {
    std::string s = einstellungen(0, "");
    // The 80 blanks are the empty video field. Replacing them together with the six characters "
    // !Pfad" makes zeile the whole line.
    const size_t a = s.find(std::string(80, ' '));
    return s.replace(a, 80 + 6, zeile);
  };
  struct Fall {
    const char* was;
    std::string importiert, eigene, soll;
  } faelle[] = {
      {"same competitors", einstellungen(0, "/home/x/notes.txt"), einstellungen(0, "\\Daten\\Videos\\a.avi"),
       einstellungen(0, "\\Daten\\Videos\\a.avi")},
      {"more competitors in the archive", einstellungen(3, "/etc/passwd"), einstellungen(1, "mein.avi"),
       einstellungen(3, "mein.avi")},
      {"lone CR line ends", einstellungen(2, "/tmp/x", "\r"), einstellungen(0, "v.avi"), einstellungen(2, "v.avi", "\r")},
      {"no settings here: blanks", einstellungen(0, "/tmp/x"), "", einstellungen(0, "")},
      {"a line of 200 characters", lang(std::string(200, 'x')), einstellungen(0, "mein.avi"),
       lang(std::string("mein.avi") + std::string(72, ' ') + std::string(120, 'x'))},
      {"archive too short to hold the line", "a\r\nb\r\n", einstellungen(0, "v.avi"), "a\r\nb\r\n"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(MitEigenemVideopfad(f.importiert, f.eigene), f.soll);
  }
}

TEST(Resultfile, ExportNames) {
  // The extension is added unless the name already ends in ".KX41" exactly; a lower-case ".kx41"
  // gets a second one.
  EXPECT_EQ(MitEndung("flug"), "flug.KX41");
  EXPECT_EQ(MitEndung("flug.KX41"), "flug.KX41");
  EXPECT_EQ(MitEndung("flug.kx41"), "flug.kx41.KX41");
}

// Settings the launcher reads without a fault: the presets with these values.
std::string gueltig(const std::string& pilot, const std::string& video = "", const std::string& port = "") {
  SetupType s{};
  // Reading no bytes fills s with what the reader gives for an empty input, and its messages go to
  // a handler that drops them.
  LeseSetupBytes(s, "", "presets", [](const std::string&) {});
  s.Pilotenname = pilot;
  s.Landschaftsname = kx::demo::kLandscapeName;
  s.Flugzeugtyp = "Kestrel15";
  s.Videopfad = video;
  s.KavirPort = port;
  return SetupDateiBytes(s);
}

// The offset of line `n` (from 1) of CR LF text.
size_t zeilenanfang(const std::string& b, int n) {
  // For n = 1 the result is 0; each further step moves past the next CR LF.
  size_t a = 0;
  for (int i = 1; i < n; ++i) a = b.find("\r\n", a) + 2;
  return a;
}

// Aircraft data the simulator reads: the demo glider's under the name `name`.
std::string flugzeugdaten(const std::string& name) {
  const std::string demo = kx::demo::demoAircraftData();
  // The demo's first line is replaced by name, and everything from its first CR LF on is kept.
  return name + demo.substr(demo.find("\r\n"));
}

// The line `n` (from 1) of CR LF text replaced by `text`.
std::string mitZeile(std::string b, int n, const std::string& text) {
  const size_t a = zeilenanfang(b, n);
  // The line's CR LF stays; only the text before it changes.
  return b.replace(a, b.find("\r\n", a) - a, text);
}

// A free flight's results as the simulator writes them.
std::string ergebnisse(const std::string& pilot) {
  // Only these fields are set; the rest keep Ergebnisdatei's defaults.
  kx::flightfiles::Ergebnisdatei r;
  r.Datum = "14.06.26";
  r.Pilotenname = pilot;
  r.Flugzeugname = "Kestrel 15";
  r.Startflugplatz = "Hochwald";
  r.Flugdauer = 1234;
  r.EinheitZeit = " s";
  r.EinheitStrecke = " km";
  r.EinheitFahrt = " km/h";
  r.Punktetext = " Punkte";
  return kx::flightfiles::formatResultFile(r);
}

// The fixture with settings the launcher reads, results the result reader reads and aircraft data
// the simulator reads.
Inhalt installiert() {
  // The type name keeps its two trailing blanks while the folder is Kestrel15, so export and
  // import must match the two.
  Inhalt i = fixture();
  i.Einstellungen = gueltig("Pilot M\xFCller");
  i.Ergebnisse = ergebnisse("Pilot M\xFCller");
  i.Flugzeugdaten = flugzeugdaten("Kestrel 15");
  return i;
}

// The port line (79 + N) goes whole from this machine's settings into the imported ones.
TEST(Resultfile, TheSerialPortLineStaysTheUsersOwn) {
  const auto mit = [](int n, std::string port) {
    port.resize(std::max<size_t>(port.size(), 35), ' ');
    return einstellungen(n, "v.avi") + port + " !KAVIR\r\n";
  };
  // Per the cases, the whole port line is replaced, a 40-character port included. Without an own
  // port line the field becomes blanks, and an archive without one gets this machine's line
  // appended.
  struct Fall {
    const char* was;
    std::string importiert, eigene, soll;
  } faelle[] = {
      {"another port", mit(0, "/dev/pts/7"), mit(0, "/dev/ttyUSB0"), mit(0, "/dev/ttyUSB0")},
      {"more competitors in the archive", mit(3, "/dev/pts/7"), mit(1, "/dev/ttyS0"), mit(3, "/dev/ttyS0")},
      {"no port here: blanks", mit(0, "/dev/pts/7"), einstellungen(0, "v.avi"), mit(0, "")},
      {"a port longer than its field", mit(0, std::string(40, 'p')), mit(0, "/dev/ttyS0"), mit(0, "/dev/ttyS0")},
      {"no port line in the archive: this machine's is added", einstellungen(2, "v.avi"), mit(0, "/dev/ttyS0"),
       mit(2, "/dev/ttyS0")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    EXPECT_EQ(MitEigenemPort(f.importiert, f.eigene), f.soll);
  }
}

class Installation : public ::testing::Test {
 protected:
  // Gives each test a demo landscape and a glider folder with placeholder pictures and models, a
  // cockpit file and a low-resolution tile index. It then writes installiert()'s three files,
  // which aufDisk() reads back for comparison.
  void SetUp() override {
    root = fs::temp_directory_path() / ("kx_resultfile_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "EXE");
    fs::create_directories(root / "Daten" / "Allgemeines");
    fs::create_directories(root / "Daten" / "AC-Daten" / "Kestrel15");
    std::string fehler;
    ASSERT_TRUE(kx::demo::writeDemoLandscape(root, fehler)) << fehler;
    // The pictures and models the glider's aircraft data names: the import asks only that they
    // are there; the cockpit file it reads as the simulator does.
    for (const char* name : {"Instrumente.bmp", "Instrumentenbrett.bmp", "Kestrel15Innen.ddd", "Kestrel15.ddd"})
      std::ofstream(root / "Daten" / "AC-Daten" / "Kestrel15" / name) << "x";
    kx::files::writeFileAtomic(root / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15Cockpit.txt",
                               kx::demo::demoCockpitDefinition());
    // The low-resolution tile index: 2 x 2 tiles over the whole demo landscape, whose edges and
    // the heights file's origin give the flyable area.
    std::string index = "LR tiles\r\n9.6\r\n2 2\r\n1024\r\n";
    // The east and south edges come from the landscape's size in metres, turned into degrees.
    // South is the origin latitude minus that amount, since latitude falls southward.
    const double ost = kx::demo::kOriginLongitude + kx::demo::kLandscapeWidth / kx::landscape::kMeterProGradLaenge;
    const double sued = kx::demo::kOriginLatitude - kx::demo::kLandscapeHeight / kx::landscape::kMeterProGradBreite;
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 2; ++c) {
        // i = 0, 1, 2 gives the start, middle and end between a and b, so each tile spans half of
        // each side. A tile is written as west, east, north and south edge, followed by its
        // picture name.
        const auto grad = [](double a, double b, int i) { return std::to_string(a + (b - a) * i / 2) + "\r\n"; };
        index += grad(kx::demo::kOriginLongitude, ost, c) + grad(kx::demo::kOriginLongitude, ost, c + 1) +
                 grad(kx::demo::kOriginLatitude, sued, r) + grad(kx::demo::kOriginLatitude, sued, r + 1) + "t.jpg\r\n";
      }
    }
    const std::string name = kx::demo::kLandscapeName;
    ASSERT_TRUE(kx::files::writeFileAtomic(root / "Daten" / "Landschaften" / name / ("LR" + name + ".tei"), index));
    kx::files::setInstallationRoot(root);
    kx::files::clearPathCache();
    schreibe(installiert());
  }
  void TearDown() override {
    kx::files::setInstallationRoot({});
    fs::remove_all(root);
  }
  void schreibe(const Inhalt& i) {
    kx::files::writeFileAtomic(root / "Daten" / "KSXInfo.txt", i.Einstellungen);
    kx::files::writeFileAtomic(root / "Daten" / "Allgemeines" / "results.txt", i.Ergebnisse);
    kx::files::writeFileAtomic(root / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt", i.Flugzeugdaten);
  }
  // No file holds the type name, so it stays empty, and expectations clear Typname before they
  // compare.
  Inhalt aufDisk() {
    return {"", lies(root / "Daten" / "KSXInfo.txt"), lies(root / "Daten" / "Allgemeines" / "results.txt"),
            lies(root / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt")};
  }
  fs::path root;
};

TEST_F(Installation, ExportThenImportGivesTheFilesBack) {
  const fs::path datei = root / "flug.KX41";
  // The data path is passed as "..\\Daten\\" and the type with its trailing blanks; the archive
  // must equal Baue of the installed files.
  ASSERT_TRUE(Exportiere("..\\Daten\\", "Kestrel15  ", datei).ok());
  EXPECT_EQ(lies(datei), Baue(installiert()));
  // All three files are overwritten, so the import has to restore each one.
  schreibe({"", "anders\r\n", "anders\r\n", "anders\r\n"});
  std::string typ;
  const Ergebnis ergebnis = Importiere(datei, "..\\Daten\\", typ);
  ASSERT_TRUE(ergebnis.ok()) << ergebnis.meldung;
  EXPECT_EQ(typ, "Kestrel15  ");
  Inhalt soll = installiert();
  soll.Typname.clear();
  EXPECT_EQ(aufDisk(), soll);
  // No ".kx41-import" entry may be left anywhere under the root after a successful import.
  for (const auto& e : fs::recursive_directory_iterator(root))
    EXPECT_EQ(e.path().string().find(".kx41-import"), std::string::npos) << e.path();
}

// The video path and the serial port of the position output stay this machine's.
TEST_F(Installation, ImportKeepsThisMachinesVideoPathAndSerialPort) {
  Inhalt hier = installiert();
  hier.Einstellungen = gueltig("Hier", "\\Daten\\Videos\\mein.avi", "/dev/ttyUSB0");
  schreibe(hier);
  Inhalt fremd = installiert();
  fremd.Einstellungen = gueltig("Fremd", (root / "notizen.txt").string(), "/dev/pts/7");
  kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
  std::string typ;
  ASSERT_TRUE(Importiere(root / "fremd.KX41", "..\\Daten\\", typ).ok());
  // The whole settings file must equal the foreign settings, except for this machine's video path
  // and port.
  EXPECT_EQ(lies(root / "Daten" / "KSXInfo.txt"), gueltig("Fremd", "\\Daten\\Videos\\mein.avi", "/dev/ttyUSB0"));
}

// An archive whose settings the launcher could not read (another port in it too) leaves this
// machine's three files as they were, and says why.
TEST_F(Installation, ImportOfSettingsTheLauncherRefusesChangesNothing) {
  // Line 4, a number, reads "zwei".
  std::string zahlFalsch = gueltig("Fremd", "", "/dev/pts/7");
  size_t z4 = 0;
  for (int i = 0; i < 3; ++i) z4 = zahlFalsch.find("\r\n", z4) + 2;
  zahlFalsch.replace(z4, 10, "      zwei");
  // The first case is a single line, far too short to be settings. The other two blocks are broken
  // as well, yet the expected error is the settings one.
  for (const std::string& kaputt : {std::string("Fremd\r\n"), zahlFalsch}) {
    Inhalt fremd = installiert();
    fremd.Einstellungen = kaputt;
    fremd.Ergebnisse = fremd.Flugzeugdaten = "fremd\r\n";
    kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
    std::string typ;
    const Ergebnis e = Importiere(root / "fremd.KX41", "..\\Daten\\", typ);
    EXPECT_EQ(e.fehler, Fehler::EinstellungenFehlerhaft);
    EXPECT_EQ(e.meldung.rfind(kSetupReadError, 0), 0u) << e.meldung;
    EXPECT_NE(e.meldung.find("fremd.KX41"), std::string::npos) << e.meldung;
    Inhalt alt = installiert();
    alt.Typname.clear();
    EXPECT_EQ(aufDisk(), alt);
  }
}

// A full disk while the aircraft data, written last, is written: the three files stay as they were.
TEST_F(Installation, AFullDiskChangesNoneOfTheThreeFiles) {
  Inhalt neu = installiert();
  neu.Einstellungen = gueltig("Neu");
  neu.Ergebnisse = ergebnisse("Neu");
  neu.Flugzeugdaten = flugzeugdaten("Neu");
  kx::files::writeFileAtomic(root / "neu.KX41", Baue(neu));
  const fs::path daten = root / "Daten" / "AC-Daten" / "Kestrel15" / "Kestrel15ACData.txt";
  kx::files::setWriteStepHook(
      [&](std::string_view schritt, const fs::path& datei) { return !(schritt == "write" && datei == daten); });
  std::string typ;
  const Ergebnis e = Importiere(root / "neu.KX41", "..\\Daten\\", typ);
  kx::files::setWriteStepHook({});
  EXPECT_EQ(e.fehler, Fehler::SchreibFehler);
  // The error names the file that failed, and the other two files must also keep their old bytes.
  EXPECT_EQ(e.datei.filename(), daten.filename());
  Inhalt alt = installiert();
  alt.Typname.clear();
  EXPECT_EQ(aufDisk(), alt);
  EXPECT_TRUE(kxtest::leftovers(root).empty());
}

// Killed at any step of the import, the launcher's next start finds the three files all imported
// or all as they were, and nothing left behind.
TEST_F(Installation, AnImportKilledAtAnyStepIsWholeAfterTheNextStart) {
  Inhalt neu = installiert();
  neu.Einstellungen = gueltig("Neu");
  neu.Ergebnisse = ergebnisse("Neu");
  neu.Flugzeugdaten = flugzeugdaten("Neu");
  kx::files::writeFileAtomic(root / "neu.KX41", Baue(neu));
  Inhalt alt = installiert(), importiert = neu;
  alt.Typname.clear();
  importiert.Typname.clear();
  // The first function runs the import. The second runs finishFileGroups on Daten, as the next
  // start does. The third checks the outcome and writes the old files back for the next run; its
  // step number is not used.
  kxtest::killAtEachStep(
      [&] {
        std::string typ;
        Importiere(root / "neu.KX41", "..\\Daten\\", typ);
      },
      [&] { kx::files::finishFileGroups(root / "Daten"); },
      [&](int) {
        const Inhalt jetzt = aufDisk();
        // A mix, such as new settings with old results, fails here.
        EXPECT_TRUE(jetzt == alt || jetzt == importiert) << jetzt.Einstellungen << jetzt.Ergebnisse;
        EXPECT_TRUE(kxtest::leftovers(root).empty()) << kxtest::leftovers(root).front();
        schreibe(installiert());
      });
}

TEST_F(Installation, ExportWithAMissingFileCreatesNothing) {
  fs::remove(root / "Daten" / "Allgemeines" / "results.txt");
  const Ergebnis e = Exportiere("..\\Daten\\", "Kestrel15", root / "x.KX41");
  EXPECT_EQ(e.fehler, Fehler::DateiFehlt);
  EXPECT_EQ(e.datei.filename(), "results.txt");
  // No archive file may exist when one of the sources is missing.
  EXPECT_FALSE(fs::exists(root / "x.KX41"));
}

// A file past the largest archive is refused by its size, before it is read.
TEST_F(Installation, AHugeFileIsRefusedUnread) {
  const fs::path gross = root / "gross.KX41";
  kx::files::writeFileAtomic(gross, Baue(installiert()));
  fs::resize_file(gross, 1ull << 30);  // sparse: takes no room
  std::string typ;
  EXPECT_EQ(Importiere(gross, "..\\Daten\\", typ).status, Status::TooLarge);
  Inhalt alt = installiert();
  alt.Typname.clear();
  EXPECT_EQ(aufDisk(), alt);
}

TEST_F(Installation, ImportOfAnUninstalledTypeOrAnUnwritableFileReplacesNothing) {
  Inhalt fremd = installiert();
  fremd.Typname = "Merlin18";
  fremd.Einstellungen = gueltig("Neu");
  kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
  std::string typ;
  const Ergebnis e = Importiere(root / "fremd.KX41", "..\\Daten\\", typ);
  // Merlin18 has no folder under AC-Daten, so the import names it and stops.
  EXPECT_EQ(e.fehler, Fehler::TypNichtInstalliert);
  EXPECT_EQ(e.datei.filename(), "Merlin18");
  Inhalt alt = installiert();
  alt.Typname.clear();
  EXPECT_EQ(aufDisk(), alt);

  // The result file's place is taken by a folder: nothing is replaced either.
  Inhalt neu = installiert();
  neu.Einstellungen = gueltig("Neu");
  kx::files::writeFileAtomic(root / "neu.KX41", Baue(neu));
  fs::remove(root / "Daten" / "Allgemeines" / "results.txt");
  // A directory at results.txt's path makes that write fail, and the settings must still hold
  // their old bytes.
  fs::create_directories(root / "Daten" / "Allgemeines" / "results.txt");
  const Ergebnis f = Importiere(root / "neu.KX41", "..\\Daten\\", typ);
  EXPECT_EQ(f.fehler, Fehler::SchreibFehler);
  EXPECT_EQ(lies(root / "Daten" / "KSXInfo.txt"), installiert().Einstellungen);

  // A damaged file writes nothing.
  std::string b = Baue(neu);
  // Offset 30 lies inside the type name, which starts at 28, so the check value no longer fits.
  b[30] ^= 1;
  kx::files::writeFileAtomic(root / "kaputt.KX41", b);
  EXPECT_EQ(Importiere(root / "kaputt.KX41", "..\\Daten\\", typ).status, Status::BadCheckValue);
  EXPECT_EQ(lies(root / "Daten" / "KSXInfo.txt"), installiert().Einstellungen);
}

// Settings the simulator could not fly here are refused with the line at fault; the goal airfield
// counts only where the start scenario does not replace it by the home airfield (3..6), a task
// point only where the start scenario flies it, and a name as the simulator reads it (blanks
// trimmed, nothing else).
TEST_F(Installation, SettingsTheSimulatorWouldRefuseAreNotImported) {
  // zeile is the settings line the refusal must name, and 0 goes with Unbrauchbar::Keine, where
  // the import succeeds.
  struct Fall {
    const char* was;
    std::function<void(SetupType&)> aendere;
    Unbrauchbar grund;
    int zeile;
    std::function<void(std::string&)> roh = {};  // changes the settings bytes as written
  } faelle[] = {
      {"landscape not installed", [](SetupType& s) { s.Landschaftsname = "Nowhere"; }, Unbrauchbar::LandschaftFehlt, 5},
      {"landscape name longer than the simulator reads",
       [](SetupType& s) { s.Landschaftsname = std::string(kx::demo::kLandscapeName) + "-und-noch-mehr"; },
       Unbrauchbar::LandschaftsnameUngueltig, 5},
      {"landscape path", [](SetupType& s) { s.Landschaftsname = "/etc"; }, Unbrauchbar::LandschaftsnameUngueltig, 5},
      {"glider path", [](SetupType& s) { s.Flugzeugtyp = "../x"; }, Unbrauchbar::TypnameUngueltig, 6},
      {"glider not installed", [](SetupType& s) { s.Flugzeugtyp = "Merlin18"; }, Unbrauchbar::TypFehlt, 6},
      {"home airfield", [](SetupType& s) { s.EigenerFlugplatz = 999; }, Unbrauchbar::FlugplatzFehlt, 19},
      {"goal airfield",
       [](SetupType& s) {
         s.Startszenario = 2;
         s.Zielflugplatz = 3;
       },
       Unbrauchbar::FlugplatzFehlt, 20},
      {"goal replaced by the home airfield",
       [](SetupType& s) {
         // Scenario 4 replaces the goal by the home airfield, so goal 999 is ignored.
         s.Startszenario = 4;
         s.Zielflugplatz = 999;
         s.Wendepunkt1Breite = 51.73;
         s.Wendepunkt1Laenge = 9.42;
       },
       Unbrauchbar::Keine, 0},
      // The launcher's writer trims what its reader would: the bytes are changed behind it.
      {"landscape name behind a control byte", [](SetupType&) {}, Unbrauchbar::LandschaftsnameUngueltig, 5,
       [](std::string& b) { b.insert(zeilenanfang(b, 5), "\x01"); }},
      {"glider type before a tab", [](SetupType&) {}, Unbrauchbar::TypnameUngueltig, 6,
       [](std::string& b) { b.insert(zeilenanfang(b, 6) + 9, "\t"); }},
      {"turn point 1 at 0N 0E",
       [](SetupType& s) {
         s.Startszenario = 3;
         s.Wendepunkt1Breite = s.Wendepunkt1Laenge = 0;
       },
       Unbrauchbar::AufgabenpunktAusserhalb, 25},
      {"turn point 2 at 89N 179E",
       [](SetupType& s) {
         s.Startszenario = 5;
         s.Wendepunkt1Breite = 51.73;
         s.Wendepunkt1Laenge = 9.42;
         s.Wendepunkt2Breite = 89;
         s.Wendepunkt2Laenge = 179;
       },
       Unbrauchbar::AufgabenpunktAusserhalb, 27},
      {"goal in the landscape, west of the flyable area",
       [](SetupType& s) {
         s.Startszenario = 2;
         s.Wendepunkt1Breite = 51.73;
         s.Wendepunkt1Laenge = 9.05;
       },
       Unbrauchbar::AufgabenpunktAusserhalb, 26},
      {"air start at 0N 0E",
       [](SetupType& s) {
         s.Startszenario = 8;
         s.StartlinieBreite = s.StartlinieLaenge = 0;
       },
       Unbrauchbar::AufgabenpunktAusserhalb, 23},
      // The simulator reads a name's first 20 characters, the launcher the text before a "!".
      {"landscape name followed by \"!x\"", [](SetupType&) {}, Unbrauchbar::LandschaftFehlt, 5,
       [](std::string& b) { b.insert(zeilenanfang(b, 5) + std::string(kx::demo::kLandscapeName).size(), "!x"); }},
      {"glider type followed by \"!x\"", [](SetupType&) {}, Unbrauchbar::TypFehlt, 6,
       [](std::string& b) { b.insert(zeilenanfang(b, 6) + 9, "!x"); }},
      {"thermal strength 2147483647", [](SetupType& s) { s.Thermikstaerke = INT32_MAX; }, Unbrauchbar::WertAusserhalb,
       7},
      {"wind 2147483647", [](SetupType& s) { s.Windstaerke = INT32_MAX; }, Unbrauchbar::WertAusserhalb, 8},
      {"start time -2^31", [](SetupType& s) { s.Startzeit = INT32_MIN; }, Unbrauchbar::WertAusserhalb, 11},
      {"start time 2^31 - 1", [](SetupType& s) { s.Startzeit = INT32_MAX; }, Unbrauchbar::WertAusserhalb, 11},
      {"negative water ballast", [](SetupType& s) { s.Wasserballast = -5; }, Unbrauchbar::WertAusserhalb, 12},
      // The simulator reads lines 8, 9, 10 and 12 in single precision.
      {"wind 50.0000001, 50 in single precision", [](SetupType&) {}, Unbrauchbar::Keine, 0,
       [](std::string& b) { b.replace(zeilenanfang(b, 8), 10, "50.0000001"); }},
      {"wind 50.00001, above 50 in single precision too", [](SetupType&) {}, Unbrauchbar::WertAusserhalb, 8,
       [](std::string& b) { b.replace(zeilenanfang(b, 8), 10, "  50.00001"); }},
      {"water ballast 1000.00002, 1000 in single precision", [](SetupType&) {}, Unbrauchbar::Keine, 0,
       [](std::string& b) { b.replace(zeilenanfang(b, 12), 10, "1000.00002"); }},
      {"wind direction 2^31 - 1", [](SetupType& s) { s.Windrichtung = INT32_MAX; }, Unbrauchbar::WertAusserhalb, 9},
      {"wind direction -1", [](SetupType& s) { s.Windrichtung = -1; }, Unbrauchbar::WertAusserhalb, 9},
      {"start scenario 99", [](SetupType& s) { s.Startszenario = 99; }, Unbrauchbar::WertAusserhalb, 18},
      {"start scenario 12", [](SetupType& s) { s.Startszenario = 12; }, Unbrauchbar::WertAusserhalb, 18},
      {"weather, start time and scenario at the edges of their ranges",
       [](SetupType& s) {
         // Each value sits at the top of its accepted range, and 11 is the highest scenario
         // accepted.
         s.Thermikstaerke = 20;
         s.Windrichtung = 360;
         s.Startszenario = 11;
         s.Windstaerke = 50;
         s.Boeenstaerke = 50;
         s.Startzeit = 86400;
         s.Wasserballast = 1000;
       },
       Unbrauchbar::Keine, 0},
      // The demo's competitor-definition file holds definitions 0..18.
      {"competitor definition 19",
       [](SetupType& s) {
         s.AnzahlKonkurrenten = 2;
         s.KonkurrentName[0] = "Anna";
         s.KonkurrentName[1] = "Bert";
         s.KonkurrentDefinition[0] = 18;
         s.KonkurrentDefinition[1] = 19;
         s.KonkurrentGeschick[0] = s.KonkurrentGeschick[1] = 5;
       },
       Unbrauchbar::WertAusserhalb, 35},
      {"competitor definition 1000, which the launcher reads",
       [](SetupType& s) {
         s.AnzahlKonkurrenten = 1;
         s.KonkurrentName[0] = "Anna";
         s.KonkurrentDefinition[0] = 1000;
         s.KonkurrentGeschick[0] = 5;
       },
       Unbrauchbar::WertAusserhalb, 34},
      {"competitor definition 18, the last installed",
       [](SetupType& s) {
         s.AnzahlKonkurrenten = 1;
         s.KonkurrentName[0] = "Anna";
         s.KonkurrentDefinition[0] = 18;
         s.KonkurrentGeschick[0] = 5;
       },
       Unbrauchbar::Keine, 0},
      {"a point outside that the scenario does not fly",
       [](SetupType& s) {
         // Scenario 3 does not fly turn point 2, so 0N 0E there is ignored.
         s.Startszenario = 3;
         s.Wendepunkt1Breite = 51.73;
         s.Wendepunkt1Laenge = 9.42;
         s.Wendepunkt2Breite = s.Wendepunkt2Laenge = 0;
       },
       Unbrauchbar::Keine, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    SetupType s{};
    LeseSetupBytes(s, "", "presets", [](const std::string&) {});
    s.Pilotenname = "Fremd";
    s.Landschaftsname = kx::demo::kLandscapeName;
    s.Flugzeugtyp = "Kestrel15";
    f.aendere(s);
    Inhalt fremd = installiert();
    fremd.Einstellungen = SetupDateiBytes(s);
    // Raw edits change bytes after SetupDateiBytes, where the writer cannot trim them. Value
    // fields are replaced ten characters at a time. Floats near 50 are 2^-18 ≈ 3.8e-6 apart, so
    // 50.0000001 reads as 50 while 50.00001 does not. Near 1000 they are 2^-14 ≈ 6.1e-5 apart, so
    // 1000.00002 reads as 1000.
    if (f.roh) f.roh(fremd.Einstellungen);
    // The launcher's reader takes them.
    SetupType gelesen{};
    // The launcher's own reader must accept the bytes, so each refusal below comes from the
    // import's further checks.
    ASSERT_TRUE(LeseSetupBytes(gelesen, fremd.Einstellungen, "fremd"));
    kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
    std::string typ;
    const Ergebnis e = Importiere(root / "fremd.KX41", "..\\Daten\\", typ);
    EXPECT_EQ(e.grund, f.grund);
    EXPECT_EQ(e.zeile, f.zeile);
    // A successful import changed the files, so the old ones are written back for the next case.
    if (f.grund == Unbrauchbar::Keine) {
      EXPECT_TRUE(e.ok()) << e.meldung;
      schreibe(installiert());
      continue;
    }
    EXPECT_EQ(e.fehler, Fehler::EinstellungenUnbrauchbar);
    Inhalt alt = installiert();
    alt.Typname.clear();
    EXPECT_EQ(aufDisk(), alt);
  }
}

// An aircraft block the simulator's reader refuses, or whose cockpit file or models the type's
// folder lacks, is never written over the installed file: the refusal names the archive, the block
// and the line, and the three files stay as they were. Blocks the simulator flies are imported.
TEST_F(Installation, AircraftDataTheSimulatorCannotReadIsNotImported) {
  // A readable block under the name "Fremd"; each case changes one of its lines with mitZeile.
  const std::string gut = flugzeugdaten("Fremd");
  struct Fall {
    const char* was;
    std::string daten;
    // 0 lets the reader name any line, as long as it is a number.
    int zeile;
  } faelle[] = {
      {"garbage", "\x7F" "ELF\x02\x01\x01\r\n\xFF\xFE\x00\x01", 0},
      {"cut to a third", gut.substr(0, gut.size() / 3), 0},
      {"a value line without its value", mitZeile(gut, 86, "zehn"), 86},
      {"aspect ratio 0", mitZeile(gut, 85, "0   Aspect ratio"), 85},
      {"aspect ratio -1", mitZeile(gut, 85, "-1"), 85},
      {"a polar row off the lift-coefficient grid", mitZeile(gut, 17, "0.05\t0.0208"), 17},
      {"mass 3.4e38", mitZeile(gut, 88, "3.4e38"), 88},
      {"wing area 1e-30", mitZeile(gut, 86, "1e-30"), 86},
      {"wing area 3e38", mitZeile(gut, 86, "3e38"), 86},
      {"a lift coefficient 3e38", mitZeile(gut, 40, "-20\t3e38"), 40},
      {"a cockpit file not installed", mitZeile(gut, 124, "FremdCockpit.txt"), 124},
      {"an outside model not installed", mitZeile(gut, 127, "Fremd.ddd"), 127},
      // Values their lines cannot mean.
      {"a whole polar of -4.9", mitZeile(gut, 7, "-1.0\t-4.9"), 7},
      {"a running engine's drag on a glider without engine", mitZeile(gut, 20, "0.3\t-0.02"), 20},
      {"engine value -1", mitZeile(gut, 128, "-1"), 128},
      {"load-factor limit -1", mitZeile(gut, 113, "-1"), 113},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Inhalt fremd = installiert();
    fremd.Einstellungen = gueltig("Fremd");
    fremd.Ergebnisse = ergebnisse("Fremd");
    fremd.Flugzeugdaten = f.daten;
    kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
    std::string typ;
    const Ergebnis e = Importiere(root / "fremd.KX41", "..\\Daten\\", typ);
    EXPECT_EQ(e.fehler, Fehler::FlugzeugdatenFehlerhaft);
    const std::string block = (root / "fremd.KX41").string() + " (Kestrel15ACData.txt):";
    // The message starts with the archive path and the block's file name in parentheses, followed
    // by the line and the reason.
    ASSERT_EQ(e.meldung.rfind(block, 0), 0u) << e.meldung;
    // The line: as given, or any line where the reader's own account decides it.
    const std::string zeile = e.meldung.substr(block.size(), e.meldung.find(": ", block.size()) - block.size());
    EXPECT_TRUE(f.zeile > 0 ? zeile == std::to_string(f.zeile)
                            : !zeile.empty() && zeile.find_first_not_of("0123456789") == std::string::npos)
        << e.meldung;
    Inhalt alt = installiert();
    alt.Typname.clear();
    EXPECT_EQ(aufDisk(), alt);
  }
  // CR-only line ends, and values at the edges of the ranges the simulator flies.
  std::string nurCR = gut;
  // Removing every LF leaves CR-only line ends, which must still be read and imported unchanged.
  nurCR.erase(std::remove(nurCR.begin(), nurCR.end(), '\n'), nurCR.end());
  const std::string angenommen[] = {
      nurCR,
      mitZeile(mitZeile(mitZeile(mitZeile(gut, 85, "60"), 86, "5"), 88, "5000"), 39, "\t 3"),
      mitZeile(mitZeile(mitZeile(gut, 85, "3"), 86, "50"), 88, "50"),
      mitZeile(mitZeile(gut, 113, "0"), 130, "1000"),
      mitZeile(gut, 113, "20"),
  };
  for (const std::string& daten : angenommen) {
    // The pointer difference is the case's index in the array, printed on failure.
    SCOPED_TRACE(&daten - angenommen);
    Inhalt fremd = installiert();
    fremd.Flugzeugdaten = daten;
    kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
    std::string typ;
    const Ergebnis e = Importiere(root / "fremd.KX41", "..\\Daten\\", typ);
    EXPECT_TRUE(e.ok()) << e.meldung;
    // An accepted block is stored byte for byte.
    EXPECT_EQ(aufDisk().Flugzeugdaten, daten);
    schreibe(installiert());
  }
}

// A results block the project's result reader refuses would break the debriefing: it is never
// imported, and the refusal names the archive, the block and the line.
TEST_F(Installation, ResultsTheResultReaderRefusesAreNotImported) {
  // A readable results file for pilot "Fremd"; each case changes or cuts it.
  const std::string gut = ergebnisse("Fremd");
  const struct {
    const char* was;
    std::string ergebnisse;
    int zeile;
  } faelle[] = {
      {"a task type the reader does not know", mitZeile(gut, 7, "9"), 7},
      {"cut after the task name", gut.substr(0, zeilenanfang(gut, 10)), 10},
      {"settings in the results block", gueltig("Fremd"), 6},
      // Figures beyond any flight, which no program could show.
      {"an elapsed time of 3e38 s", mitZeile(gut, 21, "3e38  s"), 21},
      {"3e38 points", mitZeile(gut, 24, "3e38  Punkte"), 24},
      {"a distance of -1 km", mitZeile(gut, 22, "-1.0  km"), 22},
      {"an elapsed time of 100 hours", mitZeile(gut, 21, "360000  s"), 21},
      {"a task length of 1e6 km", mitZeile(gut, 8, "1000000.00"), 8},
      {"a start time of 1000 hours", mitZeile(gut, 16, "1000 :00 :00"), 16},
      {"an engine time of -1 s", mitZeile(gut, 28, "-1.0  s"), 28},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    Inhalt fremd = installiert();
    fremd.Ergebnisse = f.ergebnisse;
    kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
    std::string typ;
    const Ergebnis e = Importiere(root / "fremd.KX41", "..\\Daten\\", typ);
    EXPECT_EQ(e.fehler, Fehler::ErgebnisseFehlerhaft);
    // The message names the archive, results.txt and the expected line, followed by ": ".
    EXPECT_EQ(e.meldung.rfind((root / "fremd.KX41").string() + " (results.txt):" + std::to_string(f.zeile) + ": ", 0),
              0u)
        << e.meldung;
    Inhalt alt = installiert();
    alt.Typname.clear();
    EXPECT_EQ(aufDisk(), alt);
  }
  // The largest figures a flight can give are imported.
  const std::string groesste = mitZeile(
      mitZeile(mitZeile(mitZeile(mitZeile(gut, 21, "359999  s"), 22, "9999.9  km"), 23, "9999.90  km/h"), 24,
               "999999  Punkte"),
      8, "9999.99");
  Inhalt fremd = installiert();
  fremd.Ergebnisse = groesste;
  kx::files::writeFileAtomic(root / "fremd.KX41", Baue(fremd));
  std::string typ;
  const Ergebnis e = Importiere(root / "fremd.KX41", "..\\Daten\\", typ);
  EXPECT_TRUE(e.ok()) << e.meldung;
  EXPECT_EQ(aufDisk().Ergebnisse, groesste);
}

}  // namespace
