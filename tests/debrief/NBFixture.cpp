/*
 * Builds a throwaway installation under /tmp for the debriefing's readers. The constructor makes
 * the folders, writes the demo glider, fills settings, result, track and airfields in memory, and
 * points the path lookup at the new root. write() turns those members into files, and readAll()
 * runs the readers. The destructor resets the root and the path cache before deleting the tree, so
 * an Installation must outlive every read made against it.
 */
#include "NBFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "DemoAircraft.h"
#include "NBAllgemeines.h"
#include "NBLandschafttools.h"
#include "NBVariablen.h"
#include "NBstrings.h"
#include "Paths.h"
#include "Wav.h"

namespace nbtest {
namespace fs = std::filesystem;

// Parent folders are created first. The stream is binary, so the CR LF pairs in text reach the
// file unchanged.
void writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Produces the layout LeseFlugplatzdatei reads. It starts with the count, then for each airfield
// its position as number, the name, the code and the launch kind, a winch or tow number of 3, and
// a list of n = 2 holding "4 5". Two runway blocks follow.
std::string airportInfo(const std::vector<Airfield>& fields) {
  std::string s = std::to_string(fields.size()) + "\r\n";
  int n = 0;
  // Each block is heading, flag 1, four pairs and six filler lines. The pairs step east by 0.001
  // degrees at one latitude, so the first pair is exactly the given reference point. For example,
  // lon 9.30 gives 9.3000000, 9.3010000, 9.3020000 and 9.3030000.
  auto block = [&s](double heading, double lon, double lat) {
    char line[64];
    std::snprintf(line, sizeof line, "%g\r\n1\r\n", heading);
    s += line;
    for (int i = 0; i < 4; ++i) {
      std::snprintf(line, sizeof line, "%.7f %.7f\r\n", lon + i * 0.001, lat);
      s += line;
    }
    s += "-1\r\n800\r\n30\r\n4\r\n700\r\n0\r\n";
  };
  for (const Airfield& f : fields) {
    s += std::to_string(n++) + "\r\n" + f.name + "\r\n" + f.code + "\r\n" + std::to_string(f.launchKind) +
         "\r\n3\r\n2\r\n4 5\r\n";
    block(f.heading1, f.lon1, f.lat1);
    block(f.heading2, f.lon2, f.lat2);
  }
  return s;
}

Installation::Installation() {
  char pattern[] = "/tmp/nbtestXXXXXX";
  // mkdtemp fills in the X's of pattern in place, so root_ names a fresh, unique folder.
  root_ = mkdtemp(pattern);
  for (const char* d : {"EXE", "Daten/Sound", "Daten/AC-Daten/Kestrel15", "Daten/Allgemeines", "Daten/Landschaften/Testland"}) {
    fs::create_directories(root_ / d);
  }
  std::string error;
  EXPECT_TRUE(kx::demo::writeDemoAircraft(root_, error)) << error;

  setBuiltInCompetitors(settings);
  settings.Pilotenname = "Anna Beispielpilotin-Langname";  // 29 characters, 20 kept
  settings.Verein = "LSV Testtal";
  settings.Flugzeugkennung = "D-1234";
  settings.Aufloesung = 3;
  settings.Startszenario = 1;
  settings.Grafiktreiber = 1;
  settings.Landschaftsname = "Testland";
  settings.Flugzeugtyp = "Kestrel15";
  settings.Thermikstaerke = 6;
  settings.Windstaerke = 4;
  settings.Windrichtung = 90;
  settings.SoundAn = 1;
  settings.WPDokumentation = 1;
  settings.EigenerFlugplatz = 0;
  settings.Zielflugplatz = 1;
  settings.StartlinieBreite = 51.5;
  settings.StartlinieLaenge = 9.25;
  settings.Wendepunkt1Breite = 51.6;
  settings.Wendepunkt1Laenge = 9.5;
  settings.Wendepunkt2Breite = 51.45;
  settings.Wendepunkt2Laenge = 9.6;
  settings.Abflughoehe = 1000;
  settings.Mogelfaktor = 1;
  settings.AnzahlKonkurrenten = 2;
  settings.KonkurrentName[0] = "Bruno K.";
  settings.KonkurrentDefinition[0] = 3;
  settings.KonkurrentGeschick[0] = 7;
  settings.KonkurrentName[1] = "Greta W.";
  settings.KonkurrentDefinition[1] = 5;
  settings.KonkurrentGeschick[1] = 4;
  settings.Lautstaerke = 300;
  settings.Sprache = 2;
  settings.Einheiten = 1;

  result.Datum = "14.06.26";
  result.Pilotenname = "Anna B.";
  result.Verein = "LSV Testtal";
  result.Flugzeugname = "Kestrel 15";
  result.Flugzeugkennung = "KX";
  result.Flugzeugklasse = 3;
  result.Aufgabentyp = 4;
  result.Aufgabenlaenge = 91.8;
  result.Aufgabenname = "Triangle";
  result.Gelandet = true;
  result.Startflugplatz = "Waldwiese";
  result.Startpunkt = {51.78439, 9.3575};
  result.Wendepunkt1 = {51.88321, 9.67123};
  result.Wendepunkt2 = {51.5553, 9.61286};
  result.Zielflugplatz = "Eulenheide";
  // Times are seconds of the day: 12:11:20 is 43880 s and 13:35:06 is 48906 s. Their difference,
  // 5026 s, is the Flugdauer below. 91.8 km in 5026 s gives the Schnitt of 65.75 km/h.
  result.Zeiten[0] = 12 * 3600 + 11 * 60 + 20;
  result.Zeiten[1] = 12 * 3600 + 31 * 60 + 46;
  result.Zeiten[2] = 13 * 3600 + 4;
  result.Zeiten[3] = 13 * 3600 + 35 * 60 + 6;
  result.Abflughoehe = 1000;
  result.Flugdauer = 5026;
  result.Strecke = 91.8;
  result.Schnitt = 65.75;
  result.Punkte = 12072;
  result.EinheitZeit = " sek";
  result.EinheitStrecke = " km";
  result.EinheitFahrt = " km/h";
  result.Punktetext = " Points";
  result.Konkurrenten = {{0, "Other Name 1   ", 91.8, 71.35, 13100, "Kestrel15 ", "did finish"},
                         {1, "Other Name 2   ", 63.4, 58.12, 3980, "Merlin18  ", "landed outside"}};
  result.Zufallsstartwert = 24137;
  result.Flugnummer = 123;

  FlugwegpunktTyp p;
  p.Uhrzeit = 43200;
  p.Breitengrad = 51.5;
  p.Laengengrad = 9.25;
  p.Flughoehe = 340;
  p.Gelaendehoehe = 300;
  p.Querlage = 1.5f;
  p.Laengslage = -2.0f;
  p.Steuerkurs = 160;
  p.Luftgeschwindigkeit = 25;
  p.Variometer = 1.25f;
  p.Luftmassensteigen = 2.5f;
  // Three samples two seconds apart, each 20 m higher than the last: 340, 360, 380 m.
  track = {p, p, p};
  track[1].Uhrzeit = 43202;
  track[1].Flughoehe = 360;
  track[2].Uhrzeit = 43204;
  track[2].Flughoehe = 380;

  // One winch airfield and one aerotow airfield, named like the result's start and goal airfields.
  airfields = {{"Waldwiese", "TL01", 1, 70, 250, 9.30, 51.76, 9.32, 51.77},
               {"Eulenheide", "TL02", 2, 180, 0, 9.60, 51.55, 9.61, 51.56}};

  // Set last, so every path lookup from here on resolves inside the temporary tree.
  kx::files::setInstallationRoot(root_);
}

Installation::~Installation() {
  // Reset before the tree goes, so no cached path points into a deleted folder.
  kx::files::setInstallationRoot({});
  kx::files::clearPathCache();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void Installation::write() const {
  // An ASSERT here leaves write() at the first failed file, and the files after it are not
  // written.
  ASSERT_TRUE(SchreibeSetupDatei(settings, root_ / "Daten/KSXInfo.txt"));
  ASSERT_TRUE(kx::flightfiles::writeResultFile(general() / "results.txt", result));
  ASSERT_TRUE(kx::flightfiles::writeTrackFile(general() / "flightpath.trs", track, {}));
  writeText(landscape() / "Airportinfo.txt", airportInfo(airfields));
  writeText(landscape() / "heights.txh", "Testland\r\n9.0\r\n0.0\r\n0.0\r\n51.5\r\n1 2 3\r\n");
  kx::audio::PcmData click;
  click.channels = 1;
  click.sampleRate = 22050;
  click.bitsPerSample = 16;
  // A short, constant 16-bit mono tone, just enough to make a valid WAV file.
  click.samples.assign(400, 0x10);
  const std::vector<uint8_t> wav = kx::audio::encodeWav(click);
  writeText(root_ / "Daten/Sound/camera.wav", std::string(wav.begin(), wav.end()));
  // Cleared after writing, so lookups made before this call do not hide the new files.
  kx::files::clearPathCache();
}

void Installation::readAll() {
  // Variables and the string table are emptied first, so a second call does not mix in what an
  // earlier one read. The readers then run in the program's start-up order.
  nb::SetzeVariablenZurueck();
  nb::LeereStringTable();
  nb::LeseEinstellungenNB();
  nb::InitStringTable();
  nb::InitPaths();
  nb::ReadHeightsFile();
  nb::LeseFlugzeugdatenNB();
  nb::LeseAirportInfoNB();
  nb::LeseErgebnisDatei();
}

}  // namespace nbtest
