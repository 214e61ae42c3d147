/*
 * Turns an image's settings into axis-aligned quads for the sink. Populate resolves the texture,
 * shrinks the rect to the texture's aspect if asked, then emits a single quad, a three by three
 * grid, a cut-down bar or a pie made of strips. Simple and filled images share one mapping from
 * position to texture coordinates, so a partial fill uncovers the sprite in place instead of
 * squeezing it. The texture comes from a path, looked up when Texture first sees that it changed,
 * or from a run-time texture, which wins while it is set.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuadSink.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Texture coordinates of points of `rect`, the whole sprite spread over it (v down).
struct UvMap {
    UiRect rect;
    glm::vec2 At(glm::vec2 p) const {
        // The floor keeps a rect of no width or height from dividing by zero.
        glm::vec2 size = glm::max(rect.Size(), glm::vec2(1e-6f));
        return {(p.x - rect.mMin.x) / size.x, (rect.mMax.y - p.y) / size.y};
    }
    // In a rect 200 wide starting at x 0, a part from 0 to 50 gets u from 0 to 0.25. The top left
    // corner goes first, as v runs down while y runs up.
    void Add(UiQuadSink& sink, const UiRect& part, glm::vec4 color, const TextureData* texture) const {
        sink.Add(part, At({part.mMin.x, part.mMax.y}), At({part.mMax.x, part.mMin.y}), color, texture);
    }
};

// Corners keep their drawn border size, edge parts stretch along one axis and the middle along
// both. Without a texture there is nothing to slice, so one plain quad is enough.
void AddSliced(UiQuadSink& sink, const UiRect& r, glm::vec4 border, float borderScale, glm::vec4 color,
               const TextureData* texture) {
    if (!texture) return sink.Add(r, color);
    const glm::vec2 texSize(float(texture->mWidth), float(texture->mHeight));
    // Borders in reference pixels, shrunk evenly when the rect is smaller than both together.
    glm::vec2 lo(border.x, border.y), hi(border.z, border.w);
    glm::vec2 drawLo = lo * borderScale, drawHi = hi * borderScale;
    const glm::vec2 size = r.Size();
    for (int axis = 0; axis < 2; ++axis) {
        float sum = drawLo[axis] + drawHi[axis];
        if (sum > size[axis] && sum > 0.0f) {
            // Each axis shrinks on its own: drawn borders of 20 and 40 in a width of 30 give k =
            // 0.5, so 10 and 20 with no middle left. The texture cuts below still use the full
            // borders.
            float k = size[axis] / sum;
            drawLo[axis] *= k;
            drawHi[axis] *= k;
        }
    }
    const float xs[4] = {r.mMin.x, r.mMin.x + drawLo.x, r.mMax.x - drawHi.x, r.mMax.x};
    const float ys[4] = {r.mMin.y, r.mMin.y + drawLo.y, r.mMax.y - drawHi.y, r.mMax.y};
    // Borders of 16 on a texture 64 wide cut u at 0, 0.25, 0.75 and 1.
    const float us[4] = {0.0f, lo.x / texSize.x, 1.0f - hi.x / texSize.x, 1.0f};
    // v runs down the image: the rect's bottom row is the image's last row.
    const float vs[4] = {1.0f, 1.0f - lo.y / texSize.y, hi.y / texSize.y, 0.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            UiRect part{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}};
            sink.Add(part, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, color, texture);
        }
}

// Angle of `p` from the fill's start, in the fill's direction, 0..2π.
float StartAngle(int origin) {
    static const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    // The mask keeps the index within the table for any integer, so 5 reads entry 1.
    return starts[origin & 3];
}

float SweepAngle(glm::vec2 p, int origin, bool clockwise) {
    float a = std::atan2(p.y, p.x);
    float d = clockwise ? StartAngle(origin) - a : a - StartAngle(origin);
    // fmod keeps the sign of its input, so negative results are moved up a full turn. From the
    // bottom going clockwise, a point to the left gives -π/2 - π = -3π/2, which becomes π/2, a
    // quarter turn.
    d = std::fmod(d, 2 * kPi);
    return d < 0.0f ? d + 2 * kPi : d;
}

// A pie of `amount` of the rect drawn as horizontal strips, each split where the pie's two edge
// rays cross it, so the quads stay axis-aligned.
void AddRadial(UiQuadSink& sink, const UvMap& uv, const UiRect& r, float amount, int origin, bool clockwise,
               glm::vec4 color, const TextureData* texture) {
    if (amount >= 1.0f) return uv.Add(sink, r, color, texture);
    const glm::vec2 c = r.Center();
    const float limit = amount * 2 * kPi;
    // Strips are about two output pixels tall: 100 units at a pixel scale of 2 make 100 strips.
    // The bounds keep small pies from getting too coarse and cap the work for tall ones.
    const int strips = std::clamp(int(std::ceil(r.Size().y * sink.PixelScale() / 2.0f)), 8, 160);
    const float h = r.Size().y / float(strips);
    // Directions of the two edge rays in standard angles.
    const float rayStart = StartAngle(origin);
    const float rayEnd = clockwise ? rayStart - limit : rayStart + limit;
    for (int s = 0; s < strips; ++s) {
        const float y0 = r.mMin.y + h * float(s), y1 = y0 + h;
        const float yc = (y0 + y1) * 0.5f - c.y;
        // The two sides of the rect, plus room for one crossing by each ray.
        float cuts[4] = {r.mMin.x, r.mMax.x, r.mMin.x, r.mMin.x};
        int n = 2;
        for (float ray : {rayStart, rayEnd}) {
            float sy = std::sin(ray), cx = std::cos(ray);
            // A ray runs one way from the centre, so it can only cut strips on the side it points
            // to. A nearly horizontal one is skipped because the division by sy would blow up.
            if (std::abs(sy) < 1e-6f || (sy > 0.0f) != (yc > 0.0f)) continue;
            // A ray at 45 degrees meets a strip 10 above the centre 10 to its right.
            float x = c.x + yc * cx / sy;
            if (x > r.mMin.x && x < r.mMax.x) cuts[n++] = x;
        }
        std::sort(cuts, cuts + n);
        // With the cuts sorted, no ray crosses inside a piece at the strip's mid height, so
        // testing its midpoint decides the whole piece.
        for (int i = 0; i + 1 < n; ++i) {
            float x0 = cuts[i], x1 = cuts[i + 1];
            if (x1 - x0 <= 1e-4f) continue;
            // Extend a run over the next piece when both are inside, to keep the quad count low.
            if (SweepAngle({(x0 + x1) * 0.5f - c.x, yc}, origin, clockwise) > limit) continue;
            while (i + 2 < n &&
                   SweepAngle({(cuts[i + 1] + cuts[i + 2]) * 0.5f - c.x, yc}, origin, clockwise) <= limit) {
                // Moving i here also makes the outer loop skip the pieces already merged.
                ++i;
                x1 = cuts[i + 1];
            }
            uv.Add(sink, {{x0, y0}, {x1, y1}}, color, texture);
        }
    }
}

}  // namespace

void Image::SetSprite(std::string_view path) {
    if (mSprite == path && !mRuntimeTexture) return;
    mSprite.assign(path);
    mRuntimeTexture = false;
}

// A null texture leaves the image a plain colour, since the path is cleared as well.
void Image::SetTexture(std::shared_ptr<const TextureData> texture) {
    mTexture = std::move(texture);
    mRuntimeTexture = mTexture != nullptr;
    mSprite.clear();
}

const TextureData* Image::Texture() {
    if (mRuntimeTexture) return mTexture.get();
    // Comparing paths here also catches direct writes to mSprite. The store's answer, null
    // included, is kept until the path changes.
    if (mLoadedPath != mSprite) {
        mLoadedPath = mSprite;
        mStoreTexture = mSprite.empty() ? nullptr : TextureStore::Get(mSprite);
    }
    return mStoreTexture;
}

void Image::SetFillAmount(float amount) {
    // clamp would let NaN through, so anything not finite counts as empty.
    mFillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::Populate(UiQuadSink& sink, const RectTransform& rect, glm::vec4 color) {
    const TextureData* texture = Texture();
    UiRect r = rect.LocalRect();
    if (mPreserveAspect && texture && texture->mWidth > 0 && texture->mHeight > 0) {
        const float aspect = float(texture->mWidth) / float(texture->mHeight);
        glm::vec2 size = r.Size();
        // A square sprite in a 200 x 100 rect has 2 > 1, so height limits it and it is drawn 100 x
        // 100, centred.
        glm::vec2 fit = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                 : glm::vec2(size.x, size.x / aspect);
        glm::vec2 c = r.Center();
        r = {c - fit * 0.5f, c + fit * 0.5f};
    }
    // Built after the aspect fit but before a fill trims the rect, so the sprite always spans the
    // full area.
    const UvMap uv{r};
    switch (mType) {
        case ImageType::Simple:
            return uv.Add(sink, r, color, texture);
        case ImageType::Sliced:
            return AddSliced(sink, r, mBorder, mBorderScale, color, texture);
        case ImageType::Filled: {
            // Checked again because mFillAmount is public and can be written without the setter.
            const float amount = std::isfinite(mFillAmount) ? std::clamp(mFillAmount, 0.0f, 1.0f) : 0.0f;
            if (amount <= 0.0f) return;
            UiRect part = r;
            const glm::vec2 size = r.Size();
            if (mFillMethod == FillMethod::Horizontal) {
                if (mFillOrigin == 1)
                    part.mMin.x = r.mMax.x - size.x * amount;
                else
                    part.mMax.x = r.mMin.x + size.x * amount;
            } else if (mFillMethod == FillMethod::Vertical) {
                if (mFillOrigin == 1)
                    part.mMin.y = r.mMax.y - size.y * amount;
                else
                    part.mMax.y = r.mMin.y + size.y * amount;
            } else {
                return AddRadial(sink, uv, r, amount, mFillOrigin, mFillClockwise, color, texture);
            }
            return uv.Add(sink, part, color, texture);
        }
    }
}

}  // namespace engine
