#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A decoded sound. Its length comes from the file itself, so it is known with the null device too.
class AudioClip {
public:
    AudioClip(std::string path, float length, void* native)
        : mPath(std::move(path)), mLength(length), mNative(native) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return mPath; }
    float Length() const { return mLength; }  // seconds
    void* Native() const { return mNative; }  // the device's sample data, or null on the null device

    // Seconds of sound in a WAV or Ogg Vorbis file, 0 when the header cannot be read.
    static float MeasureLength(std::string_view bytes);

private:
    std::string mPath;
    float mLength;
    void* mNative;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
