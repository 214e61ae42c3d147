/*
 * Supplies the key binding's hooks for scene text, reading and writing the mesh's string and
 * scaling its size from the saved default.
 */
#include "localization/I18NTextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace Kestrel {

bool I18NTextMesh::BindElement() {
    mText = gameObject()->GetComponent<engine::TextMesh>();
    if (mText) mDefaultSize = mText->mFontSize;
    return mText != nullptr;
}

std::string I18NTextMesh::ElementText() const {
    return mText->mText;
}

void I18NTextMesh::ShowText(const std::string& text) {
    mText->mText = text;
}

void I18NTextMesh::ApplyFont(const I18NFonts* fonts) {
    if (!fonts || !fonts->customFontSizeOffset) {
        mText->mFontSize = mDefaultSize;
        return;
    }
    // Float arithmetic keeps fractions: a default of 2 with an offset of 25 gives 2.5.
    mText->mFontSize = mDefaultSize + mDefaultSize * float(fonts->fontSizeOffsetPercent) / 100.0f;
}

}  // namespace Kestrel
