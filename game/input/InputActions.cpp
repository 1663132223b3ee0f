/*
 * Loads an input action map from JSON, looks up the three gameplay actions and connects one
 * listener to them. Both constructors go through Parse, which either fills every action pointer or
 * throws, so a constructed object has all three. The control schemes are looked up on first
 * request and remembered by index.
 */
#include "game/input/InputActions.h"

#include "engine/core/Resources.h"

namespace game {

InputActions::InputActions(engine::InputSystem& system) {
    auto text = engine::Resources::LoadText(std::string(kResourcePath) + ".json");
    if (!text) throw std::runtime_error(std::string("The input action map \"") + kResourcePath + "\" is missing");
    Parse(system, *text, kResourcePath);
}

InputActions::InputActions(engine::InputSystem& system, std::string_view json, std::string_view source) {
    Parse(system, json, source);
}

InputActions::~InputActions() {
    // The listener's subscriptions go before the asset is disabled, so nothing that disabling
    // raises can reach it.
    callbacks_.Clear();
    if (asset_) asset_->Disable();
}

void InputActions::Parse(engine::InputSystem& system, std::string_view json, std::string_view source) {
    asset_ = engine::InputActionAsset::FromJson(json, system, source);
    if (!asset_) throw std::runtime_error("The input action map \"" + std::string(source) + "\" does not read");
    // A plain pointer into the asset, like the action pointers below; they are usable only as long
    // as asset_ lives.
    gameplay_ = asset_->FindActionMap("Gameplay");
    if (!gameplay_) throw std::runtime_error("The input action map \"" + std::string(source) + "\" has no map Gameplay");
    // Fails by name, so the error tells what the document lacks: without Tap, the message ends in
    // "has no action Gameplay/Tap".
    auto need = [&](const char* name) {
        auto* a = gameplay_->FindAction(name);
        if (!a)
            throw std::runtime_error("The input action map \"" + std::string(source) + "\" has no action Gameplay/" +
                                     name);
        return a;
    };
    pointerMove_ = need("PointerMove");
    tap_ = need("Tap");
    hold_ = need("Hold");
}

const engine::InputControlScheme& InputActions::TouchscreenScheme() {
    if (!touchscreenScheme_) {
        auto* s = asset_->FindControlScheme("Touchscreen");
        if (!s) throw std::runtime_error("The input action map has no control scheme Touchscreen");
        // Subtracting the start of the array turns the pointer into an index: the third scheme
        // gives 2. This needs FindControlScheme to return an element of that same array.
        touchscreenScheme_ = static_cast<int>(s - asset_->controlSchemes().data());
    }
    return asset_->controlSchemes()[*touchscreenScheme_];
}

const engine::InputControlScheme& InputActions::KeyboardMouseScheme() {
    if (!keyboardMouseScheme_) {
        auto* s = asset_->FindControlScheme("Keyboard&mouse");
        if (!s) throw std::runtime_error("The input action map has no control scheme Keyboard&mouse");
        keyboardMouseScheme_ = static_cast<int>(s - asset_->controlSchemes().data());
    }
    return asset_->controlSchemes()[*keyboardMouseScheme_];
}

// The old subscriptions go first, so setting the same listener twice still calls it once per
// event.
void InputActions::SetCallbacks(IGameplayActions* listener) {
    callbacks_.Clear();
    if (!listener) return;
    auto attach = [&](engine::InputAction& action, void (IGameplayActions::*handler)(const engine::InputCallbackContext&)) {
        // The lambda holds the bare pointer, so the listener must stay alive until it is replaced
        // or detached.
        auto call = [listener, handler](const engine::InputCallbackContext& c) { (listener->*handler)(c); };
        callbacks_ += action.started.Subscribe(call);
        callbacks_ += action.performed.Subscribe(call);
        callbacks_ += action.canceled.Subscribe(call);
    };
    attach(*pointerMove_, &IGameplayActions::OnPointerMove);
    attach(*tap_, &IGameplayActions::OnTap);
    attach(*hold_, &IGameplayActions::OnHold);
}

}  // namespace game
