/*
 * Connects the action map, the drag processor and the swipe processor and republishes their events
 * as the provider's own. Initialize builds the chain in order of dependency, subscribes to it and
 * then enables the actions. The destructor takes it apart in reverse.
 */
#include "game/input/InputProvider.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <stdexcept>

namespace game {

InputProvider::~InputProvider() {
    // Each user goes before what it uses: the provider's own handlers, the swipe processor, the
    // drag processor it was built on, then the actions.
    connections_.Clear();
    swipeProcessor_.reset();
    dragProcessor_.reset();
    actions_.reset();
}

void InputProvider::Initialize() {
    // A second call changes nothing, so no event is subscribed twice.
    if (actions_) return;
    if (!CustomInputSettings_) throw std::logic_error("InputProvider needs its CustomInputSettings bound");
    system_ = &engine::World::Current().Service<engine::InputSystem>();
    // Lets PointerPosition find out whether the system behind the raw pointer still exists.
    systemAlive_ = system_->LifeToken();
    // A press that has become a drag is no tap, however quick.
    system_->SetTapMaxDistance(CustomInputSettings_->dragThreshold);
    actions_ = std::make_unique<InputActions>(*system_);
    dragProcessor_ = std::make_unique<DragProcessor>(*CustomInputSettings_, *actions_, *system_);
    swipeProcessor_ = std::make_unique<SwipeProcessor>(*CustomInputSettings_, *dragProcessor_);

    connections_ += actions_->Tap().performed.Subscribe(
        [this](const engine::InputCallbackContext&) { onTap_.Invoke(PointerPosition()); });
    // The drag processor subscribed to the same action in its constructor above, so its state is
    // already updated when this runs. Likewise, at the end of a drag, OnDragEnd is raised before
    // OnPointerUp.
    connections_ += actions_->Hold().performed.Subscribe(
        [this](const engine::InputCallbackContext&) { onPointerDown_.Invoke(PointerPosition()); });
    connections_ += actions_->Hold().canceled.Subscribe(
        [this](const engine::InputCallbackContext&) { onPointerUp_.Invoke(PointerPosition()); });
    connections_ += actions_->PointerMove().performed.Subscribe(
        [this](const engine::InputCallbackContext& c) { onPointerMove_.Invoke(c.ReadVector2()); });
    connections_ += dragProcessor_->OnDragStart.Subscribe([this](const Drag& d) { onDragStart_.Invoke(d); });
    connections_ += dragProcessor_->OnDrag.Subscribe([this](const Drag& d) { onDrag_.Invoke(d); });
    connections_ += dragProcessor_->OnDragEnd.Subscribe([this](const Drag& d) { onDragEnd_.Invoke(d); });
    connections_ += swipeProcessor_->OnSwipe.Subscribe([this](const Swipe& s) { onSwipe_.Invoke(s); });

    // Enabled last, so that no event arrives before every handler is connected.
    actions_->Enable();
}

engine::Vector2 InputProvider::PointerPosition() const {
    // Valid before any device has reported: the pointer starts at the origin.
    return system_ && !systemAlive_.expired() ? system_->pointer().position : engine::Vector2(0, 0);
}

void InputProvider::Enable() {
    if (actions_) actions_->Enable();
}

// A call before Initialize is dropped, not remembered, and Initialize itself ends by enabling
// input.
void InputProvider::Disable() {
    if (actions_) actions_->Disable();
}

}  // namespace game
