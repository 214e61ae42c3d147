#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// The audio service. It opens on first use: the SDL_mixer device when one can be opened, else the
// null device, on which everything works silently (clips load, lengths are known, sources play
// for their length). Headless runs ask for the null device up front.
class Audio {
public:
    // Chooses the device; `useDevice` false forces the null device. Later calls do nothing.
    static void Init(bool useDevice);
    static bool IsNull();
    static const char* DeviceName();

    // The clip at a resource path ("Kestrel/Sounds/click" → .ogg or .wav), loaded once; a missing or
    // unreadable clip is logged once and gives null.
    static AudioClipPtr LoadClip(std::string_view path);
    // Plays `clip` once at `volume` (0 to 1) on a free channel.
    static Voice PlayOneShot(const AudioClip& clip, float volume);
    static void StopAll();

    // How many sounds were started since the process began, for tests and summaries.
    static uint64_t PlayCount();

    static AudioDevice& Device();
    static void CountPlay();
};

}  // namespace engine
