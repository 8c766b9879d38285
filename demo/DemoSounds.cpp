/*
 * Synthesises the simulator's sound effects as floating-point signals at 22050 samples per second
 * and writes each one as a WAV file. Small generators (seeded noise, tones, chirps and a harmonic
 * engine note) are mixed by add into longer signals. Loops are built so that their length holds
 * whole cycles of their periodic parts, and one-shots get short fades at their ends.
 * writeDemoSounds runs each entry of its table, scales the result to that entry's peak in toWav
 * and writes the bytes atomically, stopping at the first failure.
 */
#include "DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string_view>
#include <vector>

#include "AtomicWrite.h"
#include "Wav.h"

namespace kx::demo {
namespace fs = std::filesystem;

namespace {

// Samples per second. Every duration and frequency below is converted with it, and engine's
// harmonic cap of 9000 Hz stays below its half, 11025 Hz.
constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

// Rounds to the nearest sample: 0.004 s gives lround(88.2) = 88, and 1.0 s gives 22050.
int samples(double seconds) { return int(std::lround(seconds * kRate)); }

// A fixed-seed generator, so every run writes the same bytes.
class Noise {
 public:
  // A zero seed becomes 1, because a xorshift state of zero would stay zero and yield a constant.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The 32-bit state divided by 2^31 lies in 0 up to just under 2, so subtracting 1 gives -1 up
    // to just under 1.
    return double(state_) / 2147483648.0 - 1.0;
  }
  double unit() { return 0.5 * (next() + 1.0); }  // 0..1

 private:
  uint32_t state_;
};

// A one-pole low pass run twice round the signal: the second pass starts from the state the
// first one ended in, so the result joins its own start without a step (seamless loops).
Signal lowPassLoop(const Signal& in, double cutoffHz) {
  // The pole follows from the cutoff: for 2500 Hz, a = exp(-2π·2500/22050) ≈ 0.49, so each output
  // keeps about half of the previous one.
  const double a = std::exp(-kTwoPi * cutoffHz / kRate);
  Signal out(in.size());
  double y = 0.0;
  // The second pass overwrites every value of out. An empty input gives an empty output.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < in.size(); ++i) {
      y = (1.0 - a) * in[i] + a * y;
      out[i] = y;
    }
  return out;
}

// Noise between two corner frequencies, periodic over n samples.
Signal bandNoise(int n, double lowHz, double highHz, uint32_t seed) {
  Noise noise(seed);
  Signal white(static_cast<std::size_t>(n));
  for (double& s : white) s = noise.next();
  // Both filters run over the same white noise, so subtracting the lower cutoff's output from the
  // higher's leaves roughly the band between them. Both stay periodic because lowPassLoop is.
  Signal high = lowPassLoop(white, highHz);
  const Signal low = lowPassLoop(white, lowHz);
  for (std::size_t i = 0; i < high.size(); ++i) high[i] -= low[i];
  return high;
}

// A frequency moved to the nearest one with a whole number of cycles in n samples.
double loopFrequency(double hz, int n) {
  // For example, 600 Hz over 4410 samples (0.2 s) is exactly 120 cycles and stays 600 Hz, while
  // 90.3 Hz over 22050 samples rounds to 90 cycles, 90 Hz. At least one cycle is kept, so very low
  // inputs become kRate / n.
  return std::max(1.0, std::round(hz * n / kRate)) * kRate / n;
}

// A harmonic engine note; `hz` gives the firing frequency at each sample.
Signal engine(int n, const std::function<double(double)>& hz, double brightness) {
  Signal out(static_cast<std::size_t>(n));
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double f = hz(double(i) / kRate);
    double s = 0.0;
    // Harmonic k has amplitude brightness^(k-1)/k and a fixed phase offset of 0.7·k². There are at
    // most 12 harmonics and none at or above 9000 Hz, so at f = 110 Hz all 12 are used.
    for (int k = 1; k <= 12 && k * f < 9000.0; ++k)
      s += std::pow(brightness, k - 1) / k * std::sin(k * phase + 0.7 * k * k);
    out[std::size_t(i)] = s;
    // Wrapping by 1000 whole turns keeps phase bounded. Each k·phase then changes only by whole
    // turns, so no harmonic jumps.
    phase = std::fmod(phase + kTwoPi * f / kRate, kTwoPi * 1000.0);
  }
  return out;
}

// Mixes from, scaled by gain, into to starting at offset, and to keeps its length. Without wrap,
// samples past its end are dropped. With wrap they continue from its start, so events near a
// loop's end spill over into its beginning.
void add(Signal& to, const Signal& from, double gain, int offset = 0, bool wrap = false) {
  const int n = int(to.size());
  for (std::size_t i = 0; i < from.size(); ++i) {
    int j = offset + int(i);
    if (wrap) j %= n;
    if (j >= 0 && j < n) to[std::size_t(j)] += gain * from[i];
  }
}

Signal tone(double seconds, double hz, double decaySeconds) {
  Signal out(std::size_t(samples(seconds)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    // A decaySeconds of zero or less gives a steady sine instead of an exponential decay.
    out[i] = std::sin(kTwoPi * hz * t) * (decaySeconds > 0 ? std::exp(-t / decaySeconds) : 1.0);
  }
  return out;
}

// A sweep from one frequency to another (exponential), with a sine window.
Signal chirp(double seconds, double fromHz, double toHz) {
  Signal out(std::size_t(samples(seconds)));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = double(i) / double(out.size());
    // Phase accumulates the instantaneous frequency fromHz·(toHz/fromHz)^x. Halfway through a
    // 600→1400 Hz sweep, the pitch is about 917 Hz.
    phase += kTwoPi * fromHz * std::pow(toHz / fromHz, x) / kRate;
    // The sine window starts at zero and ends close to zero.
    out[i] = std::sin(phase) * std::sin(std::numbers::pi * x);
  }
  return out;
}

Signal decayingNoise(double seconds, double decaySeconds, double cutoffHz, uint32_t seed) {
  Noise noise(seed);
  Signal out(std::size_t(samples(seconds)));
  for (double& s : out) s = noise.next();
  out = lowPassLoop(out, cutoffHz);
  // The decay is applied after filtering, with t = i / kRate.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] *= std::exp(-double(i) / kRate / decaySeconds);
  return out;
}

// Short fades against clicks at the ends of a one-shot.
void fadeEnds(Signal& s, double seconds = 0.004) {
  // The fade length is capped at half the signal so that the two ramps never overlap.
  const std::size_t n = std::min(s.size() / 2, std::size_t(samples(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    // Gain rises linearly from 0 at the outermost sample to just under 1, applied alike from both
    // ends.
    const double g = double(i) / double(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

std::string toWav(const Signal& s, double peak) {
  // The floor of 1e-9 keeps a silent signal from dividing by zero.
  double maxAbs = 1e-9;
  for (double v : s) maxAbs = std::max(maxAbs, std::abs(v));
  // Scales the signal so that its loudest sample reaches peak of full scale; a peak of 0.6 puts it
  // at 19660.
  const double scale = peak * 32767.0 / maxAbs;
  kx::audio::PcmData pcm{1, kRate, 16, {}};
  pcm.samples.reserve(2 * s.size());
  for (double v : s) {
    // The value is clamped to ±32767, stored as two's complement and pushed low byte first.
    const auto sample = uint16_t(int16_t(std::clamp(std::lround(v * scale), -32767L, 32767L)));
    pcm.samples.push_back(uint8_t(sample));
    pcm.samples.push_back(uint8_t(sample >> 8));
  }
  const std::vector<uint8_t> bytes = kx::audio::encodeWav(pcm);
  return std::string(bytes.begin(), bytes.end());
}

// ---- the loops (each one second or a whole number of its own cycles) ----

Signal windnoise() {
  const int n = samples(1.0);
  Signal s = bandNoise(n, 150, 2500, 11);
  // Amplitude swells twice per loop between 0.7 and 1.3. Its period n/2 divides the loop, so the
  // swell joins end to start.
  for (int i = 0; i < n; ++i) s[std::size_t(i)] *= 1.0 + 0.3 * std::sin(kTwoPi * 2.0 * i / n);
  return s;
}

Signal varioTone(double seconds, double hz, double onShare) {
  const int n = samples(seconds);
  const double f = loopFrequency(hz, n);
  // These are the samples that sound. For variobeep (0.4 s, share 0.45) that is 3969 of 8820.
  const int on = int(n * onShare);
  const int fade = samples(0.005);
  Signal s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double gate = 1.0;
    if (onShare < 1.0) {
      // Inside the on part, the gain ramps over 110 samples (5 ms) at both edges. With a share of
      // 1 the tone runs unbroken, and since f has whole cycles in n it still joins.
      gate = i < on ? std::min({1.0, double(i) / fade, double(on - i) / fade}) : 0.0;
    }
    const double t = double(i) / kRate;
    s[std::size_t(i)] = gate * (std::sin(kTwoPi * f * t) + 0.2 * std::sin(2 * kTwoPi * f * t));
  }
  return s;
}

Signal airbrake() {
  const int n = samples(1.0);
  Signal s = bandNoise(n, 500, 4500, 21);
  // Six swells per loop, a whole number, so the loop joins.
  for (int i = 0; i < n; ++i) s[std::size_t(i)] *= 1.0 + 0.2 * std::sin(kTwoPi * 6.0 * i / n);
  return s;
}

// Knocks rung at a resonance, laid round the loop.
Signal knocks(int n, int count, double resonanceHz, double ringSeconds, uint32_t seed) {
  Noise noise(seed);
  Signal s(static_cast<std::size_t>(n));
  for (int k = 0; k < count; ++k) {
    // Each knock gets a random position in the loop and a ringing tone five ring times long at 0.8
    // to 1.2 of the resonance, with a gain of 0.3 to 1.0. Wrap carries rings that cross the end
    // into the start.
    const int at = int(noise.unit() * n);
    add(s, tone(ringSeconds * 5, resonanceHz * (0.8 + 0.4 * noise.unit()), ringSeconds),
        0.3 + 0.7 * noise.unit(), at, true);
  }
  return s;
}

Signal undercarriage() {
  const int n = samples(1.0);
  Signal s = bandNoise(n, 60, 700, 31);
  add(s, knocks(n, 12, 250, 0.01, 32), 0.15, 0, true);
  return s;
}

Signal knarren() {
  const int n = samples(1.0);
  Signal s = knocks(n, 40, 180, 0.012, 41);
  // One swell per loop, between 0.2 and 1.0.
  for (int i = 0; i < n; ++i) s[std::size_t(i)] *= 0.6 + 0.4 * std::sin(kTwoPi * i / n);
  add(s, bandNoise(n, 100, 900, 42), 0.2);
  return s;
}

Signal rollen() {
  const int n = samples(1.0);
  Signal s = bandNoise(n, 40, 500, 51);
  add(s, knocks(n, 8, 70, 0.03, 52), 0.2, 0, true);
  return s;
}

Signal engineLoop(double hz, double brightness, uint32_t seed) {
  const int n = samples(1.0);
  // f is snapped to whole cycles per second, so the constant-pitch note ends in phase with its
  // start.
  const double f = loopFrequency(hz, n);
  Signal s = engine(n, [f](double) { return f; }, brightness);
  add(s, bandNoise(n, 200, 3000, seed), 0.15);
  return s;
}

// ---- the one-shots ----

Signal fuenfPieps() {
  // Five 0.12 s beeps at 2200 Hz start every 0.2 s. The last one starts at 0.8 s and ends at 0.92
  // s, inside the one-second signal.
  Signal s(std::size_t(samples(1.0)));
  for (int k = 0; k < 5; ++k) {
    Signal beep = tone(0.12, 2200, 0);
    fadeEnds(beep);
    add(s, beep, 1.0, samples(0.2 * k));
  }
  return s;
}

Signal click(double seconds, double ringHz, double ringSeconds, uint32_t seed) {
  // A noise burst fading with a 3 ms time constant, plus a ringing tone, makes a mechanical click.
  Signal s = decayingNoise(seconds, 0.003, 6000, seed);
  add(s, tone(seconds, ringHz, ringSeconds), 0.6);
  return s;
}

Signal uncarriageMotion(double fromHz, double toHz) {
  const int n = samples(0.8);
  Signal s = engine(samples(0.65), [&](double t) { return fromHz + (toHz - fromHz) * t / 0.65; }, 0.7);
  // The motor whine ramps linearly between the two frequencies over 0.65 s. Resizing pads it with
  // silence to 0.8 s, leaving room for the end-stop click at 0.65 s.
  s.resize(std::size_t(n));
  fadeEnds(s, 0.03);
  add(s, click(0.15, 400, 0.02, 61), 1.5, samples(0.65));
  return s;
}

Signal bumm() {
  Signal s = tone(1.2, 50, 0.25);
  // A 50 Hz thud under a low noise rumble, then a brighter burst 50 ms in.
  add(s, decayingNoise(1.2, 0.3, 1200, 71), 1.2);
  add(s, decayingNoise(0.4, 0.05, 5000, 72), 0.5, samples(0.05));
  return s;
}

Signal kreisch() {
  const int n = samples(1.0);
  Signal s(static_cast<std::size_t>(n));
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    // Pitch falls from 2500 Hz by 700 Hz per second, with a 150 Hz wobble at 23 Hz.
    phase += kTwoPi * (2500 - 700 * t + 150 * std::sin(kTwoPi * 23 * t)) / kRate;
    // Full level until 0.75 s, then falling linearly to zero at 1 s.
    s[std::size_t(i)] = std::sin(phase) * std::min(1.0, 4.0 * (1.0 - t));
  }
  add(s, bandNoise(n, 2000, 7000, 81), 0.3);
  fadeEnds(s);
  return s;
}

Signal rumps() {
  Signal s = tone(0.3, 70, 0.06);
  add(s, decayingNoise(0.3, 0.03, 2000, 91), 0.6);
  return s;
}

Signal camera() {
  Signal s = click(0.35, 3000, 0.004, 101);
  Signal shutter = decayingNoise(0.1, 0.04, 8000, 102);
  add(s, shutter, 0.4, samples(0.02));
  add(s, click(0.2, 2500, 0.004, 103), 1.0, samples(0.15));
  return s;
}

Signal jipi() {
  Signal s(std::size_t(samples(0.7)));
  add(s, chirp(0.3, 600, 1400), 1.0);
  add(s, chirp(0.3, 700, 1600), 1.0, samples(0.35));
  return s;
}

Signal jubel() {
  const int n = samples(2.5);
  Signal s = bandNoise(n, 300, 3000, 111);
  Noise noise(112);
  Signal swell(static_cast<std::size_t>(n));
  for (double& v : swell) v = noise.next();
  // Low-passing at 3 Hz leaves a slow random swell of small amplitude, hence the factor of 8
  // below.
  swell = lowPassLoop(swell, 3.0);
  for (int i = 0; i < n; ++i) {
    const double x = double(i) / n;
    s[std::size_t(i)] *= (1.0 + 8.0 * swell[std::size_t(i)]) * std::sin(std::numbers::pi * x);
  }
  // Six short rising chirps start at 0.2, 0.5 and so on up to 1.7 s, each a little higher than the
  // last.
  for (int k = 0; k < 6; ++k) add(s, chirp(0.25, 500 + 60 * k, 900 + 80 * k), 0.1, samples(0.3 * k + 0.2));
  return s;
}

Signal ausein() {
  Signal s = click(0.25, 2500, 0.01, 121);
  add(s, click(0.15, 2000, 0.01, 122), 1.0, samples(0.1));
  return s;
}

Signal ausklin() {
  Signal s = click(0.5, 2500, 0.01, 131);
  add(s, tone(0.5, 300, 0.12), 0.5, samples(0.01));
  return s;
}

Signal voegel() {
  Signal s(std::size_t(samples(2.5)));
  Noise noise(141);
  for (int k = 0; k < 14; ++k) {
    // There are fourteen calls, each starting between 0.1 and 2.3 s. Each call starts between 2500
    // and 4500 Hz and ends at 0.6 to 1.4 times that, lasting 0.05 to 0.15 s at a gain of 0.4 to
    // 1.0.
    const double at = 0.1 + 2.2 * noise.unit();
    const double from = 2500 + 2000 * noise.unit();
    const double to = from * (0.6 + 0.8 * noise.unit());
    add(s, chirp(0.05 + 0.1 * noise.unit(), from, to), 0.4 + 0.6 * noise.unit(), samples(at));
  }
  return s;
}

Signal gong() {
  Signal s(std::size_t(samples(2.0)));
  // Each row holds the frequency (Hz), gain and decay time (s) of one partial.
  const double partials[][3] = {{660, 1.0, 0.8}, {1332, 0.5, 0.5}, {1975, 0.35, 0.35},
                                {2655, 0.2, 0.25}, {990, 0.3, 0.6}};
  for (const auto& p : partials) add(s, tone(2.0, p[0], p[2]), p[1]);
  fadeEnds(s, 0.002);
  return s;
}

// Auxiliary engine switched on: starter, coughs, run-up, steady running.
Signal motorAn() {
  const int n = samples(13.0);
  Signal s = engine(n, [](double t) {
    // The firing frequency rises from 12 to 30 Hz during cranking in the first 3 s, then to 110 Hz
    // by 6 s, and stays there. The two ramps meet at 30 Hz.
    if (t < 3.0) return 12.0 + 6.0 * t;
    if (t < 6.0) return 30.0 + 80.0 * (t - 3.0) / 3.0;
    return 110.0;
  }, 0.75);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    // Silent for the first 1.5 s, then pulsing three times a second at up to half level until 3 s,
    // then at full level.
    s[std::size_t(i)] *= t < 1.5 ? 0.0 : t < 3.0 ? 0.5 * (0.5 + 0.5 * std::sin(kTwoPi * 3.0 * t)) : 1.0;
  }
  // The starter whine rises from 300 to 660 Hz over 1.8 s and fades in and out over 0.1 s.
  Signal starter = engine(samples(1.8), [](double t) { return 300.0 + 200.0 * t; }, 0.5);
  fadeEnds(starter, 0.1);
  add(s, starter, 0.3);
  add(s, bandNoise(n, 200, 3000, 151), 0.12);
  fadeEnds(s);
  return s;
}

// Auxiliary engine switched off: steady running, run-down, stop.
Signal motorAus() {
  const int n = samples(13.0);
  // Stays at 110 Hz for 5 s, then falls linearly to 4 Hz at 11 s and holds there.
  const auto hz = [](double t) { return t < 5.0 ? 110.0 : std::max(4.0, 110.0 - 106.0 * (t - 5.0) / 6.0); };
  Signal s = engine(n, hz, 0.75);
  Signal hiss = bandNoise(n, 200, 3000, 161);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    // The level falls from full at 5 s to zero at 11.5 s, which leaves the last 1.5 s silent.
    const double level = t < 5.0 ? 1.0 : std::max(0.0, 1.0 - (t - 5.0) / 6.5);
    s[std::size_t(i)] = level * (s[std::size_t(i)] + 0.12 * hiss[std::size_t(i)]);
  }
  fadeEnds(s);
  return s;
}

struct Sound {
  std::string_view name;
  std::function<Signal()> make;
  double peak;  // 0..1 of full scale
};

}  // namespace

bool writeDemoSounds(const fs::path& folder, std::string& error) {
  // Wraps a function pointer (captureless lambdas convert to one) so that its signal gets the
  // default 4 ms end fades. Loops stay unwrapped, because fading their ends would break the join.
  const auto oneShot = [](Signal (*f)()) {
    return [f] {
      Signal s = f();
      fadeEnds(s);
      return s;
    };
  };
  const Sound sounds[] = {
      {"5pieps.wav", fuenfPieps, 0.6},
      {"windnoise.wav", windnoise, 0.7},
      {"variodauer.wav", [] { return varioTone(0.2, 600, 1.0); }, 0.5},
      {"variobeep.wav", [] { return varioTone(0.4, 800, 0.45); }, 0.5},
      {"button.wav", oneShot([] { return click(0.03, 3000, 0.003, 171); }), 0.6},
      {"UC.wav", undercarriage, 0.6},
      {"UCUP.wav", [] { return uncarriageMotion(180, 320); }, 0.6},
      {"UCDOWN.wav", [] { return uncarriageMotion(320, 180); }, 0.6},
      {"airbrake.wav", airbrake, 0.7},
      {"knarren.wav", knarren, 0.7},
      {"bumm.wav", oneShot(bumm), 0.9},
      {"jipi.wav", jipi, 0.6},
      {"camera.wav", oneShot(camera), 0.7},
      {"rollen.wav", rollen, 0.7},
      {"rumps.wav", oneShot(rumps), 0.8},
      {"jubel.wav", jubel, 0.6},
      {"ausein.wav", oneShot(ausein), 0.6},
      {"ausklin.wav", oneShot(ausklin), 0.7},
      {"voegel.wav", voegel, 0.5},
      {"blip.wav", oneShot([] { return tone(0.06, 1500, 0); }), 0.5},
      {"tock.wav", oneShot([] { return tone(0.08, 900, 0.015); }), 0.7},
      {"motor.wav", [] { return engineLoop(90, 0.8, 181); }, 0.7},
      {"kreisch.wav", kreisch, 0.6},
      {"gong.wav", gong, 0.6},
      {"hilfsmotor_an_13s.wav", motorAn, 0.7},
      {"hilfsmotor_aus_13s.wav", motorAus, 0.7},
      {"Hilfsmotor.wav", [] { return engineLoop(110, 0.75, 191); }, 0.7},
  };
  std::error_code ec;
  // A failure here is not checked; the first file write then fails and reports the error.
  fs::create_directories(folder, ec);
  for (const Sound& sound : sounds) {
    const fs::path path = folder / sound.name;
    // Each signal is made only when its file is written. On the first failure, the error is
    // prefixed with the path and the remaining sounds are skipped, while files already written
    // stay in place.
    if (!files::writeFileAtomic(path, toWav(sound.make(), sound.peak), &error)) {
      error = path.string() + ": " + error;
      return false;
    }
  }
  return true;
}

}  // namespace kx::demo
