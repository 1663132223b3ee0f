/*
 * Lets a test play a finger in world steps and compare what the provider raised as plain strings.
 * Down, Move and Up write one change to the input system and step the world; the subscriptions
 * made in SetUp turn the resulting events into text and append them to one list. Nothing is
 * recorded before SetUp has run, so a derived fixture that overrides it has to call it first.
 */
#pragma once

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/input/InputProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace unittest {

// A headless world with the shipped action map, a provider with fixed gesture settings, and a record of
// every provider event in the order it arrived.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        settings.dragThreshold = 10;
        settings.swipeThreshold = 100;
        // At 0.02 per step this is 15 steps.
        settings.maxSwipeTime = 0.3f;
        // Measured to either side of an axis, so directions between 30 and 60 degrees belong to no
        // swipe.
        settings.swipeAngle = 30;
    }
    void SetUp() override {
        provider.Initialize();
        auto& p = provider;
        // The handlers capture this by value, because it is a local of SetUp and they live on in
        // the connections.
        auto v = [](engine::Vector2 x) { return game::VectorText(x); };
        c += p.OnTap().Subscribe([=, this](engine::Vector2 x) { events.push_back("tap " + v(x)); });
        c += p.OnPointerDown().Subscribe([=, this](engine::Vector2 x) { events.push_back("down " + v(x)); });
        c += p.OnPointerMove().Subscribe([=, this](engine::Vector2 x) { events.push_back("move " + v(x)); });
        c += p.OnPointerUp().Subscribe([=, this](engine::Vector2 x) { events.push_back("up " + v(x)); });
        c += p.OnDragStart().Subscribe([=, this](const game::Drag& d) { events.push_back("drag start " + v(d.CurrentPosition)); });
        // A drag step records the distance since the previous one, unlike start and end, which
        // record the position: going from 10 to 60 gives "drag (50.00, 0.00)".
        c += p.OnDrag().Subscribe([=, this](const game::Drag& d) { events.push_back("drag " + v(d.Delta)); });
        c += p.OnDragEnd().Subscribe([=, this](const game::Drag& d) { events.push_back("drag end " + v(d.CurrentPosition)); });
        c += p.OnSwipe().Subscribe([this](const game::Swipe& s) { events.push_back("swipe " + s.ToString()); });
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // One pointer change per frame, like a finger sampled by the platform.
    void Down(engine::Vector2 p) {
        input.PointerDown(0, p);
        Frames(1);
    }
    void Move(engine::Vector2 p) {
        input.PointerMove(0, p);
        Frames(1);
    }
    void Up(engine::Vector2 p) {
        input.PointerUp(0, p);
        Frames(1);
    }

    engine::World world;
    engine::InputSystem& input = world.Service<engine::InputSystem>();
    game::CustomInputSettings settings;
    game::InputProvider provider{settings};
    std::vector<std::string> events;
    // Declared last, so the connections are destroyed before the list their handlers append to and
    // before the provider.
    engine::Connections c;
};

}  // namespace unittest
