#define AL_ALEXT_PROTOTYPES
#include "OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kx::audio {

namespace {
ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

// While OpenAL probes for a device the ALSA library prints its own errors to stderr (about ten
// lines on a machine without sound); the caller reports a missing device in one line of its own.
// The library's error handler is set through its own API for the time of the probe; the library
// is looked up at run time, as OpenAL itself loads it.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
 public:
  QuietAlsa() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&ignoreAlsaError);
  }
  ~QuietAlsa() {
    if (setHandler_) setHandler_(nullptr);  // the library's own printer again
    if (library_) dlclose(library_);
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  using SetHandler = int (*)(AlsaErrorHandler);
  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};
}  // namespace

float gainFromHundredthsDb(int32_t hundredthsDb) {
  if (hundredthsDb >= 0) return 1.0f;
  return float(std::pow(10.0, double(hundredthsDb) / 2000.0));
}

float pitchFor(int32_t hz, uint32_t sampleRate) {
  if (sampleRate == 0 || hz <= 0) return 1.0f;
  return float(double(hz) / double(sampleRate));
}

std::unique_ptr<Audio> makeOpenAlAudio() { return std::make_unique<OpenAlAudio>(); }

OpenAlAudio::OpenAlAudio(int loopbackRate) : loopbackRate_(loopbackRate) {}

OpenAlAudio::~OpenAlAudio() { close(); }

void OpenAlAudio::makeCurrent() const {
  if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(ctx(context_));
}

OpenResult OpenAlAudio::open() {
  if (isOpen()) return OpenResult::Ok;
  // OpenAL logs nothing unless ALSOFT_LOGLEVEL asks for it: a device that cannot be opened is
  // reported by the caller.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  const QuietAlsa quiet;
  if (loopbackRate_ > 0) {
    device_ = alcLoopbackOpenDeviceSOFT(nullptr);
  } else {
    device_ = alcOpenDevice(nullptr);
  }
  if (!device_) return OpenResult::NoDevice;

  const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                       ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                       ALC_FREQUENCY, loopbackRate_, 0};
  context_ = alcCreateContext(dev(device_), loopbackRate_ > 0 ? loopbackAttributes : nullptr);
  if (!context_ || !alcMakeContextCurrent(ctx(context_))) {
    if (context_) alcDestroyContext(ctx(context_));
    context_ = nullptr;
    alcCloseDevice(dev(device_));
    device_ = nullptr;
    return OpenResult::NoContext;
  }
  alGetError();
  ALuint sources[kSlotCount];
  alGenSources(kSlotCount, sources);
  if (alGetError() != AL_NO_ERROR) {
    close();
    return OpenResult::NoSources;
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    sources_[slot] = sources[slot - 1];
    // Slots are heard as they are: no distance model, no position.
    alSourcei(sources_[slot], AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(sources_[slot], AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  alDistanceModel(AL_NONE);
  return OpenResult::Ok;
}

void OpenAlAudio::close() {
  if (context_) {
    makeCurrent();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (sources_[slot]) {
        alSourceStop(sources_[slot]);
        alSourcei(sources_[slot], AL_BUFFER, 0);
        alDeleteSources(1, &sources_[slot]);
      }
      if (buffers_[slot]) alDeleteBuffers(1, &buffers_[slot]);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
    context_ = nullptr;
  }
  if (device_) alcCloseDevice(dev(device_));
  device_ = nullptr;
  sources_.fill(0);
  buffers_.fill(0);
  rates_.fill(0);
}

bool OpenAlAudio::load(int slot, const PcmData& pcm) {
  if (!valid(slot)) return false;
  release(slot);
  ALenum format = 0;
  if (pcm.channels == 1) format = pcm.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  if (pcm.channels == 2) format = pcm.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  if (!format || pcm.sampleRate == 0 || pcm.frames() == 0) return false;

  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, format, pcm.samples.data(), ALsizei(pcm.frames() * pcm.frameBytes()),
               ALsizei(pcm.sampleRate));
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return false;
  }
  buffers_[slot] = buffer;
  rates_[slot] = pcm.sampleRate;
  // A fresh buffer plays at its own rate and full volume.
  alSourcei(sources_[slot], AL_BUFFER, ALint(buffer));
  alSourcef(sources_[slot], AL_PITCH, 1.0f);
  alSourcef(sources_[slot], AL_GAIN, 1.0f);
  return true;
}

void OpenAlAudio::release(int slot) {
  if (!valid(slot)) return;
  makeCurrent();
  alSourceStop(sources_[slot]);
  alSourcei(sources_[slot], AL_BUFFER, 0);
  if (buffers_[slot]) alDeleteBuffers(1, &buffers_[slot]);
  buffers_[slot] = 0;
  rates_[slot] = 0;
}

void OpenAlAudio::play(int slot, bool loop) {
  if (!valid(slot) || !buffers_[slot]) return;
  makeCurrent();
  alSourcei(sources_[slot], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(sources_[slot]);  // resumes a paused source
}

void OpenAlAudio::stop(int slot) {
  if (!valid(slot)) return;
  makeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) alSourcePause(sources_[slot]);
}

bool OpenAlAudio::isPlaying(int slot) const {
  if (!valid(slot)) return false;
  makeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(sources_[slot], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudio::setVolume(int slot, int32_t hundredthsDb) {
  if (!valid(slot)) return;
  makeCurrent();
  alSourcef(sources_[slot], AL_GAIN, gainFromHundredthsDb(hundredthsDb));
}

void OpenAlAudio::setFrequency(int slot, int32_t hz) {
  if (!valid(slot)) return;
  makeCurrent();
  // OpenAL Soft takes any pitch >= 0 and steps through the buffer at pitch × (buffer rate /
  // device rate); its mixer caps that step far above the 65000 / 22050 the slots need.
  alSourcef(sources_[slot], AL_PITCH, pitchFor(hz, rates_[slot]));
}

void OpenAlAudio::setMasterGain(float gain) {
  if (!isOpen()) return;
  makeCurrent();
  alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlAudio::render(int16_t* out, int frames) {
  if (!isOpen() || loopbackRate_ <= 0) return;
  makeCurrent();
  alcRenderSamplesSOFT(dev(device_), out, frames);
}

}  // namespace kx::audio
