#include "engine/effects/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

const AnimationClip* Animation::Clip(std::string_view name) const {
    for (const AnimationClip& clip : mClips)
        if (clip.mName == name) return &clip;
    return nullptr;
}

float Animation::Length(std::string_view clip) const {
    const AnimationClip* c = Clip(clip);
    return c && std::isfinite(c->mLength) && c->mLength > 0.0f ? c->mLength : 0.0f;
}

bool Animation::Play() {
    if (!mDefaultClip.empty()) return Play(mDefaultClip);
    if (!mClips.empty()) return Play(mClips.front().mName);
    Log::Warn("animation on '{}' has no clip to play", gameObject() ? gameObject()->Name() : "?");
    return false;
}

bool Animation::Play(std::string_view clip) {
    if (!Clip(clip)) {
        Log::Warn("animation on '{}' has no clip '{}'", gameObject() ? gameObject()->Name() : "?", clip);
        return false;
    }
    mCurrent.assign(clip);
    mTime = 0.0f;
    mPlaying = true;
    ++mPlayCount;
    return true;
}

void Animation::Stop() {
    mPlaying = false;
    mTime = 0.0f;
}

void Animation::Start() {
    if (mPlayAutomatically && !mPlaying) Play();
}

void Animation::Update() {
    if (!mPlaying) return;
    const AnimationClip* clip = Clip(mCurrent);
    if (!clip) {  // the table changed under it
        mPlaying = false;
        return;
    }
    mTime += Time::DeltaTime();
    const float length = Length(mCurrent);
    if (mTime < length) return;
    if (clip->mLoop && length > 0.0f)
        mTime = std::fmod(mTime, length);
    else
        mPlaying = false;
}

}  // namespace engine
