/*
 * Implements how the interactive controls respond to presses, clicks and typed text. Pointer
 * events change a control only while IsInteractable holds, whereas the value setters work at any
 * time. Setters store the new value and update what is displayed before they raise onValueChanged,
 * so listeners read a consistent control. Input fields share their focus with CanvasSystem, which
 * passes typed text to one field at a time.
 */
#include "engine/canvas/Selectable.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

static const ComponentRegistration<Button> STOREYLINE_UNIQUE_NAME(buttonRegistration)("Button");
static const ComponentRegistration<Toggle> STOREYLINE_UNIQUE_NAME(toggleRegistration)("Toggle");
static const ComponentRegistration<Slider> STOREYLINE_UNIQUE_NAME(sliderRegistration)("Slider");
static const ComponentRegistration<InputField> STOREYLINE_UNIQUE_NAME(inputRegistration)("InputField");
static const ComponentRegistration<Dropdown> STOREYLINE_UNIQUE_NAME(dropdownRegistration)("Dropdown");

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Of(gameObject()).interactable;
}

Rect Selectable::screenRect() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
// Cleared without asking IsInteractable, so a control disabled during a press does not stay
// pressed.
void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::Click() {
    if (!IsInteractable()) return;
    // The object may be destroyed by a listener; the calls are copied out before.
    auto life = LifeToken();
    onClick.Invoke();
    // onClickCalls belongs to the button, so it may be touched only if the button outlived the
    // first round of listeners. The token is taken beforehand because it could not be fetched from
    // a destroyed button.
    if (life->alive) onClickCalls.Invoke();
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (auto* g = graphic.Get()) g->SetEnabled(on);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::Click() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Slider::SetValue(float v, bool notify) {
    // minValue may be larger than maxValue for a reversed slider, but std::clamp needs its bounds
    // in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and compare unequal to everything, raising a change on
    // every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    // Also works for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0 : math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vector2 position) {
    if (!IsInteractable()) return;
    Rect r = screenRect();
    if (r.width <= 0) return;
    // The slider is read from left to right: on a rect starting at 100 and 200 wide, a pointer at
    // 150 is 0.25, which is 2.5 in a range of 0 to 10.
    SetValue(minValue + math::Clamp01((position.x - r.x) / r.width) * (maxValue - minValue));
}

void InputField::SetText(std::string value) {
    if (characterLimit > 0 && static_cast<int>(value.size()) > characterLimit) value.resize(characterLimit);
    if (value == text_) return;
    text_ = std::move(value);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (auto* t = textComponent.Get()) t->SetText(text_);
}

void InputField::Focus() {
    if (!IsInteractable() || focused_) return;
    // SetFocus ends the edit of the previous field before this one is marked as focused. Both
    // steps are needed, since AppendText and Backspace ignore input unless the flag below is set.
    gameObject().world().Service<CanvasSystem>().SetFocus(this);
    focused_ = true;
}

void InputField::AppendText(std::string_view typed) {
    if (focused_ && !typed.empty()) SetText(text_ + std::string(typed));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // For "a" followed by a two-byte letter, cut starts at 2, steps back over the continuation
    // byte to 1, and leaves "a".
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;  // whole code point
    SetText(text_.substr(0, cut));
}

void InputField::EndEdit() {
    if (!focused_) return;
    // The flag is cleared before the event, so one edit raises onEndEdit once even if a listener
    // calls back here.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void Dropdown::SetValue(int index, bool notify) {
    // Without options the clamp would get an upper bound of -1, below its lower one, so this case
    // is handled apart. With three options, index 7 becomes 2.
    if (options.empty()) index = 0;
    else index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = index != value_;
    value_ = index;
    // The caption is written even when the index is unchanged, because the option texts may have
    // been replaced.
    if (auto* t = captionText.Get(); t && !options.empty()) t->SetText(options[value_]);
    if (changed && notify) onValueChanged.Invoke(value_);
}

Rect Dropdown::OptionRect(int index) const {
    Rect r = screenRect();
    // Options hang below the control, each as tall as it is: with y at 500 and a height of 40,
    // option 0 starts at 460 and option 1 at 420.
    return {r.x, r.y - r.height * static_cast<float>(index + 1), r.width, r.height};
}

int Dropdown::OptionAt(Vector2 p) const {
    if (!expanded_) return -1;
    // Neighbouring options share an edge that both contain, and the lower index wins there.
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (OptionRect(i).Contains(p)) return i;
    return -1;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (expanded_) Hide();
    else Show();
}

}  // namespace engine
