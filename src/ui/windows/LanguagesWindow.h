#pragma once

#include <vector>

#include "ui/core/BaseWindowWrapper.h"

namespace engine {
class Button;
}

namespace Kestrel {

class LanguagesArtWin;

// One button per language the localization runtime offers; a pick stores the language through the
// data manager, which switches the runtime and announces the change. The template brings the
// buttons; those beyond the offered languages are hidden.
class LanguagesWindow : public BaseWindowWrapper<LanguagesWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void Refresh();
    void OnClickLang(int index);
    void OnCloseWin();

    LanguagesArtWin* mLanguagesArtWin = nullptr;
    std::vector<engine::Button*> mBtns;
};

}  // namespace Kestrel
