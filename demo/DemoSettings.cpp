#include "DemoSettings.h"

#include <cmath>

#include "DemoInstallation.h"
#include "DemoLandscape.h"
#include "DemoTasks.h"
#include "Paths.h"

namespace kx::demo {

namespace {

// Degrees to the settings file's five decimals, so the record reads back as it was written.
double fuenfStellen(double grad) { return std::round(grad * 1e5) / 1e5; }

}  // namespace

SetupType demoSettings() {
  SetupType s;
  s.Pilotenname = "Demo Pilot";
  s.Verein = "Kestrix Segelflug";
  s.Flugzeugkennung = "KX";
  s.Aufloesung = 2;  // 800 x 600
  s.Landschaftsname = kLandscapeName;
  s.Flugzeugtyp = kGliderType;
  s.Thermikstaerke = 7;
  s.Windstaerke = 2;
  s.Windrichtung = 90;  // blowing towards east
  s.Boeenstaerke = 2;
  s.Startzeit = 12 * 3600;
  s.Wasserballast = 0;
  s.SoundAn = 1;
  s.Zufallssteuerung = 0;  // reproducible weather
  s.Flugmodell = 0;
  s.Navmodell = 0;
  s.WPDokumentation = 0;
  // Free flight from a ground start at the home airfield Waldwiese, a winch airfield: Space starts
  // the winch launch. No task is planned: the turn-point coordinates stay 0; the start point is the
  // airfield.
  s.Startszenario = 9;
  s.EigenerFlugplatz = 0;
  s.Zielflugplatz = 0;
  s.StartlinieLaenge = fuenfStellen(kOriginLongitude + kDemoAirfields[0].x / 68530.59675852);
  s.StartlinieBreite = fuenfStellen(kOriginLatitude - kDemoAirfields[0].y / 111312.14072877);
  s.Abflughoehe = 1000;
  s.MindestAnkunftshoehe = 0;
  s.Eingabegeraet = 0;  // keyboard
  s.Mogelfaktor = 0;
  s.AnzahlKonkurrenten = 0;
  setBuiltInCompetitors(s);
  s.Aussenansicht = 1;
  s.KumpelInfo = 1;
  s.Wolkenhilfe = 1;
  s.Landestoss = 1;
  s.Trudeln = 1;
  s.Unzerbrechlich = 0;
  s.Grafiktreiber = 1;  // OpenGL
  s.Lautstaerke = 400;
  s.LetzteKarteikarte = 0;
  s.Sprache = 2;    // English
  s.Einheiten = 1;  // metric
  s.StartZeitzaehlung = 0;
  s.WendepunkteEinzeichnen = 1;
  s.DokuKamera = 0;
  s.Copilot = 0;
  s.SeilrissWahrscheinlichkeit = 0;
  s.Wolkengrafik = 0;
  s.Animationen = 0;  // no external video player
  s.SichtweitenFaktor = 7;
  s.SichtweiteObjekte = 10;
  s.Objektdichte = 10;
  s.Bremsklappenbedienung = 0;
  s.JoystickKennung = 1;
  s.ZeitrafferSperre = 0;
  s.SeitenruderEmpfindlichkeit = 5;
  s.AutoGenDichte1 = 8;
  s.AutoGenDichte2 = 10;
  s.AviBreite = 320;
  s.AviHoehe = 240;
  s.AviBildrate = 8;
  s.AviKompression = 10000;
  s.AviGroesse = 300;
  s.AviCodec = 0;
  s.SichtweiteMitHoehe = 1;
  s.Videopfad = "";  // the simulator's default video file
  s.VolleDetails = 0;
  s.Cockpitbewegung = 7;
  s.Kanzelreflexionen = 1;
  s.MotorErlaubt = 0;  // a pure glider
  s.Selbststart = 0;
  s.Texturfarbtiefe = 32;
  s.MaxFramerate = 25;
  s.GrafikkartenModus = 0;
  s.ZweiFensterEinstellung = 0;
  s.Grasbueschel = 1;
  return s;
}

SetupType demoAirStartSettings() {
  SetupType s = demoSettings();
  s.Startszenario = 8;
  s.StartlinieBreite = fuenfStellen(kOriginLatitude - (kDemoAirfields[0].y + 3000) / 111312.14072877);
  return s;
}

SetupType demoTaskSettings(int32_t taskType, int32_t documentation) {
  SetupType s = demoSettings();
  const DemoTask task = demoTask(taskType);
  if (task.points.empty()) return s;
  // The task as the planner confirms it: its points 1 to 3 are the start line and the two turn
  // points (a goal flight's goal is turn point 1; the orientation flight's goal is point 1).
  auto longitude = [](double x) { return kOriginLongitude + x / 68530.59675852; };
  auto latitude = [](double y) { return kOriginLatitude - y / 111312.14072877; };
  double* const laenge[] = {&s.StartlinieLaenge, &s.Wendepunkt1Laenge, &s.Wendepunkt2Laenge};
  double* const breite[] = {&s.StartlinieBreite, &s.Wendepunkt1Breite, &s.Wendepunkt2Breite};
  for (size_t i = 0; i < 3; ++i) {
    *laenge[i] = i < task.points.size() ? longitude(task.points[i].x) : 0.0;
    *breite[i] = i < task.points.size() ? latitude(task.points[i].y) : 0.0;
  }
  s.Startszenario = task.scenario;
  s.EigenerFlugplatz = task.homeAirfield;
  s.Zielflugplatz = task.goalAirfield;
  s.Abflughoehe = 1000;
  s.WPDokumentation = documentation == 1 ? 1 : 0;
  // Three computer-flown competitors of the built-in list, a weak, a middling and a strong pilot,
  // in the three glider classes.
  if (taskType <= 4) {
    s.AnzahlKonkurrenten = 3;
    constexpr int32_t skill[] = {3, 6, 9};
    for (size_t k = 0; k < 3; ++k) s.KonkurrentGeschick[k] = skill[k];
  }
  return s;
}

bool writeDemoSettings(const std::filesystem::path& root, const SetupType& settings, std::string& error) {
  return SchreibeSetupDatei(settings, kx::files::resolve("Daten\\KSXInfo.txt", root), &error);
}

bool writeDemoSettings(const std::filesystem::path& root, std::string& error) {
  return writeDemoSettings(root, demoSettings(), error);
}

}  // namespace kx::demo
