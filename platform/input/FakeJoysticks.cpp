/*
 * Holds the test doubles. FakeJoysticks serves the devices a test puts into its public vector and
 * counts reads. Its openHaptic wraps the test's FakeHaptic in a HapticLink, so the returned
 * unique_ptr can be destroyed without deleting the FakeHaptic. FakeHaptic keeps created
 * definitions by handle and records each call as a line naming the effect.
 */
#include "FakeJoysticks.h"

namespace kx::input {

int FakeJoysticks::add(const std::string& name, int32_t axes, uint32_t caps) {
  Device d;
  d.caps.name = name;
  d.caps.axes = axes;
  d.caps.caps = caps;
  devices.push_back(d);
  // A device's number is its index: 0 for the first one added.
  return count() - 1;
}

bool FakeJoysticks::capabilities(int device, DeviceCaps& caps) {
  if (device < 0 || device >= count()) return false;
  caps = devices[static_cast<size_t>(device)].caps;
  return true;
}

bool FakeJoysticks::read(int device, DevicePosition& position) {
  // Counted before the checks, so failed reads count too.
  ++reads;
  if (device < 0 || device >= count() || !devices[static_cast<size_t>(device)].readable) {
    return false;
  }
  position = devices[static_cast<size_t>(device)].position;
  return true;
}

namespace {

// Hands the calls on to a FakeHaptic the test owns.
class HapticLink : public Haptic {
 public:
  explicit HapticLink(Haptic& h) : h_(h) {}
  int create(const EffectDefinition& e) override { return h_.create(e); }
  void start(int handle) override { h_.start(handle); }
  void stop(int handle) override { h_.stop(handle); }
  void setPower(int handle, int32_t p) override { h_.setPower(handle, p); }
  void setPeriod(int handle, int32_t ms) override { h_.setPeriod(handle, ms); }
  void setForce(int handle, int32_t x, int32_t y) override { h_.setForce(handle, x, y); }
  void setAutoCentre(bool on) override { h_.setAutoCentre(on); }

 private:
  Haptic& h_;
};

}  // namespace

std::unique_ptr<Haptic> FakeJoysticks::openHaptic(int device) {
  // Only device 0 has force feedback, and only when it exists and the test has set haptic; each
  // call gives a new link to the same FakeHaptic.
  if (!haptic || device != 0 || device >= count()) return nullptr;
  return std::make_unique<HapticLink>(*haptic);
}

std::vector<std::string> FakeHaptic::callsOf(const std::string& effect) const {
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    // rfind at position 0 tests for a prefix; the added space keeps "gun" from matching "gunner
    // start".
    if (effect.empty() || c.rfind(effect + " ", 0) == 0) out.push_back(c);
  }
  return out;
}

int FakeHaptic::create(const EffectDefinition& effect) {
  // A refused type gets -1 and uses no handle, so the handles of later effects stay consecutive.
  if (unsupported.count(effect.type)) return -1;
  effects.push_back(effect);
  return static_cast<int>(effects.size()) - 1;
}

void FakeHaptic::setPower(int handle, int32_t power) { record(handle, "power " + std::to_string(power)); }

void FakeHaptic::setPeriod(int handle, int32_t periodMs) {
  record(handle, "period " + std::to_string(periodMs));
}

void FakeHaptic::setForce(int handle, int32_t x, int32_t y) {
  record(handle, "force " + std::to_string(x) + " " + std::to_string(y));
}

void FakeHaptic::record(int handle, const std::string& what) {
  // An unknown handle is written as "#" and its number: "#-1 start" after a refused create.
  const std::string name = handle >= 0 && handle < static_cast<int>(effects.size())
                               ? effects[static_cast<size_t>(handle)].name
                               : "#" + std::to_string(handle);
  calls.push_back(name + " " + what);
}

}  // namespace kx::input
