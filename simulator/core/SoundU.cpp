/*
 * Drives up to eleven numbered sound slots on an audio output and turns the flight state into each
 * slot's playback rate and volume every frame. WAV files are decoded once into a cache keyed by
 * resolved path, then copied into a slot's buffer; SpieleSound and startSchleife set rate and
 * volume and start playback, while SoundSpielt and SoundSchleife record whether a slot holds a
 * sound and whether it loops. Every computed volume passes attenuatedVolume (mute and camera
 * distance), and SetzeLautstaerke turns percent into hundredths of a decibel. The usual order is
 * StarteSound, LadeSounds, StarteSoundSchleifen, then the per-frame Update routines, with
 * PausiereSounds/SetzeSoundsFort around pauses and GebeSoundsFrei at the end.
 */
#include "SoundU.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "Audio.h"
#include "AtomicWrite.h"
#include "NumberFormat.h"
#include "SimulatorServices.h"
#include "Paths.h"
#include "Kumpelinfo.h"
#include "Variablen.h"
#include "Win_Verwaltung_Hilfsroutinen.h"
#include "fliegen_Start.h"
#include "Wav.h"

// Sized kSoundSlots + 1 so a slot number indexes directly; element 0 is cleared with the rest but
// never used as a slot.
uint8_t SoundSpielt[kSoundSlots + 1];
uint8_t SoundSchleife[kSoundSlots + 1];
int32_t Variolautstaerke;
int32_t SteigtonAktiv;
uint8_t VarioTonAn;
float GeraeuschFahrt;

namespace {

using kx::files::pascalRound;

constexpr int32_t kStandardFrequenz = 22050;  // Hz: the sound files' own rate
constexpr int32_t kStandardLautstaerke = 100;
// LadeSounds puts variodauer.wav on the sink-tone slot and variobeep.wav on the climb-tone slot.
constexpr int32_t kSinktonSlot = 2;
constexpr int32_t kSteigtonSlot = 3;

// Either the OpenAL output owned by g_openAl or an output installed by useAudioOutput, which this
// unit does not own.
kx::audio::Audio* g_output = nullptr;
std::unique_ptr<kx::audio::Audio> g_openAl;

// Decoded files by resolved path; an entry without samples is a file that holds no playable
// PCM (reported once).
std::map<std::string, std::shared_ptr<const kx::audio::PcmData>> g_wellen;

bool g_schleppmotorGeladen = false;  // "motor.wav" loops on slot 8

// Creates the OpenAL output on first use. After useAudioOutput(nullptr) it falls back to the
// existing OpenAL instance and does not create a second one.
kx::audio::Audio& output() {
  if (!g_output) {
    if (!g_openAl) g_openAl = kx::audio::makeOpenAlAudio();
    g_output = g_openAl.get();
  }
  return *g_output;
}

bool gueltigerSlot(int32_t slot) { return slot >= 1 && slot <= kSoundSlots; }

bool aussenansicht() { return Cockpitansicht != 1; }

// A file that cannot be opened throws, unless `fehlendStumm`: then it is reported once and stays
// silent like a file without playable PCM.
std::shared_ptr<const kx::audio::PcmData> leseWelle(const std::string& pfad, bool fehlendStumm) {
  // Keying by the resolved path lets different spellings of one file share a single decode.
  const std::string datei = kx::files::resolve(pfad).string();
  // A cache hit also returns an empty entry for a failed file, so each failure is reported only on
  // its first load.
  if (auto it = g_wellen.find(datei); it != g_wellen.end()) return it->second;
  std::string bytes;
  auto pcm = std::make_shared<kx::audio::PcmData>();
  if (!kx::files::readFile(datei, bytes)) {
    // The throw leaves nothing in the cache, so a later call tries to open the file again.
    if (!fehlendStumm) throw std::runtime_error(datei + ": cannot be opened");
    kx::sim::warn(datei + ": cannot be opened, the sound stays silent");
    g_wellen[datei] = pcm;
    return pcm;
  }
  const kx::audio::WavInfo info =
      kx::audio::parseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *pcm);
  if (info.status != kx::audio::WavStatus::Ok) {
    std::fprintf(stderr, "%s: %s, the sound stays silent\n", datei.c_str(), info.message().c_str());
    // Clearing the samples turns a bad file into a cached empty entry, which ladeWelle treats as
    // silent.
    pcm->samples.clear();
  } else if (info.cut) {
    std::fprintf(stderr, "%s: %s\n", datei.c_str(), info.message().c_str());
  }
  g_wellen[datei] = pcm;
  return pcm;
}

bool ladeWelle(int32_t slot, const std::string& pfad, bool fehlendStumm) {
  const auto pcm = leseWelle(pfad, fehlendStumm);
  // Releasing the slot keeps it from still holding the buffer of a file loaded into it earlier.
  if (pcm->samples.empty()) {
    output().release(slot);
    return false;
  }
  return output().load(slot, *pcm);
}

// Loops start at the files' own rate and volume 0; the per-frame updates raise them. SoundSchleife
// marks the slot for SetzeSoundsFort.
void startSchleife(int32_t slot) {
  SetzeFrequenz(slot, kStandardFrequenz);
  SetzeLautstaerke(slot, 0);
  output().play(slot, true);
  SoundSchleife[slot] = 1;
}

// Dynamic initialisation of this constant runs SetzeSoundZurueck before main. g_wellen is defined
// earlier in this file, so the map it clears already exists.
[[maybe_unused]] const bool g_initialised = (SetzeSoundZurueck(), true);

}  // namespace

void useAudioOutput(kx::audio::Audio* neu) { g_output = neu; }

// Empties the decode cache but releases no buffers on the output; GebeSoundsFrei does that.
void SetzeSoundZurueck() {
  std::fill(std::begin(SoundSpielt), std::end(SoundSpielt), uint8_t(0));
  std::fill(std::begin(SoundSchleife), std::end(SoundSchleife), uint8_t(0));
  Variolautstaerke = 50;
  SteigtonAktiv = 0;
  VarioTonAn = 1;
  GeraeuschFahrt = 0;
  g_wellen.clear();
  g_schleppmotorGeladen = false;
}

// The result is rounded and never below 0. Example: volume 80 in outside view with
// KameraEntfernung 100 gives 80 - 25 = 55; with KameraEntfernung 400 it gives 0.
int32_t attenuatedVolume(double volume) {
  if (SoundHoerbar != 1) return 0;
  if (aussenansicht()) volume -= KameraEntfernung / 4.0;
  return int32_t(std::max<int64_t>(0, pascalRound(volume)));
}

void StarteSound() {
  if (SoundAn != 1) return;
  switch (output().open()) {
    case kx::audio::OpenResult::Ok: break;
    case kx::audio::OpenResult::NoDevice: kx::sim::warn("no sound device found, the flight is silent"); break;
    case kx::audio::OpenResult::NoContext:
      kx::sim::warn("the sound device cannot be opened, the flight is silent");
      break;
    case kx::audio::OpenResult::NoSources:
      kx::sim::warn("the sound device has no free channels, the flight is silent");
      break;
  }
  // Only slots 1 to 10 lose their loaded mark here; the loop flags of every slot are cleared.
  std::fill(SoundSpielt + 1, SoundSpielt + 11, uint8_t(0));
  std::fill(std::begin(SoundSchleife), std::end(SoundSchleife), uint8_t(0));
}

// Fixed slots: 1 wind, 2 sink tone, 3 climb tone, 4 airbrakes, 5 undercarriage, 10 creak. Any file
// that cannot be opened throws out of here.
void LadeSounds() {
  if (SoundAn != 1) return;
  const std::string& ordner = Datenpfade.Soundordner;
  LadeSoundInSlot(1, ordner + "windnoise.wav");
  LadeSoundInSlot(2, ordner + "variodauer.wav");
  LadeSoundInSlot(3, ordner + "variobeep.wav");
  LadeSoundInSlot(4, ordner + "airbrake.wav");
  LadeSoundInSlot(5, ordner + "UC.wav");
  LadeSoundInSlot(10, ordner + "knarren.wav");
}

void LadeSoundInSlot(int32_t slot, const std::string& pfad) {
  if (SoundAn != 1 || !gueltigerSlot(slot)) return;
  LoadWaveIntoSlot(slot, pfad);
  // The slot is marked loaded even when LoadWaveIntoSlot returns false.
  SoundSpielt[slot] = 1;
}

bool LoadWaveIntoSlot(int32_t slot, const std::string& pfad) { return ladeWelle(slot, pfad, false); }

void SpieleSound(const std::string& datei, int32_t slot, int32_t einmal, int32_t lautstaerke1,
                 int32_t lautstaerke2, int32_t frequenz) {
  if (SoundAn != 1 || !gueltigerSlot(slot)) return;
  // Played during the flight: a missing file silences this sound, never the frame.
  ladeWelle(slot, Datenpfade.Soundordner + datei, true);
  SoundSpielt[slot] = 1;
  // Any negative argument, not only -1, takes the default here.
  if (lautstaerke1 < 0) lautstaerke1 = kStandardLautstaerke;
  if (lautstaerke2 < 0) lautstaerke2 = kStandardLautstaerke;
  if (frequenz < 0) frequenz = kStandardFrequenz;
  lautstaerke1 = attenuatedVolume(lautstaerke1);
  lautstaerke2 = attenuatedVolume(lautstaerke2);
  // While muted the rate falls back to the default, so a silent slot is not driven at an odd rate.
  if (SoundHoerbar != 1) frequenz = kStandardFrequenz;
  SetzeFrequenz(slot, frequenz);
  // The slot sounds at the rounded mean of both volumes: 100 and 60 in cockpit view give 80.
  SetzeLautstaerke(slot, int32_t(pascalRound((lautstaerke1 + lautstaerke2) / 2.0)));
  const bool schleife = einmal == 0;
  output().play(slot, schleife);
  SoundSchleife[slot] = schleife ? 1 : 0;
}

// Stops whether muted or not: a slot stopped while muted must not come back on unmuting.
void StoppeSound(int32_t slot) {
  // Only slots marked loaded are stopped, so a second call for the same slot does nothing.
  if (SoundAn != 1 || !gueltigerSlot(slot) || SoundSpielt[slot] != 1) return;
  output().stop(slot);
  SoundSpielt[slot] = 0;
}

void StelleSoundEin(int32_t slot, int32_t frequenz, int32_t lautstaerke) {
  // Only -1 means the default here. Other negative volumes become 0 through attenuatedVolume, and
  // other negative rates become the default in SetzeFrequenz.
  if (frequenz == -1) frequenz = kStandardFrequenz;
  if (lautstaerke == -1) lautstaerke = kStandardLautstaerke;
  lautstaerke = attenuatedVolume(lautstaerke);
  if (SoundHoerbar != 1) frequenz = kStandardFrequenz;
  SetzeFrequenz(slot, frequenz);
  SetzeLautstaerke(slot, lautstaerke);
}

// While sound is off nothing plays, so every slot counts as finished.
bool SoundFertig(int32_t slot) {
  if (SoundAn != 1 || !gueltigerSlot(slot)) return true;
  return !output().isPlaying(slot);
}

// Hundredths of a decibel: 100 -> 0 (full), 1 -> -4950, 0 -> -9200 (near silence). Above 100
// stays at full volume, the most a buffer can play.
void SetzeLautstaerke(int32_t slot, int32_t lautstaerke) {
  if (SoundAn != 1 || !gueltigerSlot(slot)) return;
  if (lautstaerke < 0) lautstaerke = kStandardLautstaerke;
  // Each percent adds 50 hundredths of a decibel from -5000: 60 gives -2000, and 150 gives 2500,
  // which min() caps at 0.
  const int32_t millibel = lautstaerke == 0 ? -9200 : std::min(0, lautstaerke * 50 - 5000);
  output().setVolume(slot, millibel);
}

void SetzeFrequenz(int32_t slot, int32_t frequenz) {
  if (SoundAn != 1 || !gueltigerSlot(slot)) return;
  if (frequenz < 0) frequenz = kStandardFrequenz;
  // A rate of 0, which UpdateFlightSounds sets while muted, becomes 1.
  output().setFrequency(slot, std::clamp(frequenz, 1, 65000));
}

void SetzeSinkton(int32_t frequenz, int32_t lautstaerke) {
  // The attenuation happens here once; SetzeLautstaerke does not attenuate, so callers pass raw
  // percent.
  const int32_t l = attenuatedVolume(lautstaerke);
  SetzeFrequenz(kSinktonSlot, frequenz);
  SetzeLautstaerke(kSinktonSlot, l);
}

void SetzeSteigton(int32_t frequenz, int32_t lautstaerke) {
  const int32_t l = attenuatedVolume(lautstaerke);
  SetzeFrequenz(kSteigtonSlot, frequenz);
  SetzeLautstaerke(kSteigtonSlot, l);
}

void StarteSoundSchleifen() {
  if (SoundAn != 1) return;
  // Slots 1 to 4 and 10 always loop; slot 5 loops only when the glider has retractable gear.
  for (int32_t slot : {1, 2, 3, 4}) startSchleife(slot);
  if (Einziehfahrwerk == 1) startSchleife(5);
  startSchleife(10);
  // On the ground the roll noise starts looping on slot 7 with both volumes 0, which
  // SetzeLautstaerke maps to -9200.
  if (Abgehoben == 0) SpieleSound("rollen.wav", Rollgeraeuschslot, 0, 0, 0, -1);
}

void UpdateFlightSounds() {
  const double v = Fahrt;

  // 1. Wind over airspeed and sideslip.
  if (std::abs(GeraeuschFahrt - v) > 0.5 || aussenansicht() || std::abs(Schiebewinkel) > 0.03) {
    // Example: v = 36 and Windgeraeuschfaktor 0 give sqrt(36) * 1 * 5 = 30, plus |Schiebewinkel| *
    // 50, clamped to 0..100.
    const double laut = std::min(
        100.0, std::max(0.0, std::sqrt(std::abs(v)) * (Windgeraeuschfaktor + 10.0) / 10.0 * 5.0 +
                                 std::abs(Schiebewinkel * 50.0)));
    int32_t lautstaerke = attenuatedVolume(laut);
    // Rises with airspeed: v = 36 gives 18000 + 25000 = 43000.
    int32_t frequenz = int32_t(pascalRound(v * 500.0 + 25000.0));
    if (SoundHoerbar != 1) {
      frequenz = 0;
      lautstaerke = 0;
    }
    SetzeFrequenz(1, frequenz);
    SetzeLautstaerke(1, lautstaerke);
    GeraeuschFahrt = float(v);
  }

  // 2. Extended undercarriage, refreshed every 5th frame.
  if (Einziehfahrwerk == 1) {
    if (FahrwerkAusgefahren == 0) {
      SetzeLautstaerke(5, 0);
    } else if (Bildzaehler % 5 == 0) {
      SetzeFrequenz(5, 15000);
      SetzeLautstaerke(5, attenuatedVolume(std::min(100.0, std::sqrt(std::abs(v)) * 16.0)));
    }
  }

  // 3. Airbrakes.
  if (Bremsklappen > 0) {
    // Share of the maximum deflection, or 1 when no positive maximum is known. Half extended at v
    // = 30 gives sqrt(0.5) * 30, about 21, capped at 70.
    const double anteil = BremsklappenMax > 0 ? Bremsklappen / BremsklappenMax : 1.0;
    SetzeLautstaerke(4, attenuatedVolume(std::min(70.0, std::sqrt(anteil) * v)));
    SetzeFrequenz(4, int32_t(pascalRound(v * 200.0 + 22050.0)));
  } else {
    SetzeLautstaerke(4, 0);
  }

  // 4. Nothing creaks once broken or landed badly.
  if (Strukturbruch != 0 || Landezustand != 0) return;

  // 5. Creak by overspeed, else by load above half the limit.
  const int32_t abstand = aussenansicht() ? int32_t(pascalRound(KameraEntfernung / 4.0)) : 0;
  const double halbeGrenze = Lastgrenze / 2.0;
  if (UeberfahrtVibration != 0) {
    // The flap position is clamped to 1..6 before indexing, so the read stays within those six
    // entries.
    const double vmax = Polarkennwerte[7 * 7 + std::clamp(Klappenstellung, 1, 6)];
    // Example: 5 m/s above vmax in cockpit view gives 75 + 50 = 125, which is clamped to 100.
    const int64_t laut = pascalRound((v - vmax) * 15.0) + 50 - abstand;
    SetzeLautstaerke(10, int32_t(std::clamp<int64_t>(laut, 0, 100)));
    SetzeFrequenz(10, int32_t(pascalRound(v * 500.0 + 17000.0)));
  } else if (halbeGrenze > 0 && Lastvielfaches > halbeGrenze) {
    const int64_t laut =
        pascalRound((std::abs(Lastvielfaches) - halbeGrenze) / halbeGrenze * 20.0) + 60 - abstand;
    SetzeLautstaerke(10, int32_t(std::clamp<int64_t>(laut, 0, 100)));
    SetzeFrequenz(10, int32_t(pascalRound(Lastvielfaches * 500.0 + 17000.0)));
  } else {
    SetzeLautstaerke(10, 0);
    SetzeFrequenz(10, kStandardFrequenz);
  }
}

void UpdateVarioTone() {
  // Only the low 16 bits of Variolautstaerke count, and it is 0 while muted. SetzeSinkton and
  // SetzeSteigton then attenuate it again.
  const int32_t a = SoundHoerbar == 1 ? (Variolautstaerke & 0xFFFF) : 0;
  if (VarioTonAn != 1) {
    SetzeSinkton(kStandardFrequenz, 0);
    SetzeSteigton(kStandardFrequenz, 0);
    return;
  }
  // In mode 0 the sounding tone switches only when the averaged value leaves the +-0.05 band.
  // SteigtonAktiv records which tone sounds, and the other tone is silenced once at each switch.
  if (Variomodus == 0) {
    // 3000 Hz per m/s around the files' own rate; within +-0.05 m/s the tone is left alone.
    const double e = EnergievarioMittel;
    // Example: e = 1.5 gives 26550 Hz for the climb tone; e = -5 gives 7050, raised to the 10000
    // floor for the sink tone.
    const double f = e * 3000.0 + 22050.0;
    if (e < -0.05) {
      if (SteigtonAktiv != 0) {
        SetzeSteigton(300, 0);
        SteigtonAktiv = 0;
      }
      SetzeSinkton(int32_t(pascalRound(std::max(10000.0, f))), a);
    } else if (e > 0.05) {
      if (SteigtonAktiv == 0) {
        SetzeSinkton(300, 0);
        SteigtonAktiv = 1;
      }
      SetzeSteigton(int32_t(pascalRound(std::min(65535.0, f))), a);
    }
  } else if (Variomodus == 1) {
    // Mode 1 uses the sink-tone slot alone, clamped to 3000..65535 here; SetzeFrequenz caps it
    // again at 65000.
    const double f = std::max(3000.0, std::min(65535.0, VarioMittel * 3000.0 + 22050.0));
    SetzeSinkton(int32_t(pascalRound(f)), a);
  }
}

void SetzeHilfsmotorKlang() {
  // Masked to 16 bits. Example: Motortonhoehe 1000 gives 15000 + 16000 = 31000.
  const int32_t frequenz = int32_t((pascalRound(Motortonhoehe * 15.0) + 16000) & 0xFFFF);
  int32_t lautstaerke = 0;
  if (SoundHoerbar == 1) {
    if (!aussenansicht()) {
      // Not clamped in cockpit view: Motordrehzahl 2000 gives 100. In outside view
      // StelleSoundEin's attenuatedVolume lowers the value again by KameraEntfernung / 4.
      lautstaerke = int32_t(pascalRound(Motordrehzahl / 40.0 + 50.0));
    } else {
      lautstaerke = int32_t(pascalRound(std::min(
          100.0, std::max(0.0, Motordrehzahl / 25.0 + 60.0 - KameraEntfernung / 6.0))));
    }
  }
  StelleSoundEin(9, frequenz, lautstaerke);
}

void AktualisiereSchleppSound() {
  // Applies only while FSchlepp is 1, or at an airfield whose Startart is 2.
  const bool schleppplatz = validAirfield(AktuellerFlugplatz) && Flugplaetze[AktuellerFlugplatz].Startart == 2;
  if (FSchlepp != 1 && !schleppplatz) return;
  int32_t platz = AktuellerFlugplatz;
  if (FSchlepp == 1 && validAirfield(Schleppflugplatz)) {
    const FlugplatzObjektTyp& t = FlugplatzObjekte[Schleppflugplatz][0];
    // On tow, the tow airfield's first object takes over once it is nearer than 300 to the eye.
    if (EntfernungZumAuge3D(t.X, t.Y, t.Z) < 300) platz = Schleppflugplatz;
  }
  if (!validAirfield(platz)) return;
  FlugplatzObjektTyp& t = FlugplatzObjekte[platz][0];
  const float d = EntfernungZumAuge3D(t.X, t.Y, t.Z);
  t.AbstandAuge = d;
  // Beyond 260 the slot stops and the flag clears, so coming near again restarts motor.wav through
  // SpieleSound.
  if (d >= 260) {
    StoppeSound(8);
    g_schleppmotorGeladen = false;
    return;
  }
  // Example at d = 100: 80 - 25 = 55 while the simulation runs, 60 - 25 = 35 otherwise, never
  // below 1.
  int32_t m = int32_t(pascalRound(std::max((SimulationLaeuft == 1 ? 80.0 : 60.0) - d / 4.0, 1.0)));
  // In cockpit view the engine is 10 quieter, not below 0.
  if (!aussenansicht()) m = std::max(0, m - 10);
  if (SoundHoerbar != 1) m = 0;
  if (!g_schleppmotorGeladen) {
    SpieleSound("motor.wav", 8, 0, 0, 0, -1);
    g_schleppmotorGeladen = true;
  }
  // Rate and volume change only on frames where Random(4) yields 0. While the simulation runs they
  // also get random offsets.
  if (Random(4) == 0) {
    if (SimulationLaeuft == 1) {
      StelleSoundEin(8, 21000 + Random(2000), m + Random(3));
    } else {
      StelleSoundEin(8, 18000, m);
    }
  }
}

void StoppeAlleSounds() {
  if (SoundAn != 1) return;
  for (int32_t slot = 1; slot <= kSoundSlots; ++slot) StoppeSound(slot);
}

// Stops the output but keeps the SoundSpielt marks, so SetzeSoundsFort can tell which slots to
// restart.
void PausiereSounds() {
  if (SoundAn != 1) return;
  for (int32_t slot = 1; slot <= kSoundSlots; ++slot)
    if (SoundSpielt[slot] == 1) output().stop(slot);
}

void SetzeSoundsFort() {
  // Only looping slots resume, and none while muted; a paused one-shot sound is not restarted.
  if (SoundAn != 1 || SoundHoerbar != 1) return;
  for (int32_t slot = 1; slot <= kSoundSlots; ++slot)
    if (SoundSpielt[slot] == 1 && SoundSchleife[slot] == 1) output().play(slot, true);
}

// The application's own gain, never the system mixer, so the user's volume is left as it was.
void SetzeGesamtlautstaerke(int32_t rechts, int32_t links) {
  // Example: rechts 80 and links 60 give a gain of 0.7.
  const double anteil = SoundHoerbar == 1 ? (rechts + links) / 200.0 : 0.0;
  output().setMasterGain(float(std::clamp(anteil, 0.0, 1.0)));
}

void GebeSoundsFrei() {
  // Cleared before the SoundAn check, so the next run loads motor.wav again even if sound is off
  // now.
  g_schleppmotorGeladen = false;
  if (SoundAn != 1) return;
  for (int32_t slot = 1; slot <= kSoundSlots; ++slot) {
    output().release(slot);
    SoundSpielt[slot] = 0;
    SoundSchleife[slot] = 0;
  }
  g_wellen.clear();
}
