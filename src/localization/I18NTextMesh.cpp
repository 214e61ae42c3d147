#include "localization/I18NTextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "framework/format/FormatArg.h"
#include "localization/I18N.h"

namespace Kestrel {

const engine::FieldList& I18NTextMesh::Fields() {
    static const engine::FieldList fields{{"_key", &I18NTextMesh::_key},
                                          {"_params", &I18NTextMesh::_params},
                                          {"_dontOverwrite", &I18NTextMesh::_dontOverwrite}};
    return fields;
}

void I18NTextMesh::Awake() {
    mText = gameObject()->GetComponent<engine::TextMesh>();
    if (!mText) engine::Log::Warn("{}: Text component was not found!", gameObject()->Name());
    mAwake = true;
    if (mText) {
        if (_key.empty()) _key = mText->mText;
        mDefaultSize = mText->mFontSize;
        if (I18N::Instance()->useCustomFonts()) ApplyFont(I18N::Instance()->customFont());
    }
    I18N::OnLanguageChanged.Add(this, &I18NTextMesh::OnLanguageChanged);
    I18N::OnFontChanged.Add(this, &I18NTextMesh::OnFontChanged);
    UpdateText();
}

void I18NTextMesh::OnDestroy() {
    I18N::OnLanguageChanged.Remove(this, &I18NTextMesh::OnLanguageChanged);
    I18N::OnFontChanged.Remove(this, &I18NTextMesh::OnFontChanged);
}

void I18NTextMesh::SetKey(std::string key, std::vector<std::string> params) {
    _key = std::move(key);
    _params = std::move(params);
    if (mAwake) UpdateText();
}

void I18NTextMesh::UpdateText() {
    if (!mText) return;
    if (_key.empty()) _key = mText->mText;
    std::vector<FormatArg> args(_params.begin(), _params.end());
    mText->mText = I18N::Instance()->getValue(_key, args);
}

void I18NTextMesh::OnLanguageChanged(LanguageCode) {
    UpdateText();
}

void I18NTextMesh::OnFontChanged(const I18NFonts* fonts) {
    if (_dontOverwrite || !mText) return;
    ApplyFont(fonts);
}

void I18NTextMesh::ApplyFont(const I18NFonts* fonts) {
    if (!mText) return;
    if (!fonts || !fonts->customFontSizeOffset) {
        mText->mFontSize = mDefaultSize;
        return;
    }
    mText->mFontSize = mDefaultSize + mDefaultSize * float(fonts->fontSizeOffsetPercent) / 100.0f;
}

}  // namespace Kestrel
