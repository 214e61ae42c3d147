#pragma once

#include <memory>
#include <string>

#include "engine/render/TextureData.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360
// 0 bottom, 1 right, 2 top, 3 left.

// A sprite (or a plain colour when there is none) in the rect. Sliced keeps mBorder (left,
// bottom, right, top, in sprite pixels drawn as reference pixels times mBorderScale) unstretched
// for panels; Filled shows mFillAmount (0..1) of the sprite for bars and count-downs.
class Image : public Graphic {
public:
    static const FieldList& Fields();

    // The sprite by extension-less resource path (a PNG, decoded once by the texture store when
    // next drawn; a missing file is logged once and drawn as the plain colour); "" for none.
    void SetSprite(std::string_view path);
    // A texture made at run time; replaces the path.
    void SetTexture(std::shared_ptr<const TextureData> texture);
    const std::string& SpritePath() const { return mSprite; }
    // The texture drawn (loads the path on first use); nullptr for a plain colour.
    const TextureData* Texture();
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);

    void Populate(UiQuadSink& sink, const RectTransform& rect, glm::vec4 color) override;

    std::string mSprite;
    ImageType mType = ImageType::Simple;
    FillMethod mFillMethod = FillMethod::Horizontal;
    int mFillOrigin = 0;
    float mFillAmount = 1.0f;
    bool mFillClockwise = true;
    glm::vec4 mBorder{0.0f};
    float mBorderScale = 1.0f;
    bool mPreserveAspect = false;

private:
    std::shared_ptr<const TextureData> mTexture;  // made at run time
    const TextureData* mStoreTexture = nullptr;   // the sprite path's, kept by the texture store
    std::string mLoadedPath;
    bool mRuntimeTexture = false;
};

}  // namespace engine
