#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/TemplateFields.h"

namespace engine {

// A particle effect that plays for its length, on scaled time: a burst of mCount soft dots thrown
// out from the object at up to mSpeed, falling by mGravity, fading out by the end. The renderer
// draws the particles as billboards; headless, the component only keeps time.
class ParticleEffect final : public Component {
public:
    float mDuration = 1.0f;  // seconds one play lasts, particles included
    bool mLoop = false;
    bool mPlayOnAwake = false;
    glm::vec4 mColor{1.0f, 0.85f, 0.3f, 1.0f};  // sRGB
    int mCount = 24;
    float mSpeed = 3.0f;
    float mSize = 0.3f;  // world units
    float mGravity = -4.0f;

    // Every effect on an active object, for the renderer.
    static const std::vector<ParticleEffect*>& All() { return sAll; }
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleEffect() override;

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
    int mListIndex = -1;
    static inline std::vector<ParticleEffect*> sAll;
};

}  // namespace engine
