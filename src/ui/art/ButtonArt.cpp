/*
 * Gives each button and slot record a table that pairs name strings with pointers to its members,
 * so code holding the table can reach a record's fields by name. The tables are function-local
 * statics, built on the first ArtFields call and shared by reference afterwards. Four of the
 * records also override PrimaryElement to prefer their button's object over their own.
 */
#include "ui/art/ButtonArt.h"

#include "ui/core/UiElements.h"

namespace Kestrel {

namespace {
// Takes the base type, so one helper serves every button member here; a null component gives null
// instead of being dereferenced.
engine::GameObject* ObjectOf(const engine::Component* c) {
    return c ? c->gameObject() : nullptr;
}
}  // namespace

const ArtFieldTable<FreeBtnArtView>& FreeBtnArtView::ArtFields() {
    using R = FreeBtnArtView;
    static const ArtFieldTable<R> table{{"btnMain", &R::btnMain},
                                        {"txtSubDesc", &R::txtSubDesc},
                                        {"txtCost", &R::txtCost},
                                        {"goADInfo", &R::goADInfo},
                                        {"txtAdDesc", &R::txtAdDesc}};
    return table;
}
// Prefers the object that carries btnMain; while btnMain is null the record answers with its own
// object.
engine::GameObject* FreeBtnArtView::PrimaryElement() const {
    return btnMain ? ObjectOf(btnMain) : gameObject();
}

const ArtFieldTable<ConditionBtnArtView>& ConditionBtnArtView::ArtFields() {
    using R = ConditionBtnArtView;
    static const ArtFieldTable<R> table{
        {"btnMain", &R::btnMain}, {"txtReward", &R::txtReward}, {"goADInfo", &R::goADInfo}};
    return table;
}
engine::GameObject* ConditionBtnArtView::PrimaryElement() const {
    return btnMain ? ObjectOf(btnMain) : gameObject();
}

const ArtFieldTable<TimeBtnArtView>& TimeBtnArtView::ArtFields() {
    using R = TimeBtnArtView;
    static const ArtFieldTable<R> table{{"btnMain", &R::btnMain}, {"txtLeftTime", &R::txtLeftTime}};
    return table;
}
engine::GameObject* TimeBtnArtView::PrimaryElement() const {
    return btnMain ? ObjectOf(btnMain) : gameObject();
}

const ArtFieldTable<TimeProgressArtView>& TimeProgressArtView::ArtFields() {
    using R = TimeProgressArtView;
    static const ArtFieldTable<R> table{{"imgProgress", &R::imgProgress}, {"txtLeftTime", &R::txtLeftTime}};
    return table;
}

const ArtFieldTable<TipBtnArtView>& TipBtnArtView::ArtFields() {
    using R = TipBtnArtView;
    static const ArtFieldTable<R> table{{"btnTip", &R::btnTip}, {"imgIcon", &R::imgIcon}};
    return table;
}
// The same fallback rule, keyed on btnTip; imgIcon has no say in it.
engine::GameObject* TipBtnArtView::PrimaryElement() const {
    return btnTip ? ObjectOf(btnTip) : gameObject();
}

const ArtFieldTable<ModelShowArtView>& ModelShowArtView::ArtFields() {
    using R = ModelShowArtView;
    // Entries differ in type here: object pointers, a bool, floats and an int32_t share one table.
    // A new member needs its own entry, or a lookup through the table won't find it.
    static const ArtFieldTable<R> table{{"mMainBtn", &R::mMainBtn},
                                        {"mModelRotateContainer", &R::mModelRotateContainer},
                                        {"mSelectedEffect", &R::mSelectedEffect},
                                        {"mFinalSelectEffect", &R::mFinalSelectEffect},
                                        {"mIsRotate", &R::mIsRotate},
                                        {"mStartAngleY", &R::mStartAngleY},
                                        {"mEndAngleY", &R::mEndAngleY},
                                        {"mRotateTime", &R::mRotateTime},
                                        {"mModelLayer", &R::mModelLayer}};
    return table;
}

}  // namespace Kestrel
