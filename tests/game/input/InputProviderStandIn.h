/*
 * An input provider with no device behind it: each accessor returns a reference to a member event,
 * so a test raises that member and whoever subscribed through the interface hears it.
 */
#pragma once

#include "game/input/IInputProvider.h"

namespace unittest {

// The pointer as windows and the game hear it; a test raises its events.
struct InputProviderStandIn : game::IInputProvider {
    engine::Event<engine::Vector2>& OnTap() override { return tap; }
    engine::Event<engine::Vector2>& OnPointerDown() override { return down; }
    engine::Event<engine::Vector2>& OnPointerMove() override { return move; }
    engine::Event<engine::Vector2>& OnPointerUp() override { return up; }
    engine::Event<const game::Drag&>& OnDrag() override { return drag; }
    engine::Event<const game::Drag&>& OnDragEnd() override { return dragEnd; }
    engine::Event<const game::Swipe&>& OnSwipe() override { return swipe; }
    // Fixed at the origin; it does not follow the positions that raised events carry.
    engine::Vector2 PointerPosition() const override { return {0, 0}; }
    // Enable and Disable do nothing, so events raised after Disable still go out.
    void Enable() override {}
    void Disable() override {}
    engine::Event<const game::Drag&>& OnDragStart() override { return dragStart; }
    engine::Event<engine::Vector2> tap, down, move, up;
    engine::Event<const game::Drag&> drag, dragEnd, dragStart;
    engine::Event<const game::Swipe&> swipe;
};

}  // namespace unittest
