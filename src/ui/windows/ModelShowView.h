#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace Kestrel {

class ModelShowArtView;

// One model slot of a window: a pooled display model turning in the slot's container, with a
// highlight (selected) and a final-choice effect. Only the final choice turns; the others rest at
// their start angle.
class ModelShowView {
public:
    // Lives as long as the window that holds it, as the record's elements do.
    explicit ModelShowView(ModelShowArtView* art);
    ModelShowView(const ModelShowView&) = delete;
    ModelShowView& operator=(const ModelShowView&) = delete;

    // Shows the model at resource path `path` (the one shown before goes back to the pool) as slot
    // `index`, neither selected nor final.
    void SetData(const std::string& path, int32_t index);
    // Returns the model to the pool and stops the turning.
    void ClearData();

    bool mIsSelected() const { return mSelected; }
    void SetmIsSelected(bool selected);
    bool mIsFinalSelected() const { return mFinalSelected; }
    void SetmIsFinalSelected(bool finalSelected);

    void OnClick();

    ModelShowArtView* mModelShowArtView = nullptr;
    engine::GameObject* mModel = nullptr;
    engine::Event<int32_t> mOnSelected;  // the slot's index, when its button is clicked
    int32_t mIndex = 0;

private:
    void StartSpin();
    void RewindSpin();

    engine::Tween mSpin;
    bool mSelected = false;
    bool mFinalSelected = false;
};

}  // namespace Kestrel
