#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// Legacy animation: plays one clip of its table at a time, on scaled time. The renderer poses
// the object from the clip and its time; headless, the component only keeps time.
class Animation final : public Component {
public:
    std::map<std::string, float> mClips;     // clip name → length in seconds
    std::vector<std::string> mLoopingClips;  // clips that repeat until stopped
    std::string mDefaultClip;                // the clip Play() plays; the first by name when empty
    bool mPlayAutomatically = false;

    static const FieldList& Fields();

    void AddClip(std::string_view name, float length, bool loop = false);
    bool HasClip(std::string_view name) const { return mClips.find(std::string(name)) != mClips.end(); }
    // Length of a clip in seconds (0 for a missing clip).
    float Length(std::string_view clip) const;

    // Starts the clip from its beginning (again, if it was playing). A missing clip is logged and
    // nothing plays; the result says whether the clip started.
    bool Play();
    bool Play(std::string_view clip);
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    bool IsPlaying(std::string_view clip) const { return mPlaying && mCurrent == clip; }

    const std::string& CurrentClip() const { return mCurrent; }
    float ClipTime() const { return mTime; }  // seconds into the current clip
    int PlayCount() const { return mPlayCount; }

    void Start() override;
    void Update() override;

private:
    std::string mCurrent;
    float mCurrentLength = 0.0f;
    bool mCurrentLoops = false;
    float mTime = 0.0f;
    bool mPlaying = false;
    int mPlayCount = 0;
};

// Registers Animation and ParticleEffect with the template component registry.
void RegisterEffectComponents();

}  // namespace engine
