#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// One playing sound. A voice whose sound ended, or whose channel now plays something else, is
// stale and harmless.
struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    bool Valid() const { return serial != 0; }
};

// Where sounds go: SDL_mixer on a real (or dummy) device, or nowhere.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* Name() const = 0;
    virtual bool IsNull() const = 0;
    virtual void* Decode(const std::string& bytes) = 0;  // null when the data cannot be decoded
    virtual void Release(void* native) = 0;
    virtual Voice Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void StopAll() = 0;
};

// The SDL_mixer device, or null when the audio subsystem or the device cannot be opened.
std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& whyNot);
std::unique_ptr<AudioDevice> MakeNullDevice();

}  // namespace engine
