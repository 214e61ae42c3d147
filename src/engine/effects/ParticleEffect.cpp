/*
 * Keeps the clock of a particle effect and a shared list of the enabled ones; nothing is drawn
 * here. OnEnable and OnDisable maintain the list, each effect remembering its own index. Play
 * rewinds the clock and wakes Update, which adds scaled time until Length is reached, then wraps
 * or stops.
 */
#include "engine/effects/ParticleEffect.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

const FieldList& ParticleEffect::Fields() {
    static const FieldList fields{{"mDuration", &ParticleEffect::mDuration},
                                  {"mLoop", &ParticleEffect::mLoop},
                                  {"mPlayOnAwake", &ParticleEffect::mPlayOnAwake},
                                  {"mColor", &ParticleEffect::mColor},
                                  {"mCount", &ParticleEffect::mCount},
                                  {"mSpeed", &ParticleEffect::mSpeed},
                                  {"mSize", &ParticleEffect::mSize},
                                  {"mGravity", &ParticleEffect::mGravity}};
    return fields;
}

void ParticleEffect::OnEnable() {
    if (mListIndex >= 0) return;
    mListIndex = int(sAll.size());
    sAll.push_back(this);
}

void ParticleEffect::OnDisable() {
    if (mListIndex < 0) return;
    // The last entry moves into the freed slot and learns its new index, so removal needs no
    // search but list order changes. If this effect is last, it overwrites itself harmlessly.
    ParticleEffect* last = sAll.back();
    sAll[size_t(mListIndex)] = last;
    last->mListIndex = mListIndex;
    sAll.pop_back();
    mListIndex = -1;
}

ParticleEffect::~ParticleEffect() {
    // Without this the list would keep a dangling pointer.
    OnDisable();
}

float ParticleEffect::Length() const {
    return std::isfinite(mDuration) && mDuration > 0.0f ? mDuration : 0.0f;
}

void ParticleEffect::Play() {
    mTime = 0.0f;
    mPlaying = true;
    ++mPlayCount;
    WakeFrames();
}

void ParticleEffect::Stop() {
    mPlaying = false;
    mTime = 0.0f;
}

void ParticleEffect::Start() {
    if (mPlayOnAwake && !mPlaying) Play();
}

void ParticleEffect::Update() {
    if (!mPlaying) {
        SleepFrames();  // until the next Play
        return;
    }
    mTime += Time::DeltaTime();
    const float length = Length();
    if (mTime < length) return;
    // Keeps the overshoot: 2.3 s into a 1 s loop becomes 0.3. A zero length stops even when
    // looping, as fmod by zero gives NaN.
    if (mLoop && length > 0.0f)
        mTime = std::fmod(mTime, length);
    else
        mPlaying = false;
}

}  // namespace engine
