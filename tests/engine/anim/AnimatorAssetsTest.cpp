/*
 * Checks what an animator makes of controller and clip assets, sound and broken. The fixture
 * points Resources at the test assets, clears the animation cache around each test and builds a
 * rig whose arm rests at (1, 1, 1). The tests then set parameters, step the world and read the
 * state name, the arm's position and the captured log. A broken asset should cost one error line
 * and leave the pose alone.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Controllers and clips read from tests/fixtures/anim, by an animator on a rig with one arm.
struct AnimatorAssetsTest : ::testing::Test {
    // UnknownParameter is loaded by two tests that each expect its report, so the cache must not
    // carry over from one to the next.
    AnimatorAssetsTest() {
        Resources::SetRoot(STOREYLINE_FIXTURES_DIR "/anim");
        ClearAnimationCache();
    }
    ~AnimatorAssetsTest() override { ClearAnimationCache(); }

    // The rig is inactive while the animator is added, so the controller name is already set when
    // the rig is activated. Each call makes a new rig and points arm at the new one's arm.
    Animator* Make(const std::string& controller) {
        auto* rig = GameObject::Create("Rig");
        rig->SetActive(false);
        arm = GameObject::Create("Arm", &rig->transform());
        arm->transform().SetLocalPosition({1, 1, 1});
        auto* a = rig->AddComponent<Animator>();
        a->controller = controller;
        rig->SetActive(true);
        return a;
    }
    // Asks for the lift and runs two frames.
    void Try(Animator& a) {
        a.SetTrigger("Go");
        world.Step(0.25f);
        world.Step(0.25f);
    }

    World world;
    GameObject* arm = nullptr;
};

TEST_F(AnimatorAssetsTest, ASoundControllerPlaysItsClipsFromResources) {
    // Captured from before Make, so the check for no lines covers the loading as well as the play.
    LogCapture log;
    Animator* a = Make("Animations/Good");
    EXPECT_TRUE(a->playing());
    Try(*a);
    EXPECT_EQ(a->CurrentStateName(0), "Lift");
    EXPECT_FLOAT_EQ(arm->transform().localPosition().y, 5);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AnimatorAssetsTest, BrokenAssetsLogOneLineNamingThemAndTheAnimatorStaysInItsEntryState) {
    // The fragments may stand anywhere in the line. An empty entry means that no controller was
    // usable, so there is no state to name.
    struct Case {
        const char* controller;
        std::vector<const char*> named;  // in the one line
        const char* entry;
    };
    // The path with ../ leads back to the sound controller but leaves the resource root on the
    // way, and is expected to be refused.
    const std::vector<Case> cases{
        {"Animations/Missing", {"Animations/Missing", "not found"}, ""},
        {"Animations/BadJson", {"Animations/BadJson", "not valid JSON"}, ""},
        {"Animations/UnknownParameter", {"Animations/UnknownParameter", "'Speed'"}, "Idle"},
        {"Animations/BadClip", {"Animations/Clips/BadKeys", "key 0"}, "Idle"},
        {"Animations/MissingClip", {"Animations/Clips/Gone", "not found"}, "Idle"},
        {"Animations/UnknownObject", {"Animations/Clips/Elbow", "'Arm/Elbow'"}, "Idle"},
        {"../anim/Animations/Good", {"../anim/Animations/Good"}, ""},
        // A name written as another kind of value reads as an unknown name.
        {"Animations/TypeNotAName", {"Animations/TypeNotAName", "unknown type '[\"Trigger\"]'"}, "Idle"},
        {"Animations/ModeNotAName", {"Animations/ModeNotAName", "unknown condition mode '1'"}, "Idle"},
        {"Animations/BlendingNotAName", {"Animations/BlendingNotAName", "unknown blending"}, "Idle"},
    };
    for (auto& c : cases) {
        LogCapture log;
        Animator* a = Make(c.controller);
        // Setting Go must not add a line either, even where no controller was loaded.
        Try(*a);
        a->SetFloat("Movement", 1);  // an unknown parameter on top adds no second line
        // Stops the test here because the next line reads the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << c.controller;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error) << c.controller;
        for (auto* fragment : c.named) EXPECT_TRUE(log.Contains(fragment)) << c.controller << ": " << log.Lines()[0].text;
        EXPECT_FALSE(a->playing()) << c.controller;
        EXPECT_EQ(a->CurrentStateName(0), c.entry) << c.controller;
        EXPECT_EQ(arm->transform().localPosition(), Vector3(1, 1, 1)) << c.controller << " moved nothing";
    }
}

TEST_F(AnimatorAssetsTest, TwoAnimatorsOnOneBrokenControllerReportItOnce) {
    LogCapture log;
    Make("Animations/UnknownParameter");
    Make("Animations/UnknownParameter");
    EXPECT_EQ(log.CountContaining("Animations/UnknownParameter"), 1);
}

TEST_F(AnimatorAssetsTest, AnUnknownParameterIsReportedOncePerNameAndChangesNothing) {
    Animator* a = Make("Animations/Good");
    // Starts after Make, so only the setters below are counted.
    LogCapture log;
    a->SetFloat("Speed", 1);
    a->SetFloat("Speed", 2, 0.1f, 0.02f);
    a->SetBool("Speed", true);
    a->SetInteger("Go", 3);  // a trigger set as an int
    a->SetTrigger("Jump");
    a->SetTrigger("Jump");
    // Six calls with three names give three warnings: the plain, damped and bool setters share the
    // one for Speed.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log.CountContaining("'Speed'"), 1);
    EXPECT_EQ(log.CountContaining("'Jump'"), 1);
    EXPECT_EQ(log.CountContaining("'Go'"), 1);
    // The mistyped SetInteger must not have armed the trigger, or the next step would leave Idle.
    EXPECT_FALSE(a->GetTrigger("Go"));
    world.Step(0.25f);
    EXPECT_EQ(a->CurrentStateName(0), "Idle");
}

}  // namespace
