/*
 * Drives the shipped action map through simulated pointer events and checks what its actions
 * report. Events go into the InputSystem, World::Step advances time by 0.02 s a frame, and the Tap
 * and Hold callbacks append lines to log, so a test compares whole sequences and not just counts.
 * Hold is performed on the press and canceled on the release; Tap is settled in between, by time
 * held and distance moved. The tests without the fixture cover broken documents, the parsing of
 * interaction text and an asset that outlives its world.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputActions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Raises no error when the file cannot be opened; the text is then empty, and it is left to the
// callers to check the parsed asset.
std::string ShippedMap() {
    std::ifstream in(std::string(STOREYLINE_RESOURCES_DIR) + "/Settings/Input.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records the callbacks of the two button actions as one line each.
struct InputActionsTest : ::testing::Test {
    // Members are destroyed in reverse order, so the order matters: the connections end first,
    // then the log their callbacks write to, then the asset, and the world with its input system
    // last.
    World world;
    InputSystem& input = world.Service<InputSystem>();
    std::unique_ptr<InputActionAsset> asset = InputActionAsset::FromJson(ShippedMap(), input, "Settings/Input");
    std::vector<std::string> log;
    Connections connections;

    void SetUp() override {
        ASSERT_TRUE(asset);
        for (auto* name : {"Tap", "Hold"}) {
            InputAction* a = asset->FindAction(std::string("Gameplay/") + name);
            ASSERT_NE(a, nullptr) << name;
            std::string n = name;
            connections += a->performed.Subscribe([this, n](const InputCallbackContext&) { log.push_back(n + " performed"); });
            connections += a->canceled.Subscribe([this, n](const InputCallbackContext&) { log.push_back(n + " canceled"); });
        }
        asset->Enable();
        world.Step(0.02f);  // the initial state check of PointerMove has nothing to report yet
        log.clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
};

}  // namespace

TEST_F(InputActionsTest, ShippedMapHasTheGameplayActionsAndSchemes) {
    auto* map = asset->FindActionMap("Gameplay");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->actions().size(), 3u);
    // An action can be found by its bare name as well as by the map/name path used in SetUp.
    EXPECT_EQ(asset->FindAction("PointerMove")->type(), InputActionType::Value);
    EXPECT_TRUE(asset->FindAction("PointerMove")->initialStateCheck());
    EXPECT_EQ(asset->FindAction("Tap")->bindings().size(), 2u);
    ASSERT_NE(asset->FindControlScheme("Touchscreen"), nullptr);
    ASSERT_NE(asset->FindControlScheme("Keyboard&mouse"), nullptr);
    EXPECT_EQ(asset->FindControlScheme("Keyboard&mouse")->devices.size(), 2u);
}

TEST_F(InputActionsTest, PressAndReleaseDriveHoldAndShortPressesTap) {
    // 3 frames are 0.06 s, inside the tap window; 20 frames are 0.4 s, outside it, so Tap gives up
    // while the pointer is still down.
    struct Case {
        int heldFrames;
        PointerDeviceKind device;
        bool tap;
    };
    // Frames are 0.02 s; the tap window is 0.2 s.
    for (auto c : {Case{3, PointerDeviceKind::Touchscreen, true}, Case{3, PointerDeviceKind::Mouse, true},
                   Case{20, PointerDeviceKind::Touchscreen, false}}) {
        log.clear();
        input.PointerDown(1, {10, 10}, -1, c.device);
        Frames(1);
        Frames(c.heldFrames - 1);
        input.PointerUp(1, {10, 10}, -1, c.device);
        Frames(1);
        std::vector<std::string> expected = {"Hold performed"};
        if (!c.tap) expected.push_back("Tap canceled");  // timed out while still held
        if (c.tap) expected.push_back("Tap performed");
        expected.push_back("Hold canceled");
        EXPECT_EQ(log, expected) << "held " << c.heldFrames << " frames";
    }
}

// Only a press that stays within the drag distance taps; a quick swipe does not.
TEST_F(InputActionsTest, AQuickPressTapsOnlyWhileItStaysWithinTheDragDistance) {
    // The wobble gets at most 5 from the press at (100, 100), since 4 and 3 give 5, and still
    // taps. Out and back reaches 15, and returning does not make up for it. The last case is
    // released exactly 10 away and fails, so the limit itself is already too far.
    input.SetTapMaxDistance(10);
    struct Case {
        const char* what;
        std::vector<Vector2> moves;  // one per frame between press and release
        Vector2 release;
        bool tap;
    };
    for (auto& c : {Case{"still", {}, {100, 100}, true},
                    Case{"a wobble", {{104, 103}, {97, 102}}, {103, 96}, true},
                    Case{"a quick swipe", {{130, 100}, {190, 100}}, {250, 100}, false},
                    Case{"out and back", {{100, 115}}, {100, 100}, false},
                    Case{"released far away", {}, {100, 110}, false}}) {
        log.clear();
        input.PointerDown(1, {100, 100});
        Frames(1);
        for (auto m : c.moves) {
            input.PointerMove(1, m);
            Frames(1);
        }
        input.PointerUp(1, c.release);
        Frames(1);
        std::vector<std::string> expected = {"Hold performed", c.tap ? "Tap performed" : "Tap canceled",
                                             "Hold canceled"};
        EXPECT_EQ(log, expected) << c.what;
    }
}

TEST_F(InputActionsTest, PointerMoveReportsChangedPositionsOfTheFirstFingerOnly) {
    std::vector<Vector2> positions;
    auto c = asset->FindAction("PointerMove")->performed.Subscribe(
        [&](const InputCallbackContext& ctx) { positions.push_back(ctx.ReadVector2()); });
    input.PointerDown(1, {5, 5});
    input.PointerMove(1, {5, 5});
    input.PointerDown(2, {300, 300});  // a second finger does not steer
    input.PointerMove(2, {310, 300});
    input.PointerMove(1, {8, 9});
    input.PointerUp(1, {8, 9});
    input.PointerMove(1, {50, 50});  // a lifted finger has no hover
    Frames(1);
    // The move to the same place and the release at (8, 9) change nothing and add no entry. All
    // these events fall within one frame, yet both positions are reported and not only the last.
    EXPECT_EQ(positions, (std::vector<Vector2>{{5, 5}, {8, 9}}));
    EXPECT_EQ(input.pointer().position, Vector2(8, 9));
    EXPECT_FALSE(input.pointer().pressed);
}

TEST_F(InputActionsTest, DisablingOrResettingMidPressCancelsTheHold) {
    for (int reset = 0; reset < 2; ++reset) {
        log.clear();
        input.PointerDown(1, {10, 10});
        Frames(1);
        if (reset)
            input.ResetTouchscreen();
        else
            asset->Disable();
        // No frame has run since the call, so the cancels come from within it.
        EXPECT_EQ(log, (std::vector<std::string>{"Hold performed", "Tap canceled", "Hold canceled"}));

        // The release that follows belongs to the forgotten press and reports nothing.
        asset->Enable();
        log.clear();
        input.PointerUp(1, {10, 10});
        Frames(1);
        EXPECT_TRUE(log.empty()) << (reset ? "after reset" : "after disable");
    }
}

TEST_F(InputActionsTest, DisabledAssetReportsNothing) {
    asset->Disable();
    input.PointerDown(1, {10, 10});
    input.PointerMove(1, {40, 10});
    input.PointerUp(1, {40, 10});
    Frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(asset->enabled());
}

TEST(InputActionAssetTest, BrokenDocumentsLogAndReturnNothing) {
    World world;
    auto& input = world.Service<InputSystem>();
    LogCapture capture;
    EXPECT_EQ(InputActionAsset::FromJson("{ not json", input, "Settings/Broken"), nullptr);
    // Valid JSON, but without maps it is refused as well.
    EXPECT_EQ(InputActionAsset::FromJson("{\"name\": \"x\"}", input, "Settings/NoMaps"), nullptr);
    EXPECT_TRUE(capture.Contains("Settings/Broken"));
    EXPECT_TRUE(capture.Contains("Settings/NoMaps"));
    // Dropped so that the count below sees only the lines of the next two documents.
    capture.Clear();
    // A cut-off shipped map and one nested past the limit: one line each, saying why.
    EXPECT_EQ(InputActionAsset::FromJson(ShippedMap().substr(0, 100), input, "Settings/Input"), nullptr);
    // The brackets are never closed either, but the reason logged must be the depth and not the
    // early end.
    EXPECT_EQ(InputActionAsset::FromJson("{\"maps\": " + std::string(100000, '['), input, "Settings/Deep"), nullptr);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains("Settings/Input: not a readable action map document ([json.exception.parse_error"));
    EXPECT_TRUE(capture.Contains("Settings/Deep: not a readable action map document (nested deeper than"));
}

TEST(InputInteractionTest, ParsesNamesAndParameters) {
    // The comma inside the brackets separates parameters, not interactions, so the list has two
    // entries.
    auto list = InputInteraction::ParseList("Tap(duration=0.3,pressPoint=0.5),Press");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Tap");
    EXPECT_FLOAT_EQ(list[0].Parameter("duration", 0), 0.3f);
    EXPECT_EQ(list[1].name, "Press");
    // Press has no such parameter, so the fallback passed in comes back.
    EXPECT_FLOAT_EQ(list[1].Parameter("duration", 0.2f), 0.2f);
}

TEST(InputActionAssetTest, OutlivingItsWorldIsHarmless) {
    // Declared outside the block so that it is still there after the world and the input system
    // are gone.
    std::unique_ptr<InputActionAsset> asset;
    {
        World world;
        auto& input = world.Service<InputSystem>();
        asset = InputActionAsset::FromJson(ShippedMap(), input, "Settings/Input");
        ASSERT_TRUE(asset);
        asset->Enable();
        input.PointerDown(0, {1, 1});
        world.Step(0.02f);
        EXPECT_TRUE(asset->FindAction("Hold")->IsPressed());
    }
    int canceled = 0;
    auto c = asset->FindAction("Hold")->canceled.Subscribe([&](const InputCallbackContext&) { ++canceled; });
    asset->Disable();  // the press still ends, without its world
    EXPECT_EQ(canceled, 1);
    // Without a world there is nothing to listen to, so Enable leaves the asset disabled.
    asset->Enable();
    EXPECT_FALSE(asset->enabled());
}
