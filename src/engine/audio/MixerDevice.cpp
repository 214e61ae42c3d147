/*
 * Opens SDL_mixer and wraps it as an AudioDevice with a fixed number of channels. OpenMixerDevice
 * tries the driver SDL picks, then the dummy driver, and builds the device only once the mixer is
 * open. Play stamps the channel it gets with a new serial; Stop, SetVolume and IsPlaying act on a
 * voice only while its channel still carries that stamp.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

class MixerDevice : public AudioDevice {
public:
    MixerDevice() {
        const char* driver = SDL_GetCurrentAudioDriver();
        mName = std::string("SDL_mixer on ") + (driver ? driver : "an unknown driver");
    }
    const char* Name() const override { return mName.c_str(); }
    bool IsNull() const override { return false; }

    void* Decode(const std::string& bytes) override {
        // The stream only borrows the bytes. The 1 passed to the loader makes it free the stream,
        // and the chunk holds its own decoded samples.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    void Release(void* native) override { Mix_FreeChunk(static_cast<Mix_Chunk*>(native)); }

    Voice Play(const AudioClip& clip, bool loop, float volume) override {
        auto* chunk = static_cast<Mix_Chunk*>(clip.Native());
        if (!chunk) return {};
        // Channel -1 asks for any free one; the loop count is -1 for endless and 0 for a single
        // pass.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return {};  // every channel busy: the sound is dropped
        mSerials[size_t(channel)] = ++mNextSerial;
        // A channel keeps its volume after a sound ends, so each play has to set it anew.
        Mix_Volume(channel, ToMixVolume(volume));
        return {channel, mNextSerial};
    }
    void Stop(Voice voice) override {
        if (Owns(voice)) Mix_HaltChannel(voice.channel);
    }
    void SetVolume(Voice voice, float volume) override {
        if (Owns(voice)) Mix_Volume(voice.channel, ToMixVolume(volume));
    }
    bool IsPlaying(Voice voice) const override { return Owns(voice) && Mix_Playing(voice.channel) != 0; }
    void StopAll() override { Mix_HaltChannel(-1); }

private:
    static int ToMixVolume(float volume) {
        // Written as a negation so that NaN also gives silence. Further down, with SDL's maximum
        // of 128, 0.7 gives 89.6 + 0.5 = 90.1, cut to 90.
        if (!(volume > 0)) return 0;
        return volume >= 1 ? MIX_MAX_VOLUME : int(volume * MIX_MAX_VOLUME + 0.5f);
    }
    // If channel 3 played serial 7 and now plays serial 9, the voice {3, 7} no longer matches and
    // is ignored.
    bool Owns(Voice voice) const {
        return voice.Valid() && voice.channel >= 0 && voice.channel < kChannels &&
               mSerials[size_t(voice.channel)] == voice.serial;
    }

    std::string mName;
    std::array<uint64_t, kChannels> mSerials{};
    uint64_t mNextSerial = 0;
};

}  // namespace

namespace {

// Without a sound card the ALSA library writes a dozen lines of its own to standard error while SDL
// looks for a device; the game says it in one log line instead. Standard error is held back
// while a device is tried.
class QuietStandardError {
public:
    QuietStandardError() {
        // Text already buffered must go out before the descriptor is switched, or it would end up
        // in /dev/null.
        std::fflush(stderr);
        mSaved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (mSaved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (mSaved < 0) return;
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int mSaved = -1;
};

bool OpenMixer(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The subsystem is shut down again so that the second attempt in OpenMixerDevice
        // initialises it afresh and picks up the changed driver variable. The message is copied
        // first, before further SDL calls can replace it.
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenMixerDevice(std::string& whyNot) {
    Mix_Init(MIX_INIT_OGG);
    bool open = false;
    {
        QuietStandardError quiet;
        open = OpenMixer(whyNot);
    }
    // No device (no sound card, no sound server): SDL's dummy driver keeps the mixer and its
    // timing, and plays nowhere.
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (!open && !(chosen && std::string_view(chosen) == "dummy")) {
        Log::Info("audio: no sound device opened ({}); using SDL's dummy driver", whyNot);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open = OpenMixer(whyNot);
    }
    if (!open) return nullptr;
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerDevice>();
}

}  // namespace engine
