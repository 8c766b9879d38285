#include "DemoSettings.h"

#include "DemoInstallation.h"
#include "Paths.h"

namespace kx::demo {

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
  s.Startszenario = 9;  // free flight, ground start at the own airfield
  s.EigenerFlugplatz = 0;
  s.Zielflugplatz = 0;
  // No task is planned: the start and turn-point coordinates stay 0.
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

bool writeDemoSettings(const std::filesystem::path& root, std::string& error) {
  return SchreibeSetupDatei(demoSettings(), kx::files::resolve("Daten\\KSXInfo.txt", root), &error);
}

}  // namespace kx::demo
