#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Plays nothing, but keeps time: a sound is "playing" for its length (or until stopped when it
// loops), so code that waits for a sound behaves as with a real device.
class NullDevice : public AudioDevice {
public:
    const char* Name() const override { return "null"; }
    bool IsNull() const override { return true; }
    void* Decode(const std::string&) override { return nullptr; }
    void Release(void*) override {}

    Voice Play(const AudioClip& clip, bool loop, float) override {
        double now = Time::UnscaledTime();
        std::erase_if(mVoices, [&](const State& s) { return !Alive(s, now); });
        mVoices.push_back({++mNextSerial, now, double(clip.Length()), loop, false});
        return {0, mNextSerial};
    }
    void Stop(Voice voice) override {
        if (State* s = Find(voice)) s->stopped = true;
    }
    void SetVolume(Voice, float) override {}
    void StopAll() override { mVoices.clear(); }
    bool IsPlaying(Voice voice) const override {
        const State* s = const_cast<NullDevice*>(this)->Find(voice);
        return s && Alive(*s, Time::UnscaledTime());
    }

private:
    struct State {
        uint64_t serial;
        double start;
        double length;
        bool loop;
        bool stopped;
    };
    static bool Alive(const State& s, double now) {
        return !s.stopped && (s.loop || now - s.start < s.length);
    }
    State* Find(Voice voice) {
        for (State& s : mVoices)
            if (s.serial == voice.serial) return &s;
        return nullptr;
    }

    std::vector<State> mVoices;
    uint64_t mNextSerial = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> MakeNullDevice() {
    return std::make_unique<NullDevice>();
}

}  // namespace engine
