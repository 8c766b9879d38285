/*
 * Implements Haptic on SDL's force feedback. openSdlHaptic starts the haptic subsystem and opens
 * the joystick's device. Each SdlHaptic keeps per-effect state (definition, SDL id, power, period,
 * force, running) in effects_, indexed by the handle it gives out. Each setter changes that state
 * and, only when something changed, rebuilds the whole SDL effect through describe() and updates
 * it on the device. The destructor closes the device and quits the subsystem, pairing the init of
 * openSdlHaptic.
 */
#include "SdlHaptic.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kx::input {

namespace {

// 0 .. 10000 to SDL's 0 .. 32767.
int32_t toSdl(int32_t v) { return static_cast<int32_t>(static_cast<int64_t>(clampPower(v)) * 32767 / 10000); }

// A negative duration, that is -1, plays until stopped; other durations pass as milliseconds.
Uint32 length(int32_t ms) { return ms < 0 ? SDL_HAPTIC_INFINITY : static_cast<Uint32>(ms); }
// Fits SDL's 16-bit millisecond fields: 70000 becomes 65535 and -3 becomes 0.
Uint16 shortMs(int32_t ms) { return static_cast<Uint16>(ms < 0 ? 0 : (ms > 65535 ? 65535 : ms)); }

class SdlHaptic : public Haptic {
 public:
  // The supported-effect bits are queried once; create and setAutoCentre test them.
  explicit SdlHaptic(SDL_Haptic* h) : h_(h), supported_(SDL_HapticQuery(h)) {}

  ~SdlHaptic() override {
    SDL_HapticClose(h_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }

  int create(const EffectDefinition& e) override {
    const unsigned int bit = e.type == EffectType::Spring ? SDL_HAPTIC_SPRING
                             : e.type == EffectType::Sine ? SDL_HAPTIC_SINE
                                                          : SDL_HAPTIC_CONSTANT;
    // An unsupported type gets -1 before anything is uploaded.
    if ((supported_ & bit) == 0) return -1;
    Effect fx;
    fx.definition = e;
    // Force starts as (0, magnitude), so an effect that is never given a force plays at its
    // defined magnitude.
    fx.force[1] = clampForce(e.magnitude);
    fx.period = e.periodMs;
    SDL_HapticEffect sdl = describe(fx);
    fx.id = SDL_HapticNewEffect(h_, &sdl);
    // When SDL refuses the effect, nothing is kept and no handle is used.
    if (fx.id < 0) return -1;
    effects_.push_back(fx);
    return static_cast<int>(effects_.size()) - 1;
  }

  // An endless effect that runs already goes on as it is (the program starts some every frame);
  // a timed one begins again.
  void start(int handle) override {
    Effect* fx = effect(handle);
    if (!fx || (fx->running && fx->definition.durationMs < 0)) return;
    fx->running = SDL_HapticRunEffect(h_, fx->id, 1) == 0;
  }
  void stop(int handle) override {
    Effect* fx = effect(handle);
    if (!fx) return;
    SDL_HapticStopEffect(h_, fx->id);
    fx->running = false;
  }
  void setPower(int handle, int32_t power) override {
    // change() drops equal values, so setting power on every frame costs no device update.
    if (Effect* fx = effect(handle)) change(*fx, fx->power, clampPower(power));
  }
  void setPeriod(int handle, int32_t periodMs) override {
    // A negative period becomes 0.
    if (Effect* fx = effect(handle)) change(*fx, fx->period, periodMs < 0 ? 0 : periodMs);
  }
  void setForce(int handle, int32_t x, int32_t y) override {
    Effect* fx = effect(handle);
    if (!fx) return;
    x = clampForce(x);
    y = clampForce(y);
    // Compared after clamping, so a force of 12000 counts as the same as 10000.
    if (fx->force[0] == x && fx->force[1] == y) return;
    fx->force[0] = x;
    fx->force[1] = y;
    update(*fx);
  }
  void setAutoCentre(bool on) override {
    // SDL's autocentre takes a percentage; on means 100.
    if (supported_ & SDL_HAPTIC_AUTOCENTER) SDL_HapticSetAutocenter(h_, on ? 100 : 0);
  }

 private:
  struct Effect {
    EffectDefinition definition;
    int id = -1;
    int32_t power = 10000;
    int32_t period = 0;
    // The x and y force; create sets y to the magnitude.
    int32_t force[2] = {0, 0};
    bool running = false;
  };

  Effect* effect(int handle) {
    return handle >= 0 && handle < static_cast<int>(effects_.size()) ? &effects_[static_cast<size_t>(handle)]
                                                                       : nullptr;
  }

  void change(Effect& fx, int32_t& field, int32_t value) {
    if (field == value) return;
    field = value;
    update(fx);
  }

  void update(Effect& fx) {
    SDL_HapticEffect sdl = describe(fx);
    SDL_HapticUpdateEffect(h_, fx.id, &sdl);
  }

  // The effect as SDL plays it: strength = min(10000, |force|) x power / 10000 along force.
  static SDL_HapticEffect describe(const Effect& fx) {
    const EffectDefinition& d = fx.definition;
    SDL_HapticEffect s;
    std::memset(&s, 0, sizeof s);
    // The length of the force vector: force (6000, 8000) has length 10000, so at power 5000 the
    // strength is 5000, which toSdl turns into 5000 x 32767 / 10000 = 16383.
    const double betrag = std::hypot(static_cast<double>(fx.force[0]), static_cast<double>(fx.force[1]));
    const int32_t strength =
        static_cast<int32_t>(std::lround(std::min(10000.0, betrag) * fx.power / 10000.0));
    SDL_HapticDirection dir;
    std::memset(&dir, 0, sizeof dir);
    dir.type = SDL_HAPTIC_CARTESIAN;
    dir.dir[0] = fx.force[0];
    // A zero force would give a zero direction, so y becomes 1; the strength is 0 anyway.
    dir.dir[1] = betrag > 0 ? fx.force[1] : 1;
    switch (d.type) {
      case EffectType::Spring: {
        s.type = SDL_HAPTIC_SPRING;
        s.condition.direction = dir;
        s.condition.length = length(d.durationMs);
        s.condition.delay = shortMs(d.delayMs);
        // Springs ignore force. Stiffness is magnitude x power / 10000: magnitude 8000 at power
        // 5000 gives 4000, and toSdl gives 4000 x 32767 / 10000 = 13106 on both axes.
        const int32_t k = toSdl(static_cast<int32_t>(static_cast<int64_t>(d.magnitude) * fx.power / 10000));
        for (int a = 0; a < 2; ++a) {
          // Saturation is set to the largest Uint16 value, so the coefficient alone sets the
          // spring.
          s.condition.right_sat[a] = s.condition.left_sat[a] = 0xFFFF;
          s.condition.right_coeff[a] = s.condition.left_coeff[a] = static_cast<Sint16>(k);
        }
        break;
      }
      case EffectType::Sine:
        s.type = SDL_HAPTIC_SINE;
        s.periodic.direction = dir;
        s.periodic.length = length(d.durationMs);
        s.periodic.delay = shortMs(d.delayMs);
        // The period comes from the value kept by setPeriod, not from the definition.
        s.periodic.period = shortMs(fx.period);
        s.periodic.magnitude = static_cast<Sint16>(toSdl(strength));
        s.periodic.attack_length = shortMs(d.attackMs);
        // Envelope levels are scaled to SDL's range but, unlike the magnitude, are not multiplied
        // by power.
        s.periodic.attack_level = static_cast<Uint16>(toSdl(d.attackLevel));
        s.periodic.fade_length = shortMs(d.fadeMs);
        s.periodic.fade_level = static_cast<Uint16>(toSdl(d.fadeLevel));
        break;
      case EffectType::Constant:
        s.type = SDL_HAPTIC_CONSTANT;
        s.constant.direction = dir;
        s.constant.length = length(d.durationMs);
        s.constant.delay = shortMs(d.delayMs);
        s.constant.level = static_cast<Sint16>(toSdl(strength));
        s.constant.attack_length = shortMs(d.attackMs);
        s.constant.attack_level = static_cast<Uint16>(toSdl(d.attackLevel));
        s.constant.fade_length = shortMs(d.fadeMs);
        s.constant.fade_level = static_cast<Uint16>(toSdl(d.fadeLevel));
        break;
    }
    return s;
  }

  SDL_Haptic* h_;
  unsigned int supported_;
  std::vector<Effect> effects_;
};

}  // namespace

std::unique_ptr<Haptic> openSdlHaptic(SDL_Joystick* joystick) {
  // Each successful init here is paired with one quit: at once when opening fails, else in the
  // destructor.
  if (!joystick || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  // Only a joystick SDL reports as haptic (1) is opened; 0 or an error code yields null.
  SDL_Haptic* h = SDL_JoystickIsHaptic(joystick) == 1 ? SDL_HapticOpenFromJoystick(joystick) : nullptr;
  if (!h) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
  }
  return std::make_unique<SdlHaptic>(h);
}

}  // namespace kx::input
