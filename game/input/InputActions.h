#pragma once

#include "engine/input/InputActions.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace game {

// A listener with one handler per gameplay action, attached to started, performed and canceled.
class IGameplayActions {
public:
    virtual ~IGameplayActions() = default;
    virtual void OnPointerMove(const engine::InputCallbackContext& context) = 0;
    virtual void OnTap(const engine::InputCallbackContext& context) = 0;
    virtual void OnHold(const engine::InputCallbackContext& context) = 0;
};

// The gameplay action map, parsed from the resource "Settings/Input". A missing map or action is a
// programming error and throws.
class InputActions {
public:
    static constexpr const char* kResourcePath = "Settings/Input";

    explicit InputActions(engine::InputSystem& system);
    // From a document in memory (tests); source names it in errors.
    InputActions(engine::InputSystem& system, std::string_view json, std::string_view source);
    ~InputActions();
    InputActions(const InputActions&) = delete;
    InputActions& operator=(const InputActions&) = delete;

    engine::InputActionAsset& asset() const { return *asset_; }
    engine::InputActionMap& Gameplay() const { return *gameplay_; }
    engine::InputAction& PointerMove() const { return *pointerMove_; }
    engine::InputAction& Tap() const { return *tap_; }
    engine::InputAction& Hold() const { return *hold_; }

    const std::optional<std::string>& bindingMask() const { return asset_->bindingMask(); }
    void SetBindingMask(std::optional<std::string> group) { asset_->SetBindingMask(std::move(group)); }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset_->controlSchemes(); }
    engine::InputAction* FindAction(std::string_view path) const { return asset_->FindAction(path); }
    const engine::InputBinding* FindBinding(std::string_view idOrPath) const { return asset_->FindBinding(idOrPath); }
    std::vector<engine::InputAction*> AllActions() const { return asset_->AllActions(); }
    const engine::InputControlScheme& TouchscreenScheme();
    const engine::InputControlScheme& KeyboardMouseScheme();

    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }
    bool enabled() const { return asset_->enabled(); }

    // Replaces the listener (null detaches).
    void SetCallbacks(IGameplayActions* listener);

private:
    void Parse(engine::InputSystem& system, std::string_view json, std::string_view source);

    std::unique_ptr<engine::InputActionAsset> asset_;
    engine::InputActionMap* gameplay_ = nullptr;
    engine::InputAction* pointerMove_ = nullptr;
    engine::InputAction* tap_ = nullptr;
    engine::InputAction* hold_ = nullptr;
    std::optional<int> touchscreenScheme_;
    std::optional<int> keyboardMouseScheme_;
    engine::Connections callbacks_;
};

}  // namespace game
