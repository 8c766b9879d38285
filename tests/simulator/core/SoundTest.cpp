/*
 * Tests the simulator's sound layer against a fake audio output that records each slot's
 * frequency, volume in hundredths of a decibel, and its load, play and loop state. Each test
 * starts from reset globals and a per-test temp folder of small valid WAV files. The fake is
 * installed and sound is started before the test sets flight globals and calls the setters and
 * per-frame updates. The volume mapping checked first is volume × 50 − 5000, with 0 giving −9200.
 * Most expected values are written in that form.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "FakeAudio.h"
#include "SoundU.h"
#include "Variablen.h"
#include "Wav.h"

namespace fs = std::filesystem;
using kx::audio::FakeAudio;

namespace {

// The temporary stream is closed at the end of the statement, so the file is complete when this
// returns and existing content is replaced.
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Encodes a short clip of 200 zero sample bytes. The decoder accepts it, and the BrokenFiles test
// corrupts one of its header bytes.
std::vector<uint8_t> shortWav() {
  return kx::audio::encodeWav(kx::audio::PcmData{1, 22050, 16, std::vector<uint8_t>(200, 0)});
}

// Sound on and audible, cockpit view, a fake output and a sound folder of small files.
class Sound : public ::testing::Test {
 protected:
  // Order matters: globals are reset and SoundAn/SoundHoerbar are set before StarteSound, which
  // only opens the installed output while sound is on.
  void SetUp() override {
    SetzeVariablenZurueck();
    SetzeSoundZurueck();
    SoundAn = 1;
    SoundHoerbar = 1;
    // Process id plus test name keeps concurrent runs and separate tests from sharing or deleting
    // each other's files.
    folder_ = fs::temp_directory_path() /
              ("kx_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    // Every name gets the same clip. LadeSounds needs these files, and removing knarren.wav makes
    // it throw.
    for (const char* name : {"windnoise.wav", "variodauer.wav", "variobeep.wav", "airbrake.wav",
                             "UC.wav", "knarren.wav", "rollen.wav", "button.wav", "motor.wav"})
      writeBytes(folder_ / name, shortWav());
    Datenpfade.Soundordner = folder_.string() + "/";
    // The fake must be installed before StarteSound so that it is the output that gets opened.
    useAudioOutput(&audio_);
    StarteSound();
  }
  void TearDown() override {
    // The sound layer is detached before the reset, so it holds no pointer to audio_ when the
    // fixture is destroyed.
    useAudioOutput(nullptr);
    SetzeSoundZurueck();
    fs::remove_all(folder_);
  }
  const FakeAudio::Slot& slot(int n) const { return audio_.slot(n); }

  FakeAudio audio_;
  fs::path folder_;
};

// The volume maps as v × 50 − 5000, so 50 gives −2500 and 1 gives −4950, and 0 is floored at
// −9200. Values outside 0..100 give 0. Because −1 follows the 0 case, that 0 is a fresh value and
// not the previous one kept.
TEST_F(Sound, VolumeInHundredthsOfADecibel) {
  const struct {
    int32_t volume, hundredthsDb;
  } cases[] = {{100, 0}, {50, -2500}, {1, -4950}, {0, -9200}, {-1, 0}, {-7, 0}, {130, 0}};
  for (const auto& c : cases) {
    SetzeLautstaerke(6, c.volume);
    EXPECT_EQ(slot(6).hundredthsDb, c.hundredthsDb) << c.volume;
  }
}

// Frequencies are clamped to 1..65000. A negative request falls back to 22050 instead of clamping.
TEST_F(Sound, FrequencyLimits) {
  const struct {
    int32_t asked, set;
  } cases[] = {{70000, 65000}, {0, 1}, {-5, 22050}, {300, 300}, {65000, 65000}};
  for (const auto& c : cases) {
    SetzeFrequenz(6, c.asked);
    EXPECT_EQ(slot(6).hz, c.set) << c.asked;
  }
}

// Outside the cockpit the volume drops by a quarter of the camera distance: 200 m turns 70 into
// 20, and 400 m goes below zero and gives 0. Cockpit view ignores distance, and an inaudible state
// gives 0.
TEST_F(Sound, OutsideViewsAttenuateByCameraDistance) {
  const struct {
    uint8_t cockpit;
    float distance;
    uint8_t audible;
    int32_t asked, played;
  } cases[] = {
      {0, 200, 1, 70, 20}, {0, 400, 1, 70, 0}, {1, 400, 1, 70, 70}, {0, 0, 1, 70, 70},
      {1, 0, 0, 70, 0},    {0, 202, 1, 70, 20},  // 70 - 50.5 = 19.5 rounds to even
  };
  for (const auto& c : cases) {
    Cockpitansicht = c.cockpit;
    KameraEntfernung = c.distance;
    SoundHoerbar = c.audible;
    EXPECT_EQ(attenuatedVolume(c.asked), c.played) << int(c.cockpit) << " " << c.distance;
  }
  // Through a setter, with the defaults of -1 and the muted frequency.
  Cockpitansicht = 0;
  KameraEntfernung = 200;
  SoundHoerbar = 1;
  // 18000 Hz passes through. Volume 70 is attenuated to 20, giving 20 × 50 − 5000.
  StelleSoundEin(8, 18000, 70);
  EXPECT_EQ(slot(8).hz, 18000);
  EXPECT_EQ(slot(8).hundredthsDb, 20 * 50 - 5000);
  // A −1 frequency becomes 22050, and a −1 volume acts as 100, which 200 m turns into 50.
  StelleSoundEin(8, -1, -1);
  EXPECT_EQ(slot(8).hz, 22050);
  EXPECT_EQ(slot(8).hundredthsDb, 50 * 50 - 5000);
  SoundHoerbar = 0;
  // Muted, the requested frequency is replaced by 22050 and the volume by −9200.
  StelleSoundEin(8, 18000, 70);
  EXPECT_EQ(slot(8).hz, 22050);
  EXPECT_EQ(slot(8).hundredthsDb, -9200);
}

// Slot 2 is the sink tone and slot 3 the climb tone, both at volume 50 (−2500). +2 gives 22050 + 2
// × 3000 = 28050 and −2 gives 16050. The sink tone stops at 10000 in mode 0 and 3000 in mode 1,
// and the climb tone is capped at 65000. Within ±0.04 neither slot is touched. The climb slot is
// silenced at 300 Hz only when SteigtonAktiv was 1.
TEST_F(Sound, VarioTones) {
  constexpr int32_t kUntouched = 0;  // the fake's frequency before any setter
  const struct {
    const char* name;
    int32_t modus;
    float energie, mittel;
    int32_t steigtonVorher;
    uint8_t tonAn, audible;
    int32_t sinkHz, sinkDb, steigHz, steigDb, steigtonNachher;
  } cases[] = {
      {"+2 climbs", 0, 2.0f, 0, 0, 1, 1, 300, -9200, 28050, -2500, 1},
      {"-2 sinks, climb tone silenced", 0, -2.0f, 0, 1, 1, 1, 16050, -2500, 300, -9200, 0},
      {"-6 stays at 10000", 0, -6.0f, 0, 0, 1, 1, 10000, -2500, kUntouched, 0, 0},
      {"+20 capped", 0, 20.0f, 0, 1, 1, 1, kUntouched, 0, 65000, -2500, 1},
      {"band keeps the climb tone", 0, 0.04f, 0, 1, 1, 1, kUntouched, 0, kUntouched, 0, 1},
      {"band keeps the sink tone", 0, -0.04f, 0, 0, 1, 1, kUntouched, 0, kUntouched, 0, 0},
      {"mode 1 follows VarioMittel", 1, 3.0f, -1.0f, 1, 1, 1, 19050, -2500, kUntouched, 0, 1},
      {"mode 1 floor", 1, 0, -9.0f, 0, 1, 1, 3000, -2500, kUntouched, 0, 0},
      {"tone off", 0, 2.0f, 0, 1, 0, 1, 22050, -9200, 22050, -9200, 1},
      {"muted", 0, 2.0f, 0, 0, 1, 0, 300, -9200, 28050, -9200, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh opened fake per case means a slot that is never set reads 0, which is what
    // kUntouched checks.
    FakeAudio fresh;
    fresh.open();
    useAudioOutput(&fresh);
    Variomodus = c.modus;
    EnergievarioMittel = c.energie;
    VarioMittel = c.mittel;
    SteigtonAktiv = c.steigtonVorher;
    VarioTonAn = c.tonAn;
    SoundHoerbar = c.audible;
    UpdateVarioTone();
    EXPECT_EQ(fresh.slot(2).hz, c.sinkHz);
    EXPECT_EQ(fresh.slot(2).hundredthsDb, c.sinkDb);
    EXPECT_EQ(fresh.slot(3).hz, c.steigHz);
    EXPECT_EQ(fresh.slot(3).hundredthsDb, c.steigDb);
    EXPECT_EQ(SteigtonAktiv, c.steigtonNachher);
  }
}

// Slot 1: at 36 m/s the volume is √36 × 5 = 30. GeraeuschFahrt keeps the speed last applied, and a
// change of under 0.5 m/s without sideslip is skipped.
TEST_F(Sound, WindFollowsAirspeedAndSideslip) {
  Fahrt = 36;  // sqrt(36) * 5 = 30
  UpdateFlightSounds();
  EXPECT_EQ(slot(1).hz, 43000);
  EXPECT_EQ(slot(1).hundredthsDb, 30 * 50 - 5000);
  EXPECT_FLOAT_EQ(GeraeuschFahrt, 36);

  Fahrt = 36.4f;  // within 0.5 m/s, cockpit view, no sideslip: left alone
  UpdateFlightSounds();
  EXPECT_EQ(slot(1).hz, 43000);

  // The sideslip adds |0.2 × 50| = 10 and the factor doubles the 30, giving 70. The frequency
  // moves to 43200.
  Schiebewinkel = 0.2f;  // + |0.2 * 50| = 10
  Windgeraeuschfaktor = 10;  // twice as loud: 60 + 10
  UpdateFlightSounds();
  EXPECT_EQ(slot(1).hz, 43200);
  EXPECT_EQ(slot(1).hundredthsDb, 70 * 50 - 5000);

  // Muted wind goes to 1 Hz and −9200.
  SoundHoerbar = 0;
  UpdateFlightSounds();
  EXPECT_EQ(slot(1).hz, 1);
  EXPECT_EQ(slot(1).hundredthsDb, -9200);
}

// Slot 5 is set only on frames divisible by 5: frame 11 leaves it at 0, and frame 15 sets it with
// volume √25 × 16 = 80. Retracting silences it even on frame 16.
TEST_F(Sound, UndercarriageEveryFifthFrame) {
  Einziehfahrwerk = 1;
  FahrwerkAusgefahren = 1;
  Fahrt = 25;  // sqrt(25) * 16 = 80
  Bildzaehler = 11;
  UpdateFlightSounds();
  EXPECT_EQ(slot(5).hz, 0);
  Bildzaehler = 15;
  UpdateFlightSounds();
  EXPECT_EQ(slot(5).hz, 15000);
  EXPECT_EQ(slot(5).hundredthsDb, 80 * 50 - 5000);
  FahrwerkAusgefahren = 0;
  Bildzaehler = 16;
  UpdateFlightSounds();
  EXPECT_EQ(slot(5).hundredthsDb, -9200);

  // With a fixed undercarriage the earlier volume 100 (0 dB) is left as it is.
  Einziehfahrwerk = 0;  // a fixed undercarriage never sounds
  SetzeLautstaerke(5, 100);
  FahrwerkAusgefahren = 1;
  Bildzaehler = 20;
  UpdateFlightSounds();
  EXPECT_EQ(slot(5).hundredthsDb, 0);
}

// Slot 4 with BremsklappenMax 0.04: a quarter-open brake at 30 m/s gives volume 15, and a fully
// open one at 100 m/s gives 70. Closed brakes get −9200 while the frequency stays untouched.
TEST_F(Sound, Airbrakes) {
  BremsklappenMax = 0.04f;
  const struct {
    float klappen, fahrt;
    int32_t volume, hz;
  } cases[] = {{0.01f, 30, 15, 28050}, {0.04f, 100, 70, 42050}, {0, 30, 0, 0}};
  for (const auto& c : cases) {
    FakeAudio fresh;
    fresh.open();
    useAudioOutput(&fresh);
    Bremsklappen = c.klappen;
    Fahrt = c.fahrt;
    UpdateFlightSounds();
    EXPECT_EQ(fresh.slot(4).hundredthsDb, c.volume ? c.volume * 50 - 5000 : -9200) << c.klappen;
    EXPECT_EQ(fresh.slot(4).hz, c.hz) << c.klappen;
  }
}

TEST_F(Sound, CreakByOverspeedAndByLoad) {
  Klappenstellung = 2;
  // The flap-2 speed limit of 70 sits in the table at row 7, column 2.
  Polarkennwerte[7 * 7 + 2] = 70;  // maximum speed of flap setting 2
  Lastgrenze = 5.3f;
  const struct {
    const char* name;
    uint8_t ueberfahrt;
    float fahrt, last;
    uint8_t cockpit;
    float distance;
    uint8_t bruch;
    int32_t volume, hz;
  } cases[] = {
      {"overspeed", 1, 72, 1, 1, 0, 0, 80, 53000},
      {"overspeed outside at 200 m", 1, 72, 1, 0, 200, 0, 30, 53000},
      {"overspeed far over", 1, 80, 1, 1, 0, 0, 100, 57000},
      {"load 4 of 5.3", 0, 40, 4, 1, 0, 0, 70, 19000},
      {"load at half the limit", 0, 40, 2.65f, 1, 0, 0, 0, 22050},
      {"broken: left alone", 1, 72, 1, 1, 0, 1, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAudio fresh;
    fresh.open();
    useAudioOutput(&fresh);
    UeberfahrtVibration = c.ueberfahrt;
    Fahrt = c.fahrt;
    Lastvielfaches = c.last;
    Cockpitansicht = c.cockpit;
    KameraEntfernung = c.distance;
    Strukturbruch = c.bruch;
    UpdateFlightSounds();
    // A negative expected volume stands for an untouched slot (0), 0 for silence, and anything
    // else for the usual mapping.
    const int32_t db = c.volume < 0 ? 0 : c.volume == 0 ? -9200 : c.volume * 50 - 5000;
    EXPECT_EQ(fresh.slot(10).hundredthsDb, db);
    EXPECT_EQ(fresh.slot(10).hz, c.hz);
  }
}

// Slot 9 at full volume reads 0 dB. Outside at 100 m, 100 is attenuated by 25 to 75.
TEST_F(Sound, AuxiliaryEngine) {
  Motortonhoehe = 120;
  Motordrehzahl = 2000;
  SetzeHilfsmotorKlang();
  EXPECT_EQ(slot(9).hz, 17800);
  EXPECT_EQ(slot(9).hundredthsDb, 0);  // 100
  Cockpitansicht = 0;
  KameraEntfernung = 100;  // min(100, 80 + 60 - 16.7) = 100, then the attenuation: 75
  SetzeHilfsmotorKlang();
  EXPECT_EQ(slot(9).hundredthsDb, 75 * 50 - 5000);
  // 76000 exceeds 16 bits and wraps: 76000 − 65536 = 10464.
  Motortonhoehe = 4000;  // 76000 wraps to 10464
  SetzeHilfsmotorKlang();
  EXPECT_EQ(slot(9).hz, 10464);
}

TEST_F(Sound, UnmutingRestartsTheLoopsButNotTheOneShots) {
  Einziehfahrwerk = 1;
  LadeSounds();
  StarteSoundSchleifen();
  SpieleSound("button.wav", 6, 1, -1, -1, -1);
  for (int s : {1, 2, 3, 4, 5, 6, 7, 10}) EXPECT_TRUE(slot(s).playing) << s;
  EXPECT_FALSE(slot(7).hundredthsDb > -9200);  // the ground roll starts silent

  SoundHoerbar = 0;  // the mute key
  PausiereSounds();
  for (int s = 1; s <= 11; ++s) EXPECT_FALSE(slot(s).playing) << s;
  SetzeSoundsFort();  // does nothing while muted
  EXPECT_FALSE(slot(1).playing);

  SoundHoerbar = 1;
  SetzeSoundsFort();
  for (int s : {1, 2, 3, 4, 5, 7, 10}) EXPECT_TRUE(slot(s).playing) << s;
  EXPECT_FALSE(slot(6).playing);
}

// Stopping a slot clears SoundSpielt, so a later resume skips it. StoppeAlleSounds while muted has
// the same effect.
TEST_F(Sound, SlotStoppedWhileMutedStaysStopped) {
  SpieleSound("motor.wav", 8, 0, 50, 50, -1);
  SoundHoerbar = 0;
  PausiereSounds();
  StoppeSound(8);
  EXPECT_EQ(SoundSpielt[8], 0);
  SoundHoerbar = 1;
  SetzeSoundsFort();
  EXPECT_FALSE(slot(8).playing);

  SpieleSound("motor.wav", 8, 0, 50, 50, -1);  // StoppeAlleSounds (a crash) while muted
  SoundHoerbar = 0;
  StoppeAlleSounds();
  SoundHoerbar = 1;
  SetzeSoundsFort();
  EXPECT_FALSE(slot(8).playing);
}

TEST_F(Sound, EveryPlayStartsFromAFreshBufferOfTheDecodedFile) {
  Cockpitansicht = 0;
  KameraEntfernung = 40;
  // Each volume loses 40/4 = 10, giving 70 and 51, and their mean 60.5 rounds to 60.
  SpieleSound("button.wav", 6, 1, 80, 61, 30000);  // (70 + 51) / 2 = 60.5 -> 60
  EXPECT_EQ(slot(6).loads, 1);
  EXPECT_EQ(slot(6).hz, 30000);
  EXPECT_EQ(slot(6).hundredthsDb, 60 * 50 - 5000);
  EXPECT_FALSE(slot(6).looping);
  EXPECT_EQ(SoundSchleife[6], 0);
  fs::remove(folder_ / "button.wav");  // decoded once, so the file is no longer needed
  // The second play loads a new buffer (loads = 2) from the already decoded data after the file is
  // deleted. A 0 in the third argument makes the slot loop.
  SpieleSound("button.wav", 6, 0, -1, -1, -1);
  EXPECT_EQ(slot(6).loads, 2);
  EXPECT_TRUE(slot(6).looping);
  EXPECT_EQ(SoundSchleife[6], 1);
  EXPECT_EQ(SoundSpielt[6], 1);
}

TEST_F(Sound, BrokenFilesLeaveTheSlotSilent) {
  std::vector<uint8_t> noData = shortWav();
  // Byte 36 starts the data chunk id in the 44-byte WAV header.
  noData[36] = 'j';  // the "data" chunk becomes an unknown one
  writeBytes(folder_ / "tock.wav", noData);
  testing::internal::CaptureStderr();
  // Two plays of the same broken file write the error line only once. The slot stays unloaded and
  // silent, but SoundSpielt still marks it.
  SpieleSound("tock.wav", 6, 1, -1, -1, -1);
  SpieleSound("tock.wav", 6, 1, -1, -1, -1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("tock.wav: no data chunk"), std::string::npos) << log;
  EXPECT_EQ(log.find("tock.wav", log.find("tock.wav") + 1), std::string::npos) << "one line only";
  EXPECT_FALSE(slot(6).loaded);
  EXPECT_FALSE(slot(6).playing);
  EXPECT_EQ(SoundSpielt[6], 1);  // still counts as loaded
  EXPECT_TRUE(SoundFertig(6));

  // A missing file played in flight: one line, then the slot is silent and stays usable.
  SpieleSound("motor.wav", 8, 0, -1, -1, -1);
  // A missing file does not throw in flight. The slot stays silent and takes motor.wav afterwards.
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(SpieleSound("gong.wav", 8, 1, -1, -1, -1));
  EXPECT_NO_THROW(SpieleSound("gong.wav", 8, 1, -1, -1, -1));
  const std::string fehlt = testing::internal::GetCapturedStderr();
  EXPECT_NE(fehlt.find("gong.wav: cannot be opened"), std::string::npos) << fehlt;
  EXPECT_EQ(fehlt.find("gong.wav", fehlt.find("gong.wav") + 1), std::string::npos) << "one line only";
  EXPECT_FALSE(slot(8).loaded);
  EXPECT_FALSE(slot(8).playing);
  EXPECT_TRUE(SoundFertig(8));
  SpieleSound("motor.wav", 8, 0, -1, -1, -1);
  EXPECT_TRUE(slot(8).playing);

  // A sound the start loads is still refused at the start.
  fs::remove(folder_ / "knarren.wav");
  // LadeSounds throws runtime_error naming the missing file, unlike SpieleSound.
  try {
    LadeSounds();
    ADD_FAILURE() << "a missing start-up sound must stop the start";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("knarren.wav"), std::string::npos);
  }
}

TEST_F(Sound, SoundFertig) {
  SpieleSound("button.wav", 6, 1, -1, -1, -1);
  EXPECT_FALSE(SoundFertig(6));
  // finish marks the fake slot as ended. SoundFertig then reports true, and it always does while
  // SoundAn is 0.
  audio_.finish(6);
  EXPECT_TRUE(SoundFertig(6));
  SpieleSound("button.wav", 6, 1, -1, -1, -1);
  SoundAn = 0;
  EXPECT_TRUE(SoundFertig(6));  // sound off: nothing is playing
}

// With SoundAn 0, StarteSound does not open the output, and even an opened output receives no
// load, play or volume.
TEST_F(Sound, SoundOffTouchesNothing) {
  FakeAudio fresh;
  useAudioOutput(&fresh);
  SoundAn = 0;
  StarteSound();
  EXPECT_FALSE(fresh.isOpen());
  fresh.open();
  LadeSounds();
  StarteSoundSchleifen();
  SpieleSound("button.wav", 6, 1, -1, -1, -1);
  SetzeLautstaerke(6, 50);
  for (int s = 1; s <= 11; ++s) {
    EXPECT_EQ(fresh.slot(s).loads, 0);
    EXPECT_EQ(fresh.slot(s).plays, 0);
    EXPECT_EQ(fresh.slot(s).hundredthsDb, 0);
  }
}

// Each open failure prints its message exactly once. The later calls then play nothing, and
// SoundFertig stays true.
TEST_F(Sound, OutputFailuresAreReportedAndTheProgramGoesOn) {
  const struct {
    kx::audio::OpenResult result;
    const char* message;
  } cases[] = {{kx::audio::OpenResult::NoDevice, "Kestrix: no sound device found, the flight is silent\n"},
               {kx::audio::OpenResult::NoContext, "Kestrix: the sound device cannot be opened"},
               {kx::audio::OpenResult::NoSources, "Kestrix: the sound device has no free channels"}};
  for (const auto& c : cases) {
    FakeAudio failing;
    failing.openResult = c.result;
    useAudioOutput(&failing);
    testing::internal::CaptureStderr();
    StarteSound();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(err.find("Kestrix:"), err.rfind("Kestrix:")) << "once: " << err;
    LadeSounds();
    StarteSoundSchleifen();
    UpdateFlightSounds();
    EXPECT_FALSE(failing.slot(1).playing);
    EXPECT_TRUE(SoundFertig(6));
  }
}

TEST_F(Sound, MasterVolumeIsTheApplicationsOwn) {
  // The gain is the mean of the two percentages: (100 + 0) / 2 / 100 = 0.5. Muted, it is 0.
  SetzeGesamtlautstaerke(80, 80);
  EXPECT_FLOAT_EQ(audio_.masterGain, 0.8f);
  SetzeGesamtlautstaerke(100, 0);
  EXPECT_FLOAT_EQ(audio_.masterGain, 0.5f);
  SoundHoerbar = 0;
  SetzeGesamtlautstaerke(80, 80);
  EXPECT_FLOAT_EQ(audio_.masterGain, 0.0f);
}

// Freeing unloads and stops all 11 slots and clears each SoundSpielt flag.
TEST_F(Sound, EndOfRunFreesEverySlot) {
  LadeSounds();
  StarteSoundSchleifen();
  GebeSoundsFrei();
  for (int s = 1; s <= 11; ++s) {
    EXPECT_FALSE(slot(s).loaded) << s;
    EXPECT_FALSE(slot(s).playing) << s;
    EXPECT_EQ(SoundSpielt[s], 0) << s;
  }
}

}  // namespace
