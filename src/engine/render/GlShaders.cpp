// The renderer's programs, one source for GLSL 3.30 core and GLSL ES 3.00: the sources hold only
// what both languages share and start without a version line, which the renderer puts first for the
// context it runs on. Colours arrive in sRGB; the scene lights in linear space and writes sRGB; the
// UI blends in sRGB as its artwork was made.
#include "engine/render/GlShaders.h"

namespace engine::shaders {

// GLSL requires the version directive ahead of any other code, so this text must be the first
// piece of each program's source. ES gives fragment shaders no default float precision, and its
// default for sampler2D is low.
const char* VersionHeader(bool es) {
    // ES wants default precisions stated; the core language needs none.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
              : "#version 330 core\n";
}

// Pasted ahead of a shader body by string literal concatenation. step() yields 0 or 1 per channel,
// so mix() picks the linear or the power branch without an if. toLinear follows the same curve as
// ToLinear in GlScene.cpp, and the two must stay in step. toSrgb clamps first, so overbright light
// saturates at white.
#define KESTREL_SRGB_FUNCTIONS                                                                  \
    "vec3 toLinear(vec3 c) {\n"                                                                 \
    "    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));\n"       \
    "}\n"                                                                                       \
    "vec3 toSrgb(vec3 c) {\n"                                                                   \
    "    c = clamp(c, 0.0, 1.0);\n"                                                             \
    "    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));\n" \
    "}\n"

// Locations 3 to 8 are fed per instance by DrawInstanced. The inverse transpose keeps normals
// perpendicular under uneven scale: stretching x by 2 halves the normal's x, and the fragment
// shader restores unit length. The shadow position is moved from -1..1 to 0..1 so it can serve as
// a texture coordinate.
const char* const kSceneVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec3 vShadow;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    vec4 shadow = uShadowMatrix * world;
    vShadow = shadow.xyz / shadow.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Occlusion is 0 outside the shadow volume. Softness 2 on a 1024 texture reads mip level 2 at 3
// texels diagonally off the point; softness 0 puts the four taps on one spot for a hard edge.
// Shadow removes its full strength from direct light but 60% of it from ambient: at strength 0.5 a
// covered point keeps 0.5 of the direct and 0.7 of the ambient light. Back faces flip their
// normal, the step() drops highlights on surfaces turned from the light, and emissive fades
// towards the unlit base colour.
const char* const kSceneFragment = KESTREL_SRGB_FUNCTIONS R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec3 vShadow;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
uniform sampler2D uShadowTexture;
uniform int uShadowOn;
uniform float uShadowStrength;
uniform float uShadowSoftness;
out vec4 fragColor;

float Occlusion() {
    if (uShadowOn == 0 || vParams.z < 0.5) return 0.0;
    if (any(lessThan(vShadow, vec3(0.0))) || any(greaterThan(vShadow, vec3(1.0)))) return 0.0;
    // Blurred silhouette: a coarser mip level and four taps around the point make the edge soft.
    vec2 texel = uShadowSoftness * 1.5 / vec2(textureSize(uShadowTexture, 0));
    float lod = uShadowSoftness;
    float sum = textureLod(uShadowTexture, vShadow.xy + vec2(texel.x, texel.y), lod).r +
                textureLod(uShadowTexture, vShadow.xy + vec2(-texel.x, texel.y), lod).r +
                textureLod(uShadowTexture, vShadow.xy + vec2(texel.x, -texel.y), lod).r +
                textureLod(uShadowTexture, vShadow.xy + vec2(-texel.x, -texel.y), lod).r;
    return clamp(sum * 0.25, 0.0, 1.0);
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    vec3 base = toLinear(vColor.rgb) * toLinear(texel.rgb);
    float alpha = vColor.a * texel.a;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(uEye - vWorld);
    float diffuse = max(dot(n, toLight), 0.0);
    float wrap = max(dot(n, toLight) * 0.5 + 0.5, 0.0);
    vec3 halfway = normalize(toLight + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), 48.0) * vParams.y * step(0.0, dot(n, toLight));
    float lit = 1.0 - Occlusion() * uShadowStrength;
    vec3 colour = base * (uAmbient * mix(0.75, 1.0, wrap) * mix(1.0, lit, 0.6) + uLightColor * diffuse * lit) +
                  uLightColor * specular * lit;
    colour = mix(colour, base * 1.15, clamp(vParams.x, 0.0, 1.0));
    fragColor = vec4(toSrgb(colour), alpha);
}
)";

// Uses the same locations for position and model matrix as kSceneVertex, so the meshes' vertex
// arrays and DrawInstanced serve both programs. Here uViewProjection is the projector's matrix,
// the one the scene later receives as uShadowMatrix.
const char* const kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// White on the black clear makes the red channel a coverage value: 1 under a caster, 0 elsewhere,
// with fractions between once the mip levels average it.
const char* const kShadowFragment = R"(out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Vertex indices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and
// (-1,3): one triangle that covers the screen without a diagonal seam. The v coordinate is flipped
// so that 0 lies at the top edge.
const char* const kBackgroundVertex = R"(out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The picture is already in sRGB, the encoding the scene shader writes, so it passes through
// unconverted. Its alpha is ignored.
const char* const kBackgroundFragment = R"(in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

// There is no model matrix, so corners must arrive already placed and turned in world space. The
// kind in aExtra.x should be the same at each corner of a quad, since it is interpolated like the
// rest.
const char* const kBillboardVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aExtra;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vExtra;
void main() {
    vUv = aUv;
    vColor = aColor;
    vExtra = aExtra;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The kind is compared with 0.5 and 1.5, halfway between its whole values, to tolerate
// interpolation error. For glyphs, eight taps 45 degrees apart at 2.5 texels find nearby ink:
// where coverage is 0 but a tap finds 1, an outline alpha of 0.8 yields the dark colour at 0.8.
// uTexel must be one texel in uv units. A soft dot fades with the squared falloff: 1 at the
// centre, 0.5625 halfway out, 0 at the rim and beyond. Nearly invisible fragments are discarded.
const char* const kBillboardFragment = R"(in vec2 vUv;
in vec4 vColor;
in vec4 vExtra;
uniform sampler2D uTexture;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    if (vExtra.x < 0.5) {
        // A glyph with a dark outline: coverage, and coverage widened by two texels.
        float a = texture(uTexture, vUv).r;
        float o = 0.0;
        for (int i = 0; i < 8; ++i) {
            float angle = float(i) * 0.785398;
            o = max(o, texture(uTexture, vUv + vec2(cos(angle), sin(angle)) * uTexel * 2.5).r);
        }
        vec3 colour = mix(vec3(0.08, 0.05, 0.02), vColor.rgb, a);
        float alpha = max(a, o * vExtra.y) * vColor.a;
        if (alpha < 0.01) discard;
        fragColor = vec4(colour, alpha);
    } else if (vExtra.x < 1.5) {
        vec2 d = vUv * 2.0 - 1.0;
        float falloff = clamp(1.0 - dot(d, d), 0.0, 1.0);
        float alpha = falloff * falloff * vColor.a;
        if (alpha < 0.01) discard;
        fragColor = vec4(vColor.rgb, alpha);
    } else {
        vec4 t = texture(uTexture, vUv);
        fragColor = vec4(t.rgb * vColor.rgb, t.a * vColor.a);
        if (fragColor.a < 0.01) discard;
    }
}
)";

// Positions are measured from the top left with y down, in the same units as uScreen, which must
// not be zero. On a 1920 by 1080 screen, (0,0) maps to (-1,1) and (960,540) to the centre.
const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// With uCoverage at 1 the texture's red channel becomes the alpha of a white texel, so the vertex
// colour alone sets the tint. Otherwise the texel's own colour and alpha are multiplied by it.
// Nothing is converted to linear, which keeps the blending in sRGB.
const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (uCoverage == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace engine::shaders
