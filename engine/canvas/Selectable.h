#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace engine {

// What the canvas tells the element under a pointer. Positions are canvas pixels.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
};

// Receives pointer events from the canvas; the first handler on or above the hit graphic gets them.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
};

// A control the player can press. Interactable only when its own flag and the groups around it allow.
class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    Rect screenRect() const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("interactable", &Selectable::interactable);
    }

private:
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    // Listeners added in code, then the calls wired in content.
    Event<> onClick;
    EditorEvent onClickCalls;

    // What a completed press does; tests call it to press the button.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("onClick", &Button::onClickCalls);
    }
};

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("isOn", &Toggle::isOn_);
        r.Field("graphic", &Toggle::graphic);
    }

private:
    bool isOn_ = true;
};

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override { SetFromPointer(e.position); }

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("minValue", &Slider::minValue);
        r.Field("maxValue", &Slider::maxValue);
        r.Field("wholeNumbers", &Slider::wholeNumbers);
        r.Field("value", &Slider::value_);
    }

private:
    void SetFromPointer(Vector2 position);
    float value_ = 0;
};

// A one-line text entry. A click focuses it; typed text goes to the focused field; Submit or a click
// elsewhere ends the edit.
class InputField : public Selectable {
public:
    int characterLimit = 0;  // 0: no limit
    Ref<Text> textComponent;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    bool isFocused() const { return focused_; }
    void Focus();
    void AppendText(std::string_view typed);
    void Backspace();
    void EndEdit();
    void OnPointerClick(const PointerEventData&) override { Focus(); }

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("characterLimit", &InputField::characterLimit);
        r.Field("textComponent", &InputField::textComponent);
        r.Field("text", &InputField::text_);
    }

private:
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

// A choice among options. A click opens the list below the control; a click on a row picks it.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int index, bool notify = true);
    bool expanded() const { return expanded_; }
    void Show() { expanded_ = IsInteractable() && !options.empty(); }
    void Hide() { expanded_ = false; }
    // Rect of option i of the open list, in canvas pixels.
    Rect OptionRect(int index) const;
    // The option row under a point of the open list, or -1.
    int OptionAt(Vector2 screenPoint) const;
    void OnPointerClick(const PointerEventData&) override;

    template <class R>
    static void Reflect(R& r) {
        Selectable::Reflect(r);
        r.Field("options", &Dropdown::options);
        r.Field("captionText", &Dropdown::captionText);
        r.Field("value", &Dropdown::value_);
    }

private:
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
