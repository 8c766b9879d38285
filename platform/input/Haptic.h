#pragma once
// Force feedback on a game controller: effects are defined once, then started, stopped and changed
// while they run. Every strength is on the scale 0 .. 10000 (forces -10000 .. 10000 per axis);
// the layer clamps what lies outside.
//
// What an effect plays:
//   Spring    centres the stick with the stiffness `magnitude` x power / 10000 on both axes.
//   Sine      shakes with the period and the strength |force| x power / 10000 along force.
//   Constant  pushes with the strength |force| x power / 10000 along force.
// Force starts as (0, magnitude) and power as 10000, so an effect whose force the program never
// sets plays at the strength its definition gives.
#include <cstdint>
#include <memory>
#include <string>

namespace kx::input {

enum class EffectType { Spring, Sine, Constant };

struct EffectDefinition {
  std::string name;
  EffectType type = EffectType::Constant;
  int32_t durationMs = -1;    // -1: until stopped
  int32_t delayMs = 0;        // before it begins after a start
  int32_t magnitude = 10000;  // 0 .. 10000
  int32_t periodMs = 0;       // Sine only
  int32_t attackLevel = 0;    // envelope: strength at the start (0 .. 10000) ...
  int32_t attackMs = 0;       // ... rising to the full strength in this time
  int32_t fadeLevel = 0;      // strength at the end (0 .. 10000) ...
  int32_t fadeMs = 0;         // ... reached in this time before the end
};

class Haptic {
 public:
  virtual ~Haptic() = default;
  // Makes the effect ready and returns its handle (0, 1, ...); -1 when the device cannot play its
  // type or has no room for it.
  virtual int create(const EffectDefinition& effect) = 0;
  // The operations ignore a handle the device did not give out.
  virtual void start(int handle) = 0;
  virtual void stop(int handle) = 0;
  virtual void setPower(int handle, int32_t power) = 0;     // 0 .. 10000
  virtual void setPeriod(int handle, int32_t periodMs) = 0;  // >= 0
  virtual void setForce(int handle, int32_t x, int32_t y) = 0;  // each -10000 .. 10000
  // The device's own centring spring.
  virtual void setAutoCentre(bool on) = 0;
};

// Clamps for the operations above.
int32_t clampPower(int32_t power);
int32_t clampForce(int32_t force);

}  // namespace kx::input
