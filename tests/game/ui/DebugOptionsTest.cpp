/*
 * Checks that debug options keep their values in Prefs as text, report what they store, and are
 * filed by kind when offered to the router. An option reads its stored value at Init, which the
 * router triggers on adding it, so a value must be in Prefs before that point.
 */
#include "engine/core/Prefs.h"
#include "engine/di/Container.h"
#include "game/foundation/debug/DebugOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace game;

namespace {

class DebugOptionsTest : public ::testing::Test {
protected:
    // Prefs outlive a single test, so they are wiped on both sides: leftovers would replace the
    // defaults expected here.
    DebugOptionsTest() { engine::Prefs::DeleteAll(); }
    ~DebugOptionsTest() override { engine::Prefs::DeleteAll(); }
};

TEST_F(DebugOptionsTest, AFloatOptionStaysInItsRangeAndReportsWhatItStored) {
    std::vector<float> reported;
    FloatOption option("Time Scale", 0, 3, 1, [&](float v) { reported.push_back(v); });
    option.Init();  // nothing stored yet: the default, stored and reported
    EXPECT_EQ(engine::Prefs::GetString("local:Time Scale"), "1");
    struct Case {
        // Finite values are clamped to 0..3, so 5 becomes 3 and -1 becomes 0. NaN and infinity
        // fall back to the default 1, not to the nearest bound or to the previous value 2.5.
        float set, stored;
    } const cases[] = {{5, 3}, {-1, 0}, {2.5f, 2.5f}, {std::nanf(""), 1}, {INFINITY, 1}};
    for (const auto& c : cases) {
        option.SetValue(c.set);
        EXPECT_EQ(option.Value(), c.stored) << c.set;
        EXPECT_EQ(reported.back(), c.stored) << c.set;
    }

    // A stored value out of the range (an older range, a hand edit) comes back clamped at Init.
    engine::Prefs::SetString("local:Speed", "7");
    std::vector<float> speed;
    FloatOption narrow("Speed", 0, 2, 1, [&](float v) { speed.push_back(v); });
    narrow.Init();
    // Exactly one report, already clamped from 7 to 2; the clamped value is also written back.
    EXPECT_EQ(speed, std::vector<float>{2});
    EXPECT_EQ(engine::Prefs::GetString("local:Speed"), "2");
}

TEST_F(DebugOptionsTest, TheRouterKeepsEachKindInOrderAndInitialisesIt) {
    engine::di::Container container;
    BindDebugOptions(container);
    BindDebugOptions(container);  // a second module asking again binds nothing twice
    auto& router = container.Resolve<DebugOptionsRouter>();
    // Stored before the option is added, so it wins over the option's default of false.
    engine::Prefs::SetString("local:Log Drag", "True");
    std::vector<bool> drag;
    // A null callback is allowed: the option is still listed and initialised.
    router.AddOption(std::make_shared<ToggleOption>("Log Tap", false, nullptr));
    router.AddOption(std::make_shared<ToggleOption>("Log Drag", false, [&](bool v) { drag.push_back(v); }));
    int pressed = 0;
    router.AddOption(std::make_shared<InvokableOption>(
        "Input Control", std::vector<InvokableOption::NamedInvocation>{{"Press", [&] { ++pressed; }}}));
    router.AddOption(std::shared_ptr<FloatOption>());  // nothing: no option

    auto& toggles = container.Resolve<ToggleOptions>().Options;
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[0]->Name(), "Log Tap");
    EXPECT_EQ(drag, std::vector<bool>{true});  // the stored value, reported when it was offered
    toggles[1]->SetValue(false);
    EXPECT_EQ(engine::Prefs::GetString("local:Log Drag"), "False");
    EXPECT_TRUE(container.Resolve<FloatOptions>().Options.empty());
    container.Resolve<InvokableOptions>().Options[0]->InvocationsList[0].OnInvoked();
    EXPECT_EQ(pressed, 1);
}

}  // namespace
