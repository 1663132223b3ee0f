/*
 * Runs a cash boost against a hand-ticked timer dispatcher and counts the events it raises. Time
 * moves through Seconds, so the tests can stop half a second short of the end and then step over
 * it. They cover the normal end, a replacement while running and a multiplier below the lowest one
 * allowed.
 */
#include "game/economy/boosters/CashBooster.h"
#include "game/foundation/timers/TimerDispatcher.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

struct CashBoostTiming : ::testing::Test {
    TimerDispatcher timers;
    // The order of these members matters: the booster is built on the timers, and the connections
    // below are made from the booster and destroyed before it.
    CashBooster booster{timers};
    int activations = 0, deactivations = 0, updates = 0;
    engine::Connection a = booster.OnActivate.Subscribe([this] { ++activations; });
    engine::Connection d = booster.OnDeactivate.Subscribe([this] { ++deactivations; });
    engine::Connection u = booster.OnUpdate.Subscribe([this] { ++updates; });

    void Seconds(float seconds, float step = 0.5f) {
        // The small slack keeps rounding in the sum from adding a tick: 59.5 seconds at a step of
        // 0.5 gives 119 ticks.
        for (float t = 0; t < seconds - 1e-4f; t += step) timers.Tick(step, step);
    }
};

TEST_F(CashBoostTiming, MultipliesForItsDurationAndThenEndsOnce) {
    EXPECT_EQ(booster.CashMultiplier(), 1);
    EXPECT_FALSE(booster.Active());
    booster.Activate(2, 60);
    EXPECT_EQ(booster.CashMultiplier(), 2);
    EXPECT_TRUE(booster.Active());
    EXPECT_EQ(activations, 1);
    Seconds(59.5f);
    EXPECT_EQ(booster.CashMultiplier(), 2);
    EXPECT_NEAR(booster.TimeLeft(), 0.5f, 1e-3f);
    EXPECT_EQ(deactivations, 0);
    Seconds(0.5f);
    EXPECT_EQ(booster.CashMultiplier(), 1);
    EXPECT_FALSE(booster.Active());
    EXPECT_EQ(booster.TimeLeft(), 0);
    EXPECT_EQ(deactivations, 1);
    int updatesAtEnd = updates;
    Seconds(10);
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(updates, updatesAtEnd) << "an ended boost stops counting";
}

TEST_F(CashBoostTiming, ANewBoostReplacesTheRunningOneWithItsFullDuration) {
    booster.Activate(2, 60);
    // The first boost has 10 seconds left here, so its timer, if still running, would end the new
    // boost well inside the 59.5 seconds below.
    Seconds(50);
    booster.Activate(3, 60);
    EXPECT_EQ(booster.CashMultiplier(), 3);
    EXPECT_EQ(activations, 2);
    Seconds(59.5f);
    EXPECT_EQ(booster.CashMultiplier(), 3) << "durations do not add up, nor does the old one end the new";
    EXPECT_EQ(deactivations, 0);
    Seconds(0.5f);
    EXPECT_EQ(booster.CashMultiplier(), 1);
    EXPECT_EQ(deactivations, 1);
}

TEST_F(CashBoostTiming, AMultiplierBelowOneStillThrowsOnePickUp) {
    booster.Activate(0, 5);
    EXPECT_EQ(booster.CashMultiplier(), 1);
    EXPECT_TRUE(booster.Active());
}

}  // namespace
