/*
 * Keeps time for one clip at a time: Play copies the clip's length and looping flag, and Update
 * adds scaled frame time until the end, then wraps or stops. An idle component puts its own
 * updates to sleep and Play wakes them, so playback has to begin through Play.
 */
#include "engine/effects/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/resources/TemplateRegistry.h"

namespace engine {

const FieldList& Animation::Fields() {
    static const FieldList fields{{"mClips", &Animation::mClips},
                                  {"mLoopingClips", &Animation::mLoopingClips},
                                  {"mDefaultClip", &Animation::mDefaultClip},
                                  {"mPlayAutomatically", &Animation::mPlayAutomatically}};
    return fields;
}

void Animation::AddClip(std::string_view name, float length, bool loop) {
    mClips[std::string(name)] = length;
    // Adding a name again replaces its length and looping flag, without a second entry in the
    // list.
    auto it = std::find(mLoopingClips.begin(), mLoopingClips.end(), name);
    if (loop && it == mLoopingClips.end()) mLoopingClips.emplace_back(name);
    if (!loop && it != mLoopingClips.end()) mLoopingClips.erase(it);
}

float Animation::Length(std::string_view clip) const {
    auto it = mClips.find(std::string(clip));
    // A NaN, infinite or negative length counts as 0, so Update can compare against it and end the
    // clip.
    return it != mClips.end() && std::isfinite(it->second) && it->second > 0.0f ? it->second : 0.0f;
}

bool Animation::Play() {
    // A default clip absent from the table fails here; there is no fallback to the first clip.
    if (!mDefaultClip.empty()) return Play(mDefaultClip);
    if (!mClips.empty()) return Play(mClips.begin()->first);
    Log::Warn("animation on '{}' has no clip to play", gameObject() ? gameObject()->Name() : "?");
    return false;
}

bool Animation::Play(std::string_view clip) {
    if (!HasClip(clip)) {
        Log::Warn("animation on '{}' has no clip '{}'", gameObject() ? gameObject()->Name() : "?", clip);
        return false;
    }
    mCurrent.assign(clip);
    mCurrentLength = Length(clip);
    mCurrentLoops = std::find(mLoopingClips.begin(), mLoopingClips.end(), clip) != mLoopingClips.end();
    mTime = 0.0f;
    mPlaying = true;
    ++mPlayCount;
    WakeFrames();
    return true;
}

void Animation::Stop() {
    mPlaying = false;
    mTime = 0.0f;
}

void Animation::Start() {
    // A clip already started before this hook keeps its time.
    if (mPlayAutomatically && !mPlaying) Play();
}

void Animation::Update() {
    if (!mPlaying) {
        SleepFrames();  // until the next Play: most animations of a board are idle most of the time
        return;
    }
    mTime += Time::DeltaTime();
    if (mTime < mCurrentLength) return;
    // Wrapping keeps the overshoot: length 0.5 at time 0.53 goes on from 0.03. A zero-length loop
    // stops instead, as fmod by zero gives NaN.
    if (mCurrentLoops && mCurrentLength > 0.0f)
        mTime = std::fmod(mTime, mCurrentLength);
    else
        mPlaying = false;
}

void RegisterEffectComponents() {
    ComponentRegistry::Register<Animation>("Animation");
    ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
}

}  // namespace engine
