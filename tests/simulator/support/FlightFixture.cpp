/*
 * Prepares flight-model tests in shared state. loadAircraftData resets the modules and passes an
 * aircraft text through the real file reader. loadDemoGliderOverFlatGround adds a flat landscape
 * around the demo glider, and setUpFreeFlight trims it in free flight on a clock the test drives.
 * SoundFolder writes one silent WAV per sound name, each of a different length, so fileIn can tell
 * from a slot's byte count which file was loaded; sound is on only while it lives.
 */
#include "Tasten_Optionen.h"
#include "FlightFixture.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "AC.h"
#include "DemoAircraft.h"
#include "DemoInstallation.h"
#include "DemoMotorGlider.h"
#include "Flugzeugdaten.h"
#include "Landschafttools.h"
#include "Landeflaechen.h"
#include "ObjekteTools.h"
#include "Flugverkehr.h"
#include "Sollfahrttools.h"
#include "SoundU.h"
#include "Steuerung.h"
#include "Transformationen.h"
#include "Variablen.h"
#include "Wav.h"
#include "fliegen.h"
#include "fliegen_Bodenkontakt.h"

namespace kx::test {
namespace fs = std::filesystem;

// Tests move the flight model's time by writing this value; fakeClock returns it.
int64_t fakeClockMicroseconds = 0;
int64_t fakeClock() { return fakeClockMicroseconds; }

namespace {

// Resets the shared state and loads an aircraft data file's text as the start-up does.
void loadAircraftData(const std::string& text) {
  SetzeVariablenZurueck();
  SetzeACZurueck();
  SetzeFliegenZurueck();
  SetzeSteuerungZurueck();
  // The process id in the name keeps parallel test processes from sharing one file.
  const fs::path datei = fs::temp_directory_path() / ("kx_flight_" + std::to_string(::getpid()) + "ACData.txt");
  std::ofstream(datei, std::ios::binary) << text;
  Flugzeugdaten d;
  std::string error;
  const bool ok = kx::aircraft::readAircraftData(datei, d, error);
  // The file is removed before any error is thrown, so a failed read leaves nothing behind.
  fs::remove(datei);
  // Throws so that a bad aircraft text stops the test's set-up.
  if (!ok) throw std::runtime_error(error);
  applyAircraftData(d);
  SetzeSollfahrttoolsZurueck();
  BerechnePolarkennwerte();  // as the start-up does right after reading the file
}

}  // namespace

void loadDemoGlider() { loadAircraftData(kx::demo::demoAircraftData()); }

void loadDemoMotorGlider() { loadAircraftData(kx::demo::demoMotorGliderData()); }

void loadDemoGliderOverFlatGround(float gelaende, std::initializer_list<void (*)()> weitere) {
  loadDemoGlider();
  SetzeLandschafttoolsZurueck();
  SetzeOptionstastenZurueck();
  SetzeFlugverkehrZurueck();
  SetzeLandeflaechenZurueck();
  // The caller's extra resets run after the landscape, option-key, traffic and landing-field
  // resets, and before the transformations and ground contact are reset.
  for (void (*zuruecksetzen)() : weitere) zuruecksetzen();
  SetzeTransformationenZurueck();
  SetzeBodenkontaktZurueck();
  setLandingSinkLimit();
  SetzeLandschaftsgrenzen(0.0f, 57000.0f, 0.0f, 59000.0f);
  // Every grid cell gets the same level, so the ground is flat across the bounds set above.
  for (auto& spalte : Hoehengitter)
    for (float& z : spalte) z = gelaende;
  NaechsteNotlandeflaeche = 9999;
  Bodenabstand = -0.9f;
}

void setUpFreeFlight(float fahrt, float framerate) {
  Framerate = framerate;
  // The clock is zeroed before it is installed and reset, so the flight model starts at time 0.
  // Since it never advances, the model falls back to Framerate.
  fakeClockMicroseconds = 0;
  useFlightModelClock(fakeClock);
  resetFlightModelClock();
  SimulationLaeuft = 1;
  Abgehoben = 1;
  AmBoden = 0;
  Ausgeklinkt = 1;
  Landezustand = 0;
  // Up is negative: -1000 puts the glider 1000 m above ground at level 0.
  FlugzeugZ = -1000;
  HoeheUeberGrund = -1000;
  GelaendeZ = 0;
  Fahrt = fahrt;
  Grundgeschwindigkeit = fahrt;
  Nickwinkel = Schraeglage = Schiebewinkel = 0;
  Kurswinkel = 0;
  JoystickAktiv = 0;
  HoehenruderAktiv = 0;
  Hoehenruder = 0;
  Trimmung = 0;
  Anstellwinkel = 0;
  // The stall speed comes from the polar values for the current flap setting, computed at load
  // time; the take-off speed is set equal to it.
  Mindestfahrt = Polarkennwerte[Klappenstellung];
  Abhebefahrt = Mindestfahrt;
}

namespace {

// Every sound the simulator names, each with a sample count of its own.
std::size_t lengthOf(int index) { return 64 + 2 * std::size_t(index); }

}  // namespace

SoundFolder::SoundFolder() {
  SoundAn = 1;
  SoundHoerbar = 1;
  Cockpitansicht = 1;
  folder_ = fs::temp_directory_path() /
            ("kx_flight_sounds_" + std::to_string(::getpid()));
  fs::create_directories(folder_);
  // Writes 27 files, one per name in kSounddateien. File i holds 64+2i silent 16-bit mono samples;
  // for example, file 3 has 70 samples, which is 140 bytes of data.
  for (int i = 0; i < 27; ++i) {
    const auto bytes = kx::audio::encodeWav(
        kx::audio::PcmData{1, 22050, 16, std::vector<uint8_t>(2 * lengthOf(i), 0)});
    std::ofstream(folder_ / kSounddateien[i], std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  Datenpfade.Soundordner = folder_.string() + "/";
  // The fake output is installed before StarteSound, so the files load into it.
  useAudioOutput(&audio_);
  StarteSound();
}

SoundFolder::~SoundFolder() {
  // Order: detach the output, reset the sound state, switch sound off, then delete the folder.
  useAudioOutput(nullptr);
  SetzeSoundZurueck();
  SoundAn = 0;
  fs::remove_all(folder_);
}

void SoundFolder::finish(int slot) { audio_.finish(slot); }

std::string SoundFolder::fileIn(int slot) const {
  const auto& s = audio_.slot(slot);
  if (!s.loaded) return "";
  for (int i = 0; i < 27; ++i) {
    // Accepts either the sample count or the byte count. Sample counts run 64..116 and byte counts
    // 128..232, so no two files share a value; for example, 70 or 140 both give file 3. A loaded
    // slot that matches no file gives "?".
    if (s.bytes == lengthOf(i) || s.bytes == 2 * lengthOf(i)) return kSounddateien[i];
  }
  return "?";
}

void setWingTips(const Punkt3D& rechts, const Punkt3D& links) {
  FlugzeugModellTyp& m = FlugzeugModelle[0];
  // Only two points; the wing-tip indices name them, right at 0 and left at 1.
  m.AnzahlPunkte = 2;
  m.Punkte[0] = rechts;
  m.Punkte[1] = links;
  m.Fluegelspitzen[0] = 0;
  m.Fluegelspitzen[1] = 1;
}

}  // namespace kx::test
