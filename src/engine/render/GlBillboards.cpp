// Billboards: the scene's texts (earn amounts) and pictures beside them, and the particles of
// playing effects, all turned to the camera and drawn over the scene in one stream.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureStore.h"
#include "engine/render/WorldFont.h"

namespace engine {
namespace {

// The range test comes first because shifting by a negative number or by 32 and more is undefined.
// A mask of 5 (binary 101) admits layers 0 and 2.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
}

// A repeatable pseudo-random number in [0, 1) for particle i of an effect.
float Hash(uint32_t i, uint32_t salt) {
    // Unsigned arithmetic wraps by definition, so the same i and salt give the same number on each
    // platform and in each frame.
    uint32_t x = i * 747796405u + salt * 2891336453u + 12345u;
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // Only the low 24 bits are kept, because a float holds them exactly; the largest result is
    // 0xffffff / 0x1000000, just under 1.
    return float(x & 0xffffff) / float(0x1000000);
}

}  // namespace

// Collects texts and particles in one vertex list and draws them with a single call, then reuses
// the list for one picture at a time. With the depth test off, the order decides what covers what:
// particles lie over texts, and pictures over both. The first component of `extra` tells the kinds
// apart: 0 for a glyph, 1 for a particle, 2 for a picture.
void GlRenderer::DrawBillboards(const Camera& camera, const glm::mat4& viewProjection) {
    mBillboards.clear();
    const glm::quat rotation = camera.gameObject()->transform().Rotation();
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    // `min` and `max` are world-unit offsets along the camera's right and up axes, so the quad
    // faces the view plane whatever the object's own rotation. It is pushed as the triangles a-b-c
    // and a-c-d.
    auto quad = [&](const glm::vec3& origin, const glm::vec2& min, const glm::vec2& max,
                    const glm::vec2& uvMin, const glm::vec2& uvMax, const glm::vec4& color,
                    const glm::vec4& extra) {
        const glm::vec3 a = origin + right * min.x + up * min.y;
        const glm::vec3 b = origin + right * max.x + up * min.y;
        const glm::vec3 c = origin + right * max.x + up * max.y;
        const glm::vec3 d = origin + right * min.x + up * max.y;
        // Atlas rows run top down: the quad's top takes the glyph's first row.
        mBillboards.push_back({a, {uvMin.x, uvMax.y}, color, extra});
        mBillboards.push_back({b, {uvMax.x, uvMax.y}, color, extra});
        mBillboards.push_back({c, {uvMax.x, uvMin.y}, color, extra});
        mBillboards.push_back({a, {uvMin.x, uvMax.y}, color, extra});
        mBillboards.push_back({c, {uvMax.x, uvMin.y}, color, extra});
        mBillboards.push_back({d, {uvMin.x, uvMin.y}, color, extra});
    };

    WorldFont& font = WorldFont::Instance();
    const bool haveTexts = !TextMesh::All().empty() && font.Ready();
    if (haveTexts)
        for (TextMesh* text : TextMesh::All()) {
            if (!text->IsActiveAndEnabled() || text->mText.empty()) continue;
            const GameObject* object = text->gameObject();
            if (!InMask(camera.mCullingMask, object->Layer())) continue;
            const Transform& t = object->transform();
            const float size = text->mFontSize * std::abs(t.LossyScale().y);
            // Written as a negation so that a NaN size is skipped along with zero.
            if (!(size > 0.0f)) continue;
            const float width = font.Width(text->mText.data(), text->mText.size());
            // The pen stays in unscaled font units, and `size` is applied only as each quad is
            // made. Starting half the width to the left centres the line on the object: a width of
            // 3 starts at -1.5.
            float pen = -width * 0.5f;
            const glm::vec3 origin = t.Position();
            for (char ch : text->mText) {
                const WorldFont::Glyph* g = font.Find(ch);
                if (!g) continue;
                // A glyph without width adds no quad but still moves the pen; a character the font
                // lacks does neither.
                if (g->mSize.x > 0.0f) {
                    const glm::vec2 min = (glm::vec2(pen, 0.0f) + g->mOffset) * size;
                    quad(origin, min, min + g->mSize * size, g->mUvMin, g->mUvMax, text->mColor,
                         glm::vec4(0.0f, text->mOutlineColor.a, 0.0f, 0.0f));
                }
                pen += g->mAdvance;
            }
        }

    // Particles keep no state between frames. Each one is worked out again from the play time, its
    // index and the play count, so nothing needs updating, and a different play count scatters
    // them differently.
    for (ParticleEffect* effect : ParticleEffect::All()) {
        if (!effect->IsPlaying() || !effect->IsActiveAndEnabled()) continue;
        const GameObject* object = effect->gameObject();
        if (!InMask(camera.mCullingMask, object->Layer())) continue;
        const float length = effect->Length();
        if (length <= 0.0f) continue;
        const float time = effect->PlayTime();
        const float f = std::clamp(time / length, 0.0f, 1.0f);
        const glm::vec3 origin = object->transform().Position();
        // Bounds the work per effect; a negative count draws nothing.
        const int count = std::clamp(effect->mCount, 0, 256);
        const uint32_t salt = uint32_t(effect->PlayCount());
        for (int i = 0; i < count; ++i) {
            const float a = Hash(uint32_t(i), salt) * 6.2831853f;
            // Speeds fall between 0.35 and 1 times mSpeed. The different salts for angle, speed
            // and size keep the three from moving in step.
            const float speed = effect->mSpeed * (0.35f + 0.65f * Hash(uint32_t(i), salt + 7));
            const glm::vec3 dir = right * std::cos(a) + up * std::sin(a);
            // Straight flight in the camera's plane plus a pull along the world's y axis: with
            // mGravity at -10, half a second lowers the particle by 1.25.
            const glm::vec3 p =
                origin + dir * speed * time + glm::vec3(0, 0.5f * effect->mGravity * time * time, 0);
            // The size shrinks to 0.4 of its start over the effect's length, times a factor
            // between 0.6 and 1.4 for each particle.
            const float s = effect->mSize * (1.0f - 0.6f * f) * (0.6f + 0.8f * Hash(uint32_t(i), salt + 13));
            glm::vec4 colour = effect->mColor;
            // The fade starts slowly: halfway through, alpha is still 0.75 of its value, and it
            // reaches zero at the end.
            colour.a *= 1.0f - f * f;
            quad(p, glm::vec2(-s * 0.5f), glm::vec2(s * 0.5f), glm::vec2(0.0f), glm::vec2(1.0f), colour,
                 glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        }
    }

    const size_t shared = mBillboards.size();
    auto upload = [&]() {
        const size_t bytes = mBillboards.size() * sizeof(BillboardVertex);
        glBindBuffer(GL_ARRAY_BUFFER, mBillboardBuffer);
        // Growing at least twofold keeps a slowly rising count from reallocating each frame: with
        // 1000 bytes held and 1100 needed, the buffer becomes 2000.
        if (bytes > mBillboardCapacity) {
            mBillboardCapacity = std::max(bytes, mBillboardCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mBillboardCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), mBillboards.data());
    };
    const bool anySprite = !SpriteMesh::All().empty();
    // Leaves before any GL state is touched when there is nothing to draw.
    if (shared == 0 && !anySprite) return;

    glDisable(GL_DEPTH_TEST);
    glUseProgram(mBillboardProgram);
    glUniformMatrix4fv(glGetUniformLocation(mBillboardProgram, "uViewProjection"), 1, GL_FALSE,
                       &viewProjection[0][0]);
    glUniform1i(glGetUniformLocation(mBillboardProgram, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mBillboardVao);
    if (shared > 0) {
        upload();
        // Particles use this draw too, so something has to be bound when there are no texts; the
        // white texture stands in, one texel wide.
        glBindTexture(GL_TEXTURE_2D, haveTexts ? TextureFor(&font.Atlas()) : mWhiteTexture);
        const float texel = 1.0f / float(haveTexts ? font.Atlas().mWidth : 1);
        glUniform2f(glGetUniformLocation(mBillboardProgram, "uTexel"), texel, texel);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(shared));
        ++RenderStats::Last().mSceneDrawCalls;
    }
    // Pictures: rare (an earn text's coin); one draw each.
    for (SpriteMesh* sprite : SpriteMesh::All()) {
        if (!sprite->IsActiveAndEnabled() || sprite->mSprite.empty()) continue;
        const GameObject* object = sprite->gameObject();
        if (!InMask(camera.mCullingMask, object->Layer())) continue;
        const TextureData* picture = TextureStore::Get(sprite->mSprite);
        if (!picture) continue;
        const Transform& t = object->transform();
        // Half the edge, since the quad reaches from -s to s around the object.
        const float s = sprite->mSize * std::abs(t.LossyScale().y) * 0.5f;
        // The shared quads have been drawn by now, so their list and buffer can be overwritten; GL
        // runs commands in order, and the earlier draw keeps the data it was issued with.
        mBillboards.clear();
        quad(t.Position(), glm::vec2(-s), glm::vec2(s), glm::vec2(0.0f), glm::vec2(1.0f), sprite->mColor,
             glm::vec4(2.0f, 0.0f, 0.0f, 0.0f));
        upload();
        glBindTexture(GL_TEXTURE_2D, TextureFor(picture));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(mBillboards.size()));
        ++RenderStats::Last().mSceneDrawCalls;
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
