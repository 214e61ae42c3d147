/*
 * Measures a sound's length from its raw file bytes and releases the device's sample data when a
 * clip dies. MeasureLength picks the reader by the opening tags: a WAV length is data bytes over
 * bytes per second, an Ogg Vorbis length is the last sample position over the sample rate. Other
 * data gives 0.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/audio/Audio.h"

namespace engine {
namespace {

uint32_t Le32(const char* p) {
    // Unsigned bytes keep values above 127 from being sign-extended.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
uint16_t Le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | u[1] << 8);
}

float WavLength(std::string_view b) {
    uint32_t rate = 0, bytesPerSecond = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        std::string_view id = b.substr(pos, 4);
        uint32_t size = Le32(b.data() + pos + 4);
        size_t body = pos + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            uint16_t channels = Le16(b.data() + body + 2);
            rate = Le32(b.data() + body + 4);
            uint16_t bits = Le16(b.data() + body + 14);
            // Bits round up to whole bytes. At 44100 Hz, 2 channels and 16 bits this is 176400, so
            // 352800 data bytes last 2 seconds.
            bytesPerSecond = rate * channels * ((bits + 7u) / 8u);
        } else if (id == "data") {
            if (bytesPerSecond == 0) return 0;
            size_t available = b.size() - body;
            // A declared size larger than the file is cut to the bytes present.
            return float(double(size < available ? size : available) / double(bytesPerSecond));
        }
        // Chunks are padded to an even size: one of 5 bytes takes up 6.
        pos = body + size + (size & 1u);
    }
    return 0;
}

float OggVorbisLength(std::string_view b) {
    size_t id = b.find("\x01vorbis");
    if (id == std::string_view::npos || id + 16 > b.size()) return 0;
    uint32_t rate = Le32(b.data() + id + 12);
    // The last page holds the final sample position, which is the total count.
    size_t last = b.rfind("OggS");
    if (rate == 0 || last == std::string_view::npos || last + 14 > b.size()) return 0;
    uint64_t granule = uint64_t(Le32(b.data() + last + 6)) | uint64_t(Le32(b.data() + last + 10)) << 32;
    // All bits set marks a page on which no packet ends, so it gives no position.
    if (granule == UINT64_MAX) return 0;
    return float(double(granule) / double(rate));
}

}  // namespace

AudioClip::~AudioClip() {
    if (mNative) Audio::Device().Release(mNative);
}

float AudioClip::MeasureLength(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return WavLength(bytes);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return OggVorbisLength(bytes);
    return 0;
}

}  // namespace engine
