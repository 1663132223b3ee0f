/*
 * Declares the pointer input that gameplay listens to, fed by an action map and two gesture
 * processors that it owns. The settings must be set before Initialize, which creates the rest.
 * Listeners may subscribe earlier, because the events handed out are the provider's own members
 * and exist from construction.
 */
#pragma once

#include "engine/di/Lifecycle.h"
#include "game/input/CustomInputSettings.h"
#include "game/input/DragProcessor.h"
#include "game/input/IInputProvider.h"
#include "game/input/InputActions.h"
#include "game/input/SwipeProcessor.h"

#include <memory>

namespace engine {
class InputSystem;
}

namespace game {

// Gameplay input from the current world's pointer devices. The drag and swipe processors hear every
// change before this provider's own listeners do.
class InputProvider : public IInputProvider, public engine::di::IInitializable {
public:
    InputProvider() = default;
    // Without the container (tests, tools): the settings must outlive the provider.
    explicit InputProvider(CustomInputSettings& settings) : CustomInputSettings_(&settings) {}
    ~InputProvider() override;

    // Needs a current world with an input system; without settings it throws std::logic_error.
    void Initialize() override;

    engine::Event<engine::Vector2>& OnTap() override { return onTap_; }
    engine::Event<engine::Vector2>& OnPointerDown() override { return onPointerDown_; }
    engine::Event<engine::Vector2>& OnPointerMove() override { return onPointerMove_; }
    engine::Event<engine::Vector2>& OnPointerUp() override { return onPointerUp_; }
    engine::Event<const Drag&>& OnDragStart() override { return onDragStart_; }
    engine::Event<const Drag&>& OnDrag() override { return onDrag_; }
    engine::Event<const Drag&>& OnDragEnd() override { return onDragEnd_; }
    engine::Event<const Swipe&>& OnSwipe() override { return onSwipe_; }
    engine::Vector2 PointerPosition() const override;
    void Enable() override;
    void Disable() override;

    // False before Initialize as well as while disabled.
    bool enabled() const { return actions_ && actions_->enabled(); }
    // Null until Initialize has run; the provider keeps ownership.
    InputActions* actions() const { return actions_.get(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&InputProvider::CustomInputSettings_);
    }

private:
    // Both processors are built on this same object, so it must not be freed while they live.
    CustomInputSettings* CustomInputSettings_ = nullptr;
    // Not owned; the system may go before the provider does, which is why systemAlive_ is kept
    // beside it.
    engine::InputSystem* system_ = nullptr;
    std::weak_ptr<const bool> systemAlive_;
    // Declared in order of use: the drag processor is built on the actions, the swipe processor on
    // the drag processor.
    std::unique_ptr<InputActions> actions_;
    std::unique_ptr<DragProcessor> dragProcessor_;
    std::unique_ptr<SwipeProcessor> swipeProcessor_;
    engine::Connections connections_;

    // Destroyed before connections_, which is declared above; this is fine because the
    // destructor's body has already cleared the handlers that invoke these events.
    engine::Event<engine::Vector2> onTap_, onPointerDown_, onPointerMove_, onPointerUp_;
    engine::Event<const Drag&> onDragStart_, onDrag_, onDragEnd_;
    engine::Event<const Swipe&> onSwipe_;
};

}  // namespace game
