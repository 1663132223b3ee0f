/*
 * Checks how input is switched off and on, by signals that are counted and by commands that are
 * not, and how a joystick turns drags into steering. The first group installs the whole input
 * module in a container and looks at the provider, the joystick and the debug options resolved
 * from it. The second drives a joystick of its own from the fixture's provider. Pointer changes
 * are written to the world's input system and reach the provider when the world steps, so the
 * tests step before they look at a gesture.
 */
#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/debug/DebugOptions.h"
#include "game/input/InputCommands.h"
#include "game/input/InputDisableRegistry.h"
#include "game/input/InputInstaller.h"
#include "game/input/InputLogger.h"
#include "game/input/InputSignals.h"
#include "game/input/Joystick.h"

using namespace unittest;
using Events = std::vector<std::string>;

namespace {

// The input module installed into a container of its own, as the start sequence does.
class InputModuleTest : public ::testing::Test {
protected:
    InputModuleTest() {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        // The bus goes into the container before the module does, and the container starts once
        // both are in. The tests later fire their signals on this same bus.
        bus = &engine::di::InstallSignalBus(container);
        installer.Install(container);
        container.Start();
        // A pointer cast gives null instead of throwing when another implementation is bound; the
        // first test asserts on it.
        provider = dynamic_cast<game::InputProvider*>(&container.Resolve<game::IInputProvider>());
    }
    template <class C>
    void Run() {
        // The container builds the command, so it acts on the same provider the test watches. The
        // callback ignores the exception it is handed, and the callers check the result at once,
        // so a command has to finish its work before Run returns.
        auto command = container.Instantiate<C>();
        command->Run([](std::exception_ptr) {});
    }

    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    // Kept as a member because the debug options test asks it for the module initializer after the
    // set-up.
    game::InputInstaller installer;
    game::InputProvider* provider = nullptr;
};

}  // namespace

TEST_F(InputModuleTest, DisablesCountAndNeverGoBelowZero) {
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->enabled());
    bus->Fire(game::DisableInput{});
    bus->Fire(game::DisableInput{});
    bus->Fire(game::EnableInput{});
    // Two disables and one enable leave a count of 1, so input stays off until the next enable
    // brings it to 0.
    EXPECT_FALSE(provider->enabled());
    bus->Fire(game::EnableInput{});
    EXPECT_TRUE(provider->enabled());
    bus->Fire(game::EnableInput{});  // unmatched: stays at zero and enables again
    EXPECT_TRUE(provider->enabled());
    // Shows that the unmatched enable was not stored: from a count of -1 this disable would only
    // reach 0 and input would stay on.
    bus->Fire(game::DisableInput{});
    EXPECT_FALSE(provider->enabled());
}

TEST_F(InputModuleTest, DirectCommandsBypassTheCount) {
    bus->Fire(game::DisableInput{});
    bus->Fire(game::DisableInput{});
    // The command switches the provider on while the count stays at 2.
    Run<game::EnableInputCommand>();
    EXPECT_TRUE(provider->enabled());
    bus->Fire(game::EnableInput{});  // counts down to one; input is already on
    EXPECT_TRUE(provider->enabled());
    // Input goes off with the count still at 1, so the single enable signal below takes it to 0
    // and switches input on again.
    Run<game::DisableInputCommand>();
    EXPECT_FALSE(provider->enabled());
    bus->Fire(game::EnableInput{});
    EXPECT_TRUE(provider->enabled());
}

TEST_F(InputModuleTest, SettingsComeFromTheShippedAssetAndTheJoystickListens) {
    auto& settings = container.Resolve<game::CustomInputSettings>();
    EXPECT_GT(settings.dragThreshold, 0);
    EXPECT_GT(settings.maxSwipeTime, 0);
    auto& joystick = container.Resolve<game::Joystick>();
    joystick.Size = 100;
    auto& input = world.Service<engine::InputSystem>();
    input.PointerDown(0, {100, 100});
    world.Step(0.02f);
    // The shipped drag threshold decides whether this move of 100 starts a drag, so the test
    // depends on the asset's value.
    input.PointerMove(0, {200, 100});
    world.Step(0.02f);
    EXPECT_TRUE(joystick.isDragging());
    // Disabling input mid-drag ends the gesture, so the player never keeps walking under a window.
    bus->Fire(game::DisableInput{});
    // The world is not stepped after the signal: the provider has to end the drag while it is
    // being disabled.
    EXPECT_FALSE(joystick.isDragging());
}

TEST_F(InputModuleTest, ResetCommandReleasesAHeldTouch) {
    auto& joystick = container.Resolve<game::Joystick>();
    auto& input = world.Service<engine::InputSystem>();
    input.PointerDown(0, {100, 100});
    // This move is only 50 long, so a shipped drag threshold above 50 fails the assertion below
    // before the reset is even tried.
    input.PointerMove(0, {150, 100});
    world.Step(0.02f);
    ASSERT_TRUE(joystick.isDragging());
    // No PointerUp is sent and no step follows, so the command itself has to clear both the
    // joystick's gesture and the pointer's pressed state.
    Run<game::ResetInputDevicesCommand>();
    EXPECT_FALSE(joystick.isDragging());
    EXPECT_FALSE(input.pointer().pressed);
}

TEST_F(InputModuleTest, ItsDebugOptionsReachTheLoggerAndTheProvider) {
    // Toggles are kept in the preferences, so values left by an earlier run could start the logger
    // with other options on. The last line clears them again for the tests that follow.
    engine::Prefs::DeleteAll();
    game::BindDebugOptions(container);
    auto initializer = installer.GetModuleInitializer();
    // The initializer receives its dependencies before Prepare, and the option lists are read only
    // after both calls.
    initializer->InjectDependencies(container);
    initializer->Prepare();
    auto& toggles = container.Resolve<game::ToggleOptions>().Options;
    auto& invokables = container.Resolve<game::InvokableOptions>().Options;
    // An assertion and not an expectation, because the entries are indexed below.
    ASSERT_EQ(toggles.size(), 3u);
    EXPECT_EQ(toggles[0]->Name(), "Log Tap");
    ASSERT_EQ(invokables.size(), 1u);
    EXPECT_EQ(invokables[0]->Name(), "Input Control");
    world.Step(0.02f);  // the logger starts
    // Created after the logger's first step, so it holds only what the gestures below write.
    engine::LogCapture capture;
    toggles[0]->SetValue(true);  // "Log Tap"
    auto& input = world.Service<engine::InputSystem>();
    input.PointerDown(0, {3, 4});
    world.Step(0.02f);
    input.PointerUp(0, {3, 4});
    world.Step(0.02f);
    EXPECT_TRUE(capture.Contains("Input: Tap at position: (3.00, 4.00)"));
    // The tap also pressed the pointer, but each kind of event has its own toggle and the pointer
    // one is still off.
    EXPECT_FALSE(capture.Contains("Pointer down"));
    // The value is stored as text under a key that contains the option's name, so renaming the
    // option changes the key.
    EXPECT_EQ(engine::Prefs::GetString("local:Log Tap"), "True");

    toggles[1]->SetValue(true);  // "Log Pointer"
    // The pointer was last at (3, 4), so pressing at (5, 4) also moves it, and one frame logs both
    // a down and a move.
    input.PointerDown(0, {5, 4});
    world.Step(0.02f);
    EXPECT_TRUE(capture.Contains("Input: Pointer down at position: (5.00, 4.00)"));
    EXPECT_TRUE(capture.Contains("Input: Pointer move at position: (5.00, 4.00)"));

    // The debug buttons reach the provider directly.
    ASSERT_EQ(invokables[0]->InvocationsList.size(), 2u);
    // Of the two buttons, the one at index 1 switches input off; the order in the list matters
    // here.
    invokables[0]->InvocationsList[1].OnInvoked();
    EXPECT_FALSE(provider->enabled());
    engine::Prefs::DeleteAll();
}

namespace {

// The joystick driven by a real provider.
class JoystickTest : public InputFixture {
protected:
    // The base set-up initializes the provider before the joystick attaches to it. The start and
    // end marks join the provider's own entries in the fixture's event list, while steering values
    // are kept apart in outputs.
    void SetUp() override {
        InputFixture::SetUp();
        joystick.Size = 100;
        // The joystick's dead zone, separate from the provider's drag threshold, which is also 10
        // in the fixture.
        joystick.Threshold = 10;
        joystick.Initialize();
        c += joystick.OnStart.Subscribe([this] { events.push_back("start"); });
        c += joystick.OnEnd.Subscribe([this] { events.push_back("end"); });
        c += joystick.OnDrag.Subscribe([this](engine::Vector2 v) { outputs.push_back(v); });
    }
    // Built from a base class member, so the provider exists before the joystick and outlives it.
    game::Joystick joystick{provider};
    std::vector<engine::Vector2> outputs;
};

}  // namespace

TEST_F(JoystickTest, OutputIsOffsetOverSizeWithDeadZoneAndRim) {
    struct Case {
        float dx;
        engine::Vector2 out;
        float position;  // of the clamped finger, from the origin
    };
    // With a size of 100, an offset of 50 gives 0.5. An offset of 250 is clamped to the rim at 100
    // and gives 1. An offset of 5 is inside the dead zone and gives 0, though the position still
    // follows the finger. An offset of -30 gives -0.3, so the sign is kept.
    for (auto k : {Case{50, {0.5f, 0}, 50}, Case{250, {1, 0}, 100}, Case{5, {0, 0}, 5}, Case{-30, {-0.3f, 0}, -30}}) {
        outputs.clear();
        Down({200, 200});
        // Going 15 along y passes the provider's drag threshold, so that even a dx of 5 arrives as
        // a step of a running drag. Offsets count from the press at (200, 200), so the 15 leaves
        // nothing in the output's y.
        Move({200, 215});  // starts the gesture, no steering yet
        EXPECT_TRUE(outputs.empty());
        Move({200 + k.dx, 200});
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_NEAR(outputs[0].x, k.out.x, 1e-5f) << k.dx;
        EXPECT_NEAR(outputs[0].y, k.out.y, 1e-5f) << k.dx;
        EXPECT_NEAR(joystick.Position.x - joystick.StartPosition.x, k.position, 1e-4f) << k.dx;
        Up({200 + k.dx, 200});
    }
}

TEST_F(JoystickTest, GestureRaisesStartAndEndEvenInsideTheDeadZone) {
    Down({0, 0});
    Move({12, 0});
    Move({8, 0});
    Up({8, 0});
    // Whole strings are compared, so the provider's "drag start" and "drag end" entries in the
    // same list do not count.
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
    // The move to 12 only starts the gesture; the move back to 8 is inside the dead zone and still
    // raises one output, of zero.
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0], engine::Vector2(0, 0));
}

TEST_F(JoystickTest, ZeroSizeIsAContentErrorWithZeroOutput) {
    joystick.Size = 0;
    engine::LogCapture capture;
    Down({0, 0});
    Move({20, 0});
    Move({40, 0});
    Move({60, 0});
    // The first move starts the drag and the other two steer. Each gives zero instead of a
    // division by the zero size, and the error is logged once for the gesture, not once per step.
    ASSERT_EQ(outputs.size(), 2u);
    for (auto& o : outputs) EXPECT_EQ(o, engine::Vector2(0, 0));
    EXPECT_EQ(capture.CountContaining("Joystick: Size"), 1);
}
