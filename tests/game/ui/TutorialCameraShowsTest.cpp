/*
 * Fires tutorial signals on a bus and steps a small world through the camera show each one starts:
 * switch to the show's camera, hold, return to Game, then announce the end. The fixture wires the
 * real installers, a main camera with its brain and a rig for each type used, and settles on Game
 * before a test begins. The end handler stores time, input state and camera at the very moment of
 * the announcement, so tests judge that moment and not the frame after it.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/screens/tutorial/TutorialFlowInstaller.h"
#include "game/screens/tutorial/TutorialFlowSettings.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"
#include "game/unit/cameras/CameraBindings.h"
#include "game/unit/cameras/CameraCommands.h"
#include "game/input/InputInstaller.h"
#include "game/input/InputProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

using namespace engine;
using namespace game;

namespace {

// Gives each camera target an object of its own. The step show also borrows the goal from here, so
// its signal has something to point at.
struct Spots : ILevelCameraTargets {
    GameObject* player = GameObject::Create("Player");
    GameObject* parking = GameObject::Create("ParkingBuyZone");
    GameObject* golf = GameObject::Create("GolfBuyZone");
    GameObject* garbage = GameObject::Create("GarbageBuyZone");
    GameObject* drop = GameObject::Create("GarbageDropZone");
    GameObject* goal = GameObject::Create("LevelGoal");
    GameObject* Player() const override { return player; }
    GameObject* ParkingLotBuyZone() const override { return parking; }
    GameObject* GolfBuyZone() const override { return golf; }
    GameObject* GarbageBuyZone() const override { return garbage; }
    GameObject* GarbageDropZone() const override { return drop; }
    GameObject* LevelGoal() const override { return goal; }
    Transform* PlayerWallOrWindowSection() const override { return nullptr; }
};

// Feeds both the brain's default blend and the timing checks. At 0.02 s a frame one blend lasts 25
// frames.
constexpr float kBlend = 0.5f;
constexpr float kDt = 0.02f;

// The tutorial module on the game cameras and the input module, with hold times of its own: the goal
// show holds 3 s, the golf show has two entries (the first counts), a step's own show 1 s, the rest the
// 1.5 s default.
class TutorialCameraShows : public ::testing::Test {
protected:
    // Order matters: the bus and all bindings go in before Start, and the delays are filled in
    // before the settings are bound, so it makes no difference whether the container keeps a copy.
    TutorialCameraShows() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        bus = &di::InstallSignalBus(container);
        container.BindInterfacesAndSelfTo<CoroutineProvider, ICoroutineProvider>()
            .FromNewComponentOnNewGameObject()
            .AsSingle();
        input.Install(container);
        container.Bind<ILevelCameraTargets>().FromInstance(spots);
        BindGameCameras(container);
        settings.DefaultCameraShowDelay = 1.5f;
        settings.cameraShowDelays = {{TutorialFlowSignalType::LevelGoal, 3},
                                     {TutorialFlowSignalType::UnlockGolfZone, 0.5f},
                                     {TutorialFlowSignalType::UnlockGolfZone, 2},
                                     {TutorialFlowSignalType::TutorialCamera, 1}};
        container.BindInstance(settings);
        TutorialFlowInstaller().Install(container);
        container.Start();

        auto* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<engine::Camera>();
        brain = main->AddComponent<CameraBrain>();
        brain->defaultBlend = {CameraBlendStyle::EaseInOut, kBlend};
        service = container.InstantiateComponent<GameCamerasService>(*GameObject::Create("GameCameras"));
        // Rigs stand 20 apart, Game at x = 20 up to Tutorial at x = 140, so no two views coincide.
        // All start inactive.
        float x = 0;
        for (auto type : {CameraType::Game, CameraType::ParkingBuyZone, CameraType::GolfBuyZone,
                          CameraType::GarbageBuyZone, CameraType::GarbageDropZone, CameraType::LevelGoal,
                          CameraType::Tutorial}) {
            auto* go = GameObject::Create(EnumToString(type) + "Camera");
            go->transform().SetPosition({x += 20, 10, -10});
            auto* cam = go->AddComponent<VirtualCamera>();
            cam->type = type;
            cam->cm = go->AddComponent<RigCamera>();
            service->cameras.push_back(Ref<VirtualCamera>(cam));
            go->SetActive(false);
        }
        // The tests read enabled() from the concrete provider. The cast gives null if another type
        // is bound, and neither the end handler nor the tests check for that.
        provider = dynamic_cast<InputProvider*>(&container.Resolve<IInputProvider>());
        finished_ = bus->Subscribe<TutorialCameraFinished>([this] {
            finishedAt = world.timeAsDouble();
            inputAtFinish = provider->enabled();
            cameraAtFinish = service->CurrentCameraType();
        });
        // After one frame the service switches to Game; the next 40 frames are 0.8 s, longer than
        // the 0.5 s blend, so a test starts with no blend running.
        Frames(1);
        service->SwitchCameraTo(CameraType::Game);
        Frames(40);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    // Declared before the container, which takes its address: members are destroyed in reverse
    // order, so the world outlives the container.
    World world;
    di::Container container{&world};
    di::SignalBus* bus = nullptr;
    InputInstaller input;
    Spots spots;
    TutorialFlowSettings settings;
    CameraBrain* brain = nullptr;
    GameCamerasService* service = nullptr;
    InputProvider* provider = nullptr;
    std::optional<double> finishedAt;
    bool inputAtFinish = false;
    CameraType cameraAtFinish = CameraType::None;

private:
    Connection finished_;
};

struct Show {
    const char* what;
    std::function<void(di::SignalBus&, const Spots&)> fire;
    CameraType camera;
    float hold;
    bool locksInput;
};

TEST_F(TutorialCameraShows, EachShowHoldsItsTimeAndEndsBackOnTheBuilder) {
    // Holds follow from the fixture's settings: parking and both garbage shows have no entry and
    // get 1.5 s, golf takes 0.5 from the first of its two entries, the step target takes 1.
    const Show shows[] = {
        {"parking", [](di::SignalBus& b, const Spots&) { b.Fire<UnlockParkingZoneTutorialStarted>(); },
         CameraType::ParkingBuyZone, 1.5f, true},
        {"golf", [](di::SignalBus& b, const Spots&) { b.Fire<UnlockGolfZoneTutorialStarted>(); },
         CameraType::GolfBuyZone, 0.5f, true},
        {"garbage zone", [](di::SignalBus& b, const Spots&) { b.Fire<UnlockGarbageZoneTutorialStarted>(); },
         CameraType::GarbageBuyZone, 1.5f, true},
        {"garbage drop", [](di::SignalBus& b, const Spots&) { b.Fire<BringGarbageTutorialStarted>(); },
         CameraType::GarbageDropZone, 1.5f, true},
        {"level goal", [](di::SignalBus& b, const Spots&) { b.Fire<ReachLevelGoalTutorialStarted>(); },
         CameraType::LevelGoal, 3, true},
        {"step target", [](di::SignalBus& b, const Spots& s) { b.Fire(StartTutorialCamera{Ref<GameObject>(s.goal)}); },
         CameraType::Tutorial, 1, false},
    };
    for (const auto& show : shows) {
        SCOPED_TRACE(show.what);
        // The rows share one fixture, so the end of the previous show must be forgotten or the
        // loop below would stop before its first frame.
        finishedAt.reset();
        const double firedAt = world.timeAsDouble();
        show.fire(*bus, spots);
        EXPECT_EQ(service->CurrentCameraType(), show.camera);
        std::optional<double> heldFrom, backAt;
        bool inputSeenOn = false;
        // The cap is 8 s. The longest row, the level goal, needs about 3 s of hold plus two blends
        // of 0.5 s, so only a show that never ends reaches it.
        for (int frame = 0; frame < 400 && !finishedAt; ++frame) {
            // Sampled before the step: input is already back on in the frame that announces the
            // end, and reading it afterwards would make a locking show look unlocked.
            if (provider->enabled()) inputSeenOn = true;
            Frames(1);
            if (!heldFrom && !brain->IsBlending()) heldFrom = world.timeAsDouble();
            if (!backAt && service->CurrentCameraType() == CameraType::Game) backAt = world.timeAsDouble();
        }
        ASSERT_TRUE(finishedAt) << "the show never announced its end";
        ASSERT_TRUE(heldFrom && backAt);
        EXPECT_NEAR(*backAt - *heldFrom, show.hold, 3 * kDt);
        // For golf this is 0.5 + 2 * 0.5 - 0.12 = 1.38 s. An end announced when the hold is over,
        // at about 1 s, would fail.
        EXPECT_GT(*finishedAt - firedAt, show.hold + 2 * kBlend - 6 * kDt) << "it ends after the blend back";
        EXPECT_EQ(cameraAtFinish, CameraType::Game);
        EXPECT_TRUE(inputAtFinish) << "input is back when the end is announced";
        EXPECT_EQ(inputSeenOn, !show.locksInput) << "input stays off for the whole of a zone show";
        Frames(5);
    }
}

// The wait is 4 s, twice the 2 s that a step show with its 1 s hold and two blends would take.
TEST_F(TutorialCameraShows, AStepShowWithoutATargetShowsNothingAndNeverEnds) {
    bus->Fire(StartTutorialCamera{});
    Frames(200);
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Game);
    EXPECT_FALSE(finishedAt);
    EXPECT_TRUE(provider->enabled());
}

TEST_F(TutorialCameraShows, AShowOverlappingAnotherGivesInputBackOnce) {
    // A golf step with a camera target shown sooner than its zone show ends: the two run side by side.
    bus->Fire<UnlockGolfZoneTutorialStarted>();
    // Only 0.1 s passes, so the second show begins while the golf camera is still blending in. The
    // step show does not lock input itself, so the lock seen next is the golf show's.
    Frames(5);
    bus->Fire(StartTutorialCamera{Ref<GameObject>(spots.goal)});
    EXPECT_FALSE(provider->enabled());
    Frames(400);
    EXPECT_TRUE(provider->enabled());
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Game);
    // One disable and one enable: a later lock is not undone by a spare enable.
    bus->Fire<UnlockParkingZoneTutorialStarted>();
    EXPECT_FALSE(provider->enabled());
    Frames(400);
    EXPECT_TRUE(provider->enabled());
}

// A negative or NaN entry yields the default of 2, while 0 is a valid hold. The default is checked
// as well: at 1e9 it is refused, and a type without an entry gets the fallback constant.
TEST(TutorialFlowSettingsTest, BrokenHoldsGiveWayToTheDefault) {
    TutorialFlowSettings s;
    s.DefaultCameraShowDelay = 2;
    s.cameraShowDelays = {{TutorialFlowSignalType::BringGarbage, -1},
                          {TutorialFlowSignalType::LevelGoal, std::numeric_limits<float>::quiet_NaN()},
                          {TutorialFlowSignalType::UnlockParkingZone, 0}};
    EXPECT_EQ(s.DelayFor(TutorialFlowSignalType::BringGarbage), 2);
    EXPECT_EQ(s.DelayFor(TutorialFlowSignalType::LevelGoal), 2);
    EXPECT_EQ(s.DelayFor(TutorialFlowSignalType::UnlockParkingZone), 0) << "no hold is a hold";
    s.DefaultCameraShowDelay = 1e9f;
    EXPECT_EQ(s.DelayFor(TutorialFlowSignalType::UnlockGolfZone), TutorialFlowSettings::kFallbackDelay);
}

}  // namespace
