/*
 * Ties the render components to the text of templates. Each Fields() pairs key strings with member
 * pointers, the FieldEnumNames specialisations turn words into enum values, and
 * RegisterRenderComponents enters the classes in the registry by name. Keys are plain strings that
 * the compiler does not check against the members, so renaming a member leaves its key as it was.
 */
#include "engine/render/RenderComponents.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowProjector.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/spline/Spline.h"

namespace engine {
namespace {

// Compares without regard to case, so "box" matches "Box". The sizes are compared first because
// this form of std::equal reads as many characters from b as a has.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char can
               // hold for bytes above 127; hence the cast.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The specialisations stand before the Fields() tables because C++ requires one to be declared
// ahead of the first use that would instantiate it.
template <>
struct FieldEnumNames<MeshShape> {
    static std::optional<MeshShape> Parse(std::string_view text) {
        // A new MeshShape value needs a row here, or its name will not parse.
        static constexpr std::pair<std::string_view, MeshShape> kNames[] = {
            {"Sphere", MeshShape::Sphere},   {"Box", MeshShape::Box},   {"Cylinder", MeshShape::Cylinder},
            {"Capsule", MeshShape::Capsule}, {"Ring", MeshShape::Ring}, {"Tube", MeshShape::Tube},
            {"Quad", MeshShape::Quad}};
        for (const auto& [name, value] : kNames)
            if (SameName(name, text)) return value;
        // An unknown word gives an empty result rather than a default shape, which leaves the
        // caller to decide what follows.
        return std::nullopt;
    }
};

template <>
struct FieldEnumNames<CameraClear> {
    // Each mode has two spellings, so "SolidColor" and "color" both give CameraClear::Color. As
    // with shapes, unknown text gives an empty result.
    static std::optional<CameraClear> Parse(std::string_view text) {
        if (SameName(text, "Color") || SameName(text, "SolidColor")) return CameraClear::Color;
        if (SameName(text, "DepthOnly") || SameName(text, "Depth")) return CameraClear::DepthOnly;
        if (SameName(text, "Background") || SameName(text, "Skybox")) return CameraClear::Background;
        return std::nullopt;
    }
};

// The list is a function-local static: it is built on the first call, and later calls return the
// same object, so the reference stays valid. The private mListIndex is left out because only
// OnEnable and Unlist may set it.
const FieldList& MeshRenderer::Fields() {
    static const FieldList fields{
        {"mShape", &MeshRenderer::mShape},           {"mColor", &MeshRenderer::mColor},
        {"mTexture", &MeshRenderer::mTexture},       {"mEmissive", &MeshRenderer::mEmissive},
        {"mSpecular", &MeshRenderer::mSpecular},     {"mReceiveShadow", &MeshRenderer::mReceiveShadow},
        {"mCastShadow", &MeshRenderer::mCastShadow}, {"mSpline", &MeshRenderer::mSpline},
        {"mTubeRadius", &MeshRenderer::mTubeRadius}};
    return fields;
}

// A camera setting that is not in this list is not offered to templates by it, so a new public
// member needs an entry of its own here.
const FieldList& Camera::Fields() {
    static const FieldList fields{{"mOrthographic", &Camera::mOrthographic},
                                  {"mOrthographicSize", &Camera::mOrthographicSize},
                                  {"mFieldOfView", &Camera::mFieldOfView},
                                  {"mNearClip", &Camera::mNearClip},
                                  {"mFarClip", &Camera::mFarClip},
                                  {"mCullingMask", &Camera::mCullingMask},
                                  {"mDepth", &Camera::mDepth},
                                  {"mClearFlags", &Camera::mClearFlags},
                                  {"mBackgroundColor", &Camera::mBackgroundColor},
                                  {"mBackgroundTexture", &Camera::mBackgroundTexture}};
    return fields;
}

const FieldList& TextMesh::Fields() {
    static const FieldList fields{{"mText", &TextMesh::mText},
                                  {"mColor", &TextMesh::mColor},
                                  {"mOutlineColor", &TextMesh::mOutlineColor},
                                  {"mFontSize", &TextMesh::mFontSize}};
    return fields;
}

// SpriteMesh has its own table in which mColor and mSize are its own members; equal keys in other
// classes' tables do not clash, as each class returns a separate list.
const FieldList& SpriteMesh::Fields() {
    static const FieldList fields{
        {"mSprite", &SpriteMesh::mSprite}, {"mColor", &SpriteMesh::mColor}, {"mSize", &SpriteMesh::mSize}};
    return fields;
}

// Covers all the data members Light declares; a template that leaves one out is thus left with the
// initial value from the class, unless other code sets it.
const FieldList& Light::Fields() {
    static const FieldList fields{
        {"mColor", &Light::mColor}, {"mIntensity", &Light::mIntensity}, {"mAmbient", &Light::mAmbient}};
    return fields;
}

// mSize and mColor style keys are matched to members by the pointer beside them, so the order of
// the rows has no bearing on which member a key names.
const FieldList& ShadowProjector::Fields() {
    static const FieldList fields{{"mShadowEnabled", &ShadowProjector::mShadowEnabled},
                                  {"mSize", &ShadowProjector::mSize},
                                  {"mTextureSize", &ShadowProjector::mTextureSize},
                                  {"mNearClip", &ShadowProjector::mNearClip},
                                  {"mFarClip", &ShadowProjector::mFarClip},
                                  {"mCasterLayers", &ShadowProjector::mCasterLayers},
                                  {"mIgnoreReceiverLayers", &ShadowProjector::mIgnoreReceiverLayers},
                                  {"mStrength", &ShadowProjector::mStrength},
                                  {"mSoftness", &ShadowProjector::mSoftness}};
    return fields;
}

// The string, not the C++ class name, is what each type is registered under. A new render
// component needs both a Fields() table and a line here.
void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<SpriteMesh>("SpriteMesh");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<ShadowProjector>("ShadowProjector");
}

}  // namespace engine
