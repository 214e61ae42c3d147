/*
 * Keeps the process's one audio device and a cache of clips behind static functions. All of them
 * go through State(), which creates the shared record on first use and registers its teardown, and
 * Device() opens a device when none is there yet. LoadClip can therefore be the call that opens
 * the device, since decoding belongs to it.
 */
#include "engine/audio/Audio.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Teardown.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioDevice> device;
    std::map<std::string, AudioClipPtr, std::less<>> clips;  // a null entry remembers a missing clip
    uint64_t plays = 0;
};

// The device stays open for the process (like a window's GL context); a game's end stops what
// plays and forgets the clips it loaded (also the ones found missing) and its play count.
AudioState& State() {
    static auto* state = new AudioState();
    static TeardownOnce atEnd;
    atEnd.Touch("audio clips", [] {
        // Sounds stop before the map lets go of its clips, so nothing is still playing a clip when
        // its last reference may go.
        if (state->device) state->device->StopAll();
        state->clips.clear();
        state->plays = 0;
    });
    return *state;
}

}  // namespace

// The first call decides. Device() calls Init(true) when nothing is open, so Init(false) only has
// an effect before the first use of sound.
void Audio::Init(bool useDevice) {
    AudioState& s = State();
    if (s.device) return;
    std::string whyNot = "not wanted in this run";
    if (useDevice) s.device = OpenMixerDevice(whyNot);
    if (s.device) {
        Log::Info("audio: {} device open", s.device->Name());
    } else {
        s.device = MakeNullDevice();
        Log::Info("audio: no sound device ({}); sounds are silent", whyNot);
    }
}

AudioDevice& Audio::Device() {
    if (!State().device) Init(true);
    return *State().device;
}

bool Audio::IsNull() {
    return Device().IsNull();
}

const char* Audio::DeviceName() {
    return Device().Name();
}

AudioClipPtr Audio::LoadClip(std::string_view path) {
    AudioState& s = State();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    AudioClipPtr clip;
    const char* extension = Resources::Exists(path, ".ogg") ? ".ogg" : ".wav";
    if (Resources::Exists(path, extension)) {
        if (auto bytes = Resources::LoadFile(path, extension)) {
            AudioDevice& device = Device();
            void* native = device.Decode(*bytes);
            // The null device decodes every clip to null, so a null result is a failure only on a
            // real device.
            if (native || device.IsNull())
                clip =
                    std::make_shared<AudioClip>(std::string(path), AudioClip::MeasureLength(*bytes), native);
            else
                Log::Error("audio clip \"{}{}\" cannot be decoded", path, extension);
        }
    } else if (Resources::IsSafePath(path)) {
        Log::Warn("audio clip not found: \"{}\" (.ogg or .wav)", path);
    }
    // Failures are stored as null too, so later requests for the path end at the lookup above
    // without reading files or logging again.
    s.clips.emplace(std::string(path), clip);
    return clip;
}

Voice Audio::PlayOneShot(const AudioClip& clip, float volume) {
    CountPlay();
    return Device().Play(clip, false, volume);
}

void Audio::StopAll() {
    Device().StopAll();
}

void Audio::CountPlay() {
    ++State().plays;
}

uint64_t Audio::PlayCount() {
    return State().plays;
}

}  // namespace engine
