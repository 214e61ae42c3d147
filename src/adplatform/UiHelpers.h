#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/TemplateFields.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Kestrel {

// A text field the player selects with a tap (a second tap leaves it); it holds its text and shows
// it in its label. Typing comes from the platform's keyboard, which `WebGLInput` asks for.
class InputField : public engine::Component {
public:
    static const engine::FieldList& Fields();
    void Awake() override;

    const std::string& text() const { return mText; }
    void SetText(const std::string& text);
    bool IsSelected() const { return mSelected; }
    void Select();
    void Deselect();

    engine::Event<> onSelect;
    engine::Event<> onDeselect;
    engine::Text* mLabel = nullptr;

private:
    std::string mText;
    bool mSelected = false;
};

// On a text field: asks the platform for its keyboard while the field is selected, through the ad
// manager (a web or phone build shows its own keyboard; the desktop has one already).
class WebGLInput : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    InputField* mField = nullptr;
    engine::Event<>::Token mSelect = 0;
    engine::Event<>::Token mDeselect = 0;
};

// Copies the text of its own label into another label.
class SetLogText : public engine::Component {
public:
    static const engine::FieldList& Fields();
    void SetTargetText();
    engine::Text* targetText = nullptr;
};

// A UI element that lets every touch through to what lies below it: it reports each touch as
// outside itself, so its picture never takes one.
class TouchIgnore : public engine::Component {
public:
    void Awake() override;
    void Update() override;
};

// The animal of the box dialog: it hops on the "Birth" trigger of every tap.
class BoxAnimal : public engine::Component {
public:
    void SetTrigger(const std::string& name);
    int mBirths = 0;
};

}  // namespace Kestrel
