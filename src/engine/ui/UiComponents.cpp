/*
 * Describes the UI components to the template system: which field names each one has, which member
 * each name stands for, and which strings its enum fields accept. The Fields functions each return
 * a reference to a table that is built on the first call and shared afterwards, with derived
 * components reusing the table of their base. The FieldEnumNames specialisations turn enum strings
 * into values through ByName. RegisterUiComponents ties the component types to their template
 * names.
 */
#include "engine/ui/UiComponents.h"

#include "engine/resources/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Returns the enumerator whose value equals the position of the name in the array, so each name
// list must follow its enum's declaration order, with values counting up from 0. The comparison is
// exact and case-sensitive, and an unknown name gives nullopt rather than a default.
template <class E, size_t N>
std::optional<E> ByName(std::string_view name, const std::array<std::string_view, N>& names) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

// C++ requires an explicit specialisation to be declared before the first use that would
// instantiate the template, so these stand ahead of the field tables.
template <>
struct FieldEnumNames<ImageType> {
    static std::optional<ImageType> Parse(std::string_view n) {
        // The array size must equal the number of names. A larger size would leave empty entries
        // at the end, and an empty input would then match one of them.
        return ByName<ImageType>(n, std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"});
    }
};
template <>
struct FieldEnumNames<FillMethod> {
    static std::optional<FillMethod> Parse(std::string_view n) {
        return ByName<FillMethod>(n, std::array<std::string_view, 3>{"Horizontal", "Vertical", "Radial360"});
    }
};
// The names run row by row from the top, three to a row, so "MiddleRight" is at index 5 and yields
// the enumerator with value 5.
template <>
struct FieldEnumNames<TextAnchor> {
    static std::optional<TextAnchor> Parse(std::string_view n) {
        return ByName<TextAnchor>(
            n, std::array<std::string_view, 9>{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                               "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                               "LowerRight"});
    }
};
template <>
struct FieldEnumNames<HorizontalWrapMode> {
    static std::optional<HorizontalWrapMode> Parse(std::string_view n) {
        return ByName<HorizontalWrapMode>(n, std::array<std::string_view, 2>{"Wrap", "Overflow"});
    }
};
// "Overflow" has index 1 here and in HorizontalWrapMode, but each enum parses through its own
// list, so one can change without touching the other.
template <>
struct FieldEnumNames<VerticalWrapMode> {
    static std::optional<VerticalWrapMode> Parse(std::string_view n) {
        return ByName<VerticalWrapMode>(n, std::array<std::string_view, 2>{"Truncate", "Overflow"});
    }
};

// The strings are the names templates use, so renaming one affects existing template data, while
// renaming only the member does not.
const FieldList& RectTransform::Fields() {
    static const FieldList fields{{"mAnchorMin", &RectTransform::mAnchorMin},
                                  {"mAnchorMax", &RectTransform::mAnchorMax},
                                  {"mPivot", &RectTransform::mPivot},
                                  {"mAnchoredPosition", &RectTransform::mAnchoredPosition},
                                  {"mSizeDelta", &RectTransform::mSizeDelta}};
    return fields;
}

const FieldList& Canvas::Fields() {
    static const FieldList fields{{"mSortOrder", &Canvas::mSortOrder}};
    return fields;
}

const FieldList& CanvasGroup::Fields() {
    static const FieldList fields{{"mAlpha", &CanvasGroup::mAlpha},
                                  {"mInteractable", &CanvasGroup::mInteractable},
                                  {"mBlocksRaycasts", &CanvasGroup::mBlocksRaycasts},
                                  {"mIgnoreParentGroups", &CanvasGroup::mIgnoreParentGroups}};
    return fields;
}

const FieldList& Mask::Fields() {
    static const FieldList fields{{"mPadding", &Mask::mPadding}};
    return fields;
}

const FieldList& Graphic::Fields() {
    static const FieldList fields{{"mColor", &Graphic::mColor}, {"mRaycastTarget", &Graphic::mRaycastTarget}};
    return fields;
}

const FieldList& Image::Fields() {
    // Graphic's fields are joined in here, so a field added to Graphic::Fields also appears on
    // Image and Text without being listed again.
    static const FieldList fields =
        JoinFields(Graphic::Fields(), {{"mSprite", &Image::mSprite},
                                       {"mType", &Image::mType},
                                       {"mFillMethod", &Image::mFillMethod},
                                       {"mFillOrigin", &Image::mFillOrigin},
                                       {"mFillAmount", &Image::mFillAmount},
                                       {"mFillClockwise", &Image::mFillClockwise},
                                       {"mBorder", &Image::mBorder},
                                       {"mBorderScale", &Image::mBorderScale},
                                       {"mPreserveAspect", &Image::mPreserveAspect}});
    return fields;
}

const FieldList& Text::Fields() {
    static const FieldList fields =
        JoinFields(Graphic::Fields(), {{"mText", &Text::mText},
                                       {"mFont", &Text::mFont},
                                       {"mFontSize", &Text::mFontSize},
                                       {"mAlignment", &Text::mAlignment},
                                       {"mHorizontalOverflow", &Text::mHorizontalOverflow},
                                       {"mVerticalOverflow", &Text::mVerticalOverflow},
                                       {"mBestFit", &Text::mBestFit},
                                       {"mMinSize", &Text::mMinSize},
                                       {"mMaxSize", &Text::mMaxSize},
                                       {"mLineSpacing", &Text::mLineSpacing}});
    return fields;
}

const FieldList& Selectable::Fields() {
    static const FieldList fields{
        {"mInteractable", &Selectable::mInteractable}, {"mTargetGraphic", &Selectable::mTargetGraphic},
        {"mNormalColor", &Selectable::mNormalColor},   {"mHighlightedColor", &Selectable::mHighlightedColor},
        {"mPressedColor", &Selectable::mPressedColor}, {"mDisabledColor", &Selectable::mDisabledColor}};
    return fields;
}

// Button adds no fields of its own and hands out the very table Selectable uses.
const FieldList& Button::Fields() {
    return Selectable::Fields();
}

// Graphic and Selectable are not registered under names of their own; their fields reach templates
// through Image, Text and Button. A new component needs a line here as well as its field table.
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
}

}  // namespace engine
