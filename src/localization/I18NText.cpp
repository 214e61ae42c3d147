/*
 * Puts the current language's words, pictures and sounds on the components of an object. Two
 * separate events drive it: Localize listens to the engine's localization runtime, while I18NImage
 * and I18NSound listen to I18N. I18NText supplies only the element hooks and leaves events and
 * keys to its base class. Image and sound binders save the object's own asset first, then look for
 * an entry of the current language and fall back to the saved one. The field codecs read those
 * entries from templates, and the registration at the end makes the binders known by name.
 */
#include "localization/I18NText.h"

#include "localization/I18NTextMesh.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Localization.h"
#include "engine/resources/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scene/ComponentFields.h"
#include "localization/I18N.h"

// Per-language entries are written {"language": "EN", "image": "path"} / {"language": "EN", "clip": "path"}.
namespace engine {
namespace {
// The member pointer picks the string to fill, so sprites and sounds share one parser. `out` is
// written only after both parts are found valid; a failed entry leaves it untouched.
template <class Entry>
bool ParseLanguageEntry(const Json::Value& v, Entry& out, std::string Entry::*path, const char* pathKey,
                        FieldParse& ctx) {
    // Has to come before the lookups by name, which JsonCpp allows only on an object or null.
    if (!v.isObject()) {
        ctx.Fail("expected {\"language\": ..., \"" + std::string(pathKey) + "\": ...}, got " +
                 DescribeJson(v));
        return false;
    }
    auto language = JsonString(v["language"]);
    auto parsed = language ? Kestrel::ParseEnum<Kestrel::LanguageCode>(*language) : std::nullopt;
    auto value = JsonString(v[pathKey]);
    if (!parsed || !value) {
        ctx.Fail("a per-language entry needs a language code and a " + std::string(pathKey));
        return false;
    }
    out.language = *parsed;
    out.*path = *value;
    return true;
}
}  // namespace

// An explicit specialization must be declared before the first use that would instantiate the
// template, so both codecs stand above the Fields() lists.
template <>
struct FieldCodec<Kestrel::I18NSprites> : ValueCodec<Kestrel::I18NSprites> {
    static bool Parse(const Json::Value& v, Kestrel::I18NSprites& out, FieldParse& ctx) {
        return ParseLanguageEntry(v, out, &Kestrel::I18NSprites::image, "image", ctx);
    }
};
template <>
struct FieldCodec<Kestrel::I18NSounds> : ValueCodec<Kestrel::I18NSounds> {
    static bool Parse(const Json::Value& v, Kestrel::I18NSounds& out, FieldParse& ctx) {
        return ParseLanguageEntry(v, out, &Kestrel::I18NSounds::clip, "clip", ctx);
    }
};
}  // namespace engine

namespace Kestrel {

namespace {
// Gives null after the warning, so callers must check the result before using it.
engine::Text* FindText(engine::Component* self, const char* kind) {
    auto* text = self->gameObject()->GetComponent<engine::Text>();
    if (!text) engine::Log::Warn("{}: Text component was not found!", self->gameObject()->Name());
    (void)kind;
    return text;
}

// The first match in list order wins, so a second entry for the same language is ignored. The
// pointer leads into the vector and holds only while that vector is unchanged.
template <class Entry>
const Entry* EntryOf(const std::vector<Entry>& entries, LanguageCode code) {
    for (const Entry& e : entries)
        if (e.language == code) return &e;
    return nullptr;
}
}  // namespace

// --- I18NText ---

bool I18NText::BindElement() {
    // The defaults must be taken before ApplyFont changes the element; binding again afterwards
    // would save a language's settings as the defaults. The other hooks use mText without a check,
    // so they need a successful bind first.
    mText = gameObject()->GetComponent<engine::Text>();
    if (!mText) return false;
    mDefaultFont = mText->mFont;
    mDefaultLineSpacing = mText->mLineSpacing;
    mDefaultSize = mText->mFontSize;
    mDefaultAlignment = int(mText->mAlignment);
    return true;
}

std::string I18NText::ElementText() const {
    return mText->GetText();
}

void I18NText::ShowText(const std::string& text) {
    mText->SetText(text);
}

void I18NText::ApplyFont(const I18NFonts* fonts) {
    if (!fonts) {
        mText->mFont = mDefaultFont;
        mText->mLineSpacing = mDefaultLineSpacing;
        mText->mFontSize = mDefaultSize;
        mText->mAlignment = static_cast<engine::TextAnchor>(mDefaultAlignment);
        return;
    }
    // A setting that the entry does not provide is left as it stands on the text.
    if (!FontOf(*fonts).empty()) mText->mFont = FontOf(*fonts);
    if (fonts->customLineSpacing) mText->mLineSpacing = fonts->lineSpacing;
    // Computed from the saved default, not the present size, so repeated changes do not add up: a
    // default of 40 with an offset of -10 gives 36 each time.
    if (fonts->customFontSizeOffset)
        mText->mFontSize = mDefaultSize + mDefaultSize * fonts->fontSizeOffsetPercent / 100;
    if (fonts->customAlignment) {
        // The row (upper, middle, lower) of the default stays; the language picks the column.
        const int row = mDefaultAlignment / 3;
        const I18NAlignment alignment = AlignmentOf(*fonts);
        const int column = alignment == I18NAlignment::Left ? 0 : alignment == I18NAlignment::Right ? 2 : 1;
        // Anchors count row by row, three to a row: a default of 7 is row 2, so Left gives 6,
        // Right gives 8 and any other alignment gives 7.
        mText->mAlignment = static_cast<engine::TextAnchor>(row * 3 + column);
    }
}

// --- Localize ---

const engine::FieldList& Localize::Fields() {
    static const engine::FieldList fields{{"mTerm", &Localize::mTerm}};
    return fields;
}

void Localize::Awake() {
    mText = FindText(this, "Localize");
    // Without a set term, the text already on the element serves as the term. This must happen
    // before UpdateText, which replaces that text with its translation.
    if (mTerm.empty() && mText) mTerm = mText->GetText();
    engine::Localization::Instance().OnLanguageChanged.Add(this, &Localize::OnLanguageChanged);
    // Tells OnDestroy that there is a subscription to remove; an object destroyed before Awake has
    // none.
    mListening = true;
    UpdateText();
}

void Localize::OnDestroy() {
    if (mListening)
        engine::Localization::Instance().OnLanguageChanged.Remove(this, &Localize::OnLanguageChanged);
}

// Before Awake this only stores the term, as no text is bound yet; Awake then keeps it because it
// is not empty.
void Localize::SetTerm(std::string term) {
    mTerm = std::move(term);
    UpdateText();
}

void Localize::UpdateText() {
    // An empty term leaves the shown text alone.
    if (mText && !mTerm.empty()) mText->SetText(engine::Localization::Instance().GetTranslation(mTerm));
}

// The language name is not needed, since the lookup asks the runtime for its current language.
void Localize::OnLanguageChanged(const std::string&) {
    UpdateText();
}

// --- I18NImage ---

const engine::FieldList& I18NImage::Fields() {
    static const engine::FieldList fields{{"mSprites", &I18NImage::mSprites}};
    return fields;
}

void I18NImage::Awake() {
    // Saved before UpdateImage puts a language's sprite in place, or the fallback would be that
    // sprite.
    if (auto* image = gameObject()->GetComponent<engine::Image>()) mDefault = image->SpritePath();
    I18N::OnLanguageChanged.Add(this, &I18NImage::OnLanguageChanged);
    mListening = true;
    UpdateImage();
}

void I18NImage::OnDestroy() {
    if (mListening) I18N::OnLanguageChanged.Remove(this, &I18NImage::OnLanguageChanged);
}

void I18NImage::UpdateImage() {
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (!image) return;
    const I18NSprites* entry = EntryOf(mSprites, I18N::Instance()->gameLang());
    // Setting the default again matters when the language changes from one with an entry to one
    // without.
    image->SetSprite(entry ? entry->image : mDefault);
}

// Ignores the code passed in and reads gameLang() instead, so that must already be the new
// language when the event fires.
void I18NImage::OnLanguageChanged(LanguageCode) {
    UpdateImage();
}

// --- I18NSound ---

const engine::FieldList& I18NSound::Fields() {
    static const engine::FieldList fields{{"mSounds", &I18NSound::mSounds}};
    return fields;
}

void I18NSound::Awake() {
    // A source without a clip leaves mDefault empty, which UpdateClip reads as having no fallback.
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>(); source && source->clip())
        mDefault = source->clip()->Path();
    I18N::OnLanguageChanged.Add(this, &I18NSound::OnLanguageChanged);
    mListening = true;
    UpdateClip();
}

void I18NSound::OnDestroy() {
    if (mListening) I18N::OnLanguageChanged.Remove(this, &I18NSound::OnLanguageChanged);
}

void I18NSound::UpdateClip() {
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) return;
    const I18NSounds* entry = EntryOf(mSounds, I18N::Instance()->gameLang());
    const std::string& path = entry ? entry->clip : mDefault;
    // With neither an entry nor a default there is nothing to load, and the source keeps the clip
    // it has.
    if (path.empty()) return;
    // Comparing paths avoids loading and setting again a clip that is already in place, as when
    // two languages share one.
    if (!source->clip() || source->clip()->Path() != path) source->SetClip(engine::Audio::LoadClip(path));
}

void I18NSound::OnLanguageChanged(LanguageCode) {
    UpdateClip();
}

void RegisterLocalizationComponents() {
    engine::ComponentRegistry::Register<I18NText>("I18NText");
    // Adds no fields of its own, so it is registered with the list of I18NText.
    engine::ComponentRegistry::Register<I18NTMP_Text>("I18NTMP_Text", I18NText::Fields());
    engine::ComponentRegistry::Register<I18NTextMesh>("I18NTextMesh");
    engine::ComponentRegistry::Register<Localize>("Localize");
    engine::ComponentRegistry::Register<I18NImage>("I18NImage");
    engine::ComponentRegistry::Register<I18NSound>("I18NSound");
}

}  // namespace Kestrel
