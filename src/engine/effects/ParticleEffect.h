#pragma once

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// A particle effect that plays for its length, on scaled time. The renderer draws the particles;
// headless, the component only keeps time.
class ParticleEffect final : public Component {
public:
    float mDuration = 1.0f;  // seconds one play lasts, particles included
    bool mLoop = false;
    bool mPlayOnAwake = false;

    static const FieldList& Fields();

    // Starts from the beginning (again, if it was playing).
    void Play();
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    float Length() const;
    float PlayTime() const { return mTime; }
    int PlayCount() const { return mPlayCount; }

    void Start() override;
    void Update() override;

private:
    float mTime = 0.0f;
    bool mPlaying = false;
    int mPlayCount = 0;
};

}  // namespace engine
