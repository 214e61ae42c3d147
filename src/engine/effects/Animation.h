#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A named clip of a legacy animation: how long it lasts and whether it repeats.
struct AnimationClip {
    std::string mName;
    float mLength = 1.0f;
    bool mLoop = false;
};

// Legacy animation: plays one clip of its table at a time, on scaled time. The renderer poses
// the object from the clip and its time; headless, the component only keeps time.
class Animation final : public Component {
public:
    std::vector<AnimationClip> mClips;
    std::string mDefaultClip;  // the clip Play() plays; the first clip when empty
    bool mPlayAutomatically = false;

    // Starts the clip from its beginning (again, if it was playing). A missing clip is logged and
    // nothing plays; the result says whether the clip started.
    bool Play();
    bool Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    bool IsPlaying(std::string_view clip) const { return mPlaying && mCurrent == clip; }

    const AnimationClip* Clip(std::string_view name) const;
    // Length of a clip in seconds (0 for a missing clip).
    float Length(std::string_view clip) const;
    const std::string& CurrentClip() const { return mCurrent; }
    float ClipTime() const { return mTime; }  // seconds into the current clip
    int PlayCount() const { return mPlayCount; }

    void Start() override;
    void Update() override;

private:
    std::string mCurrent;
    float mTime = 0.0f;
    bool mPlaying = false;
    int mPlayCount = 0;
};

}  // namespace engine
