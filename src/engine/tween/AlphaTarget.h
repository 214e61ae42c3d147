#pragma once

namespace engine {

// Something a fade tween can drive (a UI alpha group, an image). Its tweens die with it.
class AlphaTarget {
public:
    virtual ~AlphaTarget();
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
