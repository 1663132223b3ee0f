/*
 * Checks camera switching, blending, shaking and framing by running camera commands and firing
 * signals in a world stepped by hand at 0.02 s a frame. Most tests share a fixture that builds a
 * small camera scene in code; the last one loads the shipped camera prefab instead. A command or
 * signal reaches the camera service, which activates a virtual camera, and the brain then blends
 * the main camera towards it over the following frames. Time passes only through world steps, so
 * durations are checked as frame counts and the order of step and check matters.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/unit/cameras/CameraBindings.h"
#include "game/unit/cameras/CameraCommands.h"
#include "game/unit/cameras/EndCameraFraming.h"
#include "game/input/InputCommands.h"
#include "game/input/InputInstaller.h"
#include "game/input/InputProvider.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// The player and the parking zone can be set; the other targets are null. The parking zone also
// starts out null, which the missing-zone test relies on for its first show.
struct FakeTargets : ILevelCameraTargets {
    GameObject* player = nullptr;
    GameObject* parking = nullptr;
    GameObject* Player() const override { return player; }
    GameObject* ParkingLotBuyZone() const override { return parking; }
    GameObject* GolfBuyZone() const override { return nullptr; }
    GameObject* GarbageBuyZone() const override { return nullptr; }
    GameObject* GarbageDropZone() const override { return nullptr; }
    GameObject* LevelGoal() const override { return nullptr; }
    Transform* PlayerWallOrWindowSection() const override { return nullptr; }
};

// Carries no data: firing it starts the chain that the fixture binds, which takes its target from
// FakeTargets.
struct TutorialShow {};

// A game scene with a main camera and its brain, one rig camera per type with noise, the camera service,
// the shipped shake presets and the input module.
class GameCamerasTest : public ::testing::Test {
protected:
    GameCamerasTest() {
        // Comes before the shake presets are loaded further down, since their paths are relative
        // to this root.
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        bus = &di::InstallSignalBus(container);
        input.Install(container);
        container.Bind<ILevelCameraTargets>().FromInstance(targets);
        BindGameCameras(container);
        bus->DeclareSignal<StartTutorialCamera>();
        bus->DeclareSignal<TutorialShow>();
        // The second command waits for the first, so the return to the game camera begins after
        // the tutorial camera has blended in.
        BindSignalToCommand<StartTutorialCamera>(container).To<SwitchToTutorialCamera>().To<SwitchToGameCamera>();
        // Input goes off first and comes back last. A camera step that finds no target must still
        // let the chain go on, or the player would stay without input.
        BindSignalToCommand<TutorialShow>(container)
            .To<RegisterDisableInputCommand>()
            .To<SwitchToParkingBuyZoneCamera>()
            .To<SwitchToGameCamera>()
            .To<RegisterEnableInputCommand>();
        container.Start();

        auto* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->AddComponent<engine::Camera>();
        brain = main->AddComponent<CameraBrain>();
        // At 0.02 s a frame this blend takes 25 frames. The waits of 40 and 80 frames in the tests
        // are chosen to outlast one or two of them.
        brain->defaultBlend = {CameraBlendStyle::EaseInOut, 0.5f};

        targets.player = GameObject::Create("Player");
        auto* serviceObject = GameObject::Create("GameCameras");
        service = container.InstantiateComponent<GameCamerasService>(*serviceObject);
        float x = 0;
        // Just these five types exist here. The unknown-type test needs LevelGoal and Elevator to
        // stay out of the list. The cameras stand 20 units apart, so that a blend between them
        // really moves the main camera.
        for (auto type : {CameraType::Home, CameraType::Game, CameraType::End, CameraType::ParkingBuyZone,
                          CameraType::Tutorial}) {
            auto* go = GameObject::Create(EnumToString(type) + "Camera");
            go->transform().SetPosition({x, 10, -10});
            x += 20;
            auto* cam = go->AddComponent<VirtualCamera>();
            cam->type = type;
            cam->cm = go->AddComponent<RigCamera>();
            auto* noise = go->AddComponent<RigNoise>();
            // With both gains at zero, a gain above zero in a test can come only from a shake.
            noise->amplitudeGain = 0;
            noise->frequencyGain = 0;
            service->cameras.push_back(Ref<VirtualCamera>(cam));
            // The cameras start switched off; a switch turns on the one it wants.
            go->SetActive(false);
        }
        for (auto* path : {"Settings/Cameras/LightCameraShake", "Settings/Cameras/HeavyCameraShake"})
            service->shakes.push_back({path, Resources::Load<CameraShake>(path)});
        // The tests ask the concrete provider whether input is enabled. If another class were
        // bound to the interface, this would be null.
        provider = dynamic_cast<InputProvider*>(&container.Resolve<IInputProvider>());
        Frames(1);  // the service starts and registers itself
    }
    // Moves the game on by n times 0.02 s, so 40 frames are 0.8 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    template <class C>
    bool Run() {
        // The container creates the command so that its dependencies are filled in. The fixture
        // keeps it, because a blocking command is still at work after this function returns.
        commands.push_back(container.Instantiate<C>());
        // The flag is shared with the callback, which may set it many frames later, when this call
        // is long over.
        auto done = std::make_shared<bool>(false);
        // The exception is ignored, so a set flag means that the command ended, not that it
        // succeeded.
        commands.back()->Run([done](std::exception_ptr) { *done = true; });
        dones.push_back(done);
        // True when the command finished within the call. For a blocking command this is false,
        // and the test watches dones.back() while it steps the world.
        return *done;
    }
    VirtualCamera& Cam(CameraType t) { return service->GetCamera(t); }
    RigNoise& Noise(CameraType t) { return *Cam(t).gameObject().GetComponent<RigNoise>(); }

    // Declared before the container, which takes a pointer to it, so the world is built first and
    // destroyed last.
    World world;
    di::Container container{&world};
    di::SignalBus* bus = nullptr;
    InputInstaller input;
    FakeTargets targets;
    CameraBrain* brain = nullptr;
    GameCamerasService* service = nullptr;
    InputProvider* provider = nullptr;
    std::vector<std::unique_ptr<ICommand>> commands;
    // One flag for each Run, in the same order as commands; the last one belongs to the latest
    // command.
    std::vector<std::shared_ptr<bool>> dones;
};

}  // namespace

TEST_F(GameCamerasTest, BlockingSwitchHoldsTheChainUntilTheBlendEnds) {
    EXPECT_TRUE(Run<SwitchToHomeCamera>());  // does not block
    Frames(3);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveCamera(), Cam(CameraType::Home).Camera());

    // False means that the command is still waiting. The checks that follow run before any frame
    // is stepped, so the switch itself has to happen inside the call.
    EXPECT_FALSE(Run<SwitchToGameCamera>());
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Game);
    EXPECT_TRUE(Cam(CameraType::Game).IsActive());
    EXPECT_FALSE(Cam(CameraType::Home).IsActive());
    EXPECT_EQ(Cam(CameraType::Game).Camera()->follow.Get(), targets.player);
    EXPECT_EQ(Cam(CameraType::Home).Camera()->follow.Get(), nullptr);  // the old camera lets go

    int frames = 0, blendEnded = 0;
    // The limit of 100 turns a command that never finishes into a failed check instead of an
    // endless loop.
    while (!*dones.back() && frames < 100) {
        Frames(1);
        ++frames;
        // Keeps the first frame without a blend. Zero can stand for "not yet" because frames is
        // already at least 1 here.
        if (!brain->IsBlending() && !blendEnded) blendEnded = frames;
    }
    // The brain ends the blend late in a frame; the chain goes on in the next one.
    EXPECT_EQ(frames, blendEnded + 1);
    EXPECT_TRUE(*dones.back());
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(frames, 26, 1);  // a 0.5 s blend of 0.02 s frames
    // Steering reads the main camera: it sits exactly on the game camera now.
    EXPECT_EQ(brain->transform().position(), Cam(CameraType::Game).Camera()->transform().position());
}

TEST_F(GameCamerasTest, SwitchingToTheCurrentTypeContinuesAfterTwoFrames) {
    Run<SwitchToGameCamera>();
    Frames(40);
    ASSERT_TRUE(*dones.back());
    // No blend is needed here, yet the command still does not finish within the call: it is
    // pending after one frame and done after the second.
    EXPECT_FALSE(Run<SwitchToGameCamera>());
    Frames(1);
    EXPECT_FALSE(*dones.back());
    Frames(1);
    EXPECT_TRUE(*dones.back());
    EXPECT_EQ(Cam(CameraType::Game).Camera()->lookAt.Get(), targets.player);
}

TEST_F(GameCamerasTest, TutorialCameraShowsTheSignalTargetOrSkipsTheShow) {
    Run<SwitchToGameCamera>();
    Frames(40);
    bus->Fire(StartTutorialCamera{});  // no target: the chain ends at once, the camera stays
    Frames(2);
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Game);

    auto* spot = GameObject::Create("Spot");
    bus->Fire(StartTutorialCamera{Ref<GameObject>(spot)});
    // No frame has passed since the signal, so the first command of the chain runs inside Fire.
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Tutorial);
    EXPECT_EQ(Cam(CameraType::Tutorial).Camera()->lookAt.Get(), spot);
    Frames(40);  // the tutorial blend, then the chain's switch back to the game camera
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Game);
}

TEST_F(GameCamerasTest, ShowOfAMissingZoneStillGivesInputBack) {
    Run<SwitchToGameCamera>();
    Frames(40);
    // Set up before the signal fires, so that the message about the missing zone is caught.
    LogCapture capture;
    bus->Fire(TutorialShow{});
    Frames(40);
    EXPECT_TRUE(provider->enabled());
    EXPECT_TRUE(capture.Contains("ParkingBuyZone camera"));

    // With the zone present the show runs and input comes back once the game camera has blended back.
    targets.parking = GameObject::Create("ParkingZone");
    bus->Fire(TutorialShow{});
    // Input is off as soon as Fire returns, before the first frame of the show.
    EXPECT_FALSE(provider->enabled());
    EXPECT_EQ(service->CurrentCameraType(), CameraType::ParkingBuyZone);
    // Two blends of about 26 frames each, there and back, need some 52 frames; 80 leaves room.
    Frames(80);
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Game);
    EXPECT_TRUE(provider->enabled());
}

TEST_F(GameCamerasTest, DefaultShakePeaksAndEndsOnItsTimeline) {
    Run<SwitchToHomeCamera>();
    Frames(2);
    auto& home = Cam(CameraType::Home);
    auto& noise = Noise(CameraType::Home);
    Run<LightCameraShake>();
    EXPECT_TRUE(home.IsShaking());
    EXPECT_FALSE(Cam(CameraType::Game).IsShaking());  // switched off: never shaken

    float peak = 0;
    int peakFrame = 0;
    bool secondRequestSkipped = false;
    for (int frame = 1; frame <= 45; ++frame) {
        Frames(1);
        // A strict comparison keeps the first frame that reaches the highest gain.
        if (noise.amplitudeGain > peak) {
            peak = noise.amplitudeGain;
            peakFrame = frame;
        }
        // Frame 16 is 0.32 s, the first whole frame after the 0.3 s transition.
        if (frame == 16) {
            EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.0f) << "the noise is down by 0.3 s";
        }
        if (frame == 25) {  // 0.5 s later: still marked shaking, so the request is skipped
            Run<LightCameraShake>();
            // Read right after the request with no frame between; the ten frames after the loop
            // catch a shake that would start late.
            secondRequestSkipped = noise.amplitudeGain == 0.0f && frame == 25;
        }
        // Frame 38 is 0.76 s and frame 42 is 0.84 s, so the shaking mark goes out between them,
        // long after the noise itself is down.
        if (frame == 38) {
            EXPECT_TRUE(home.IsShaking());
        }
        if (frame == 42) {
            EXPECT_FALSE(home.IsShaking());
        }
    }
    EXPECT_TRUE(secondRequestSkipped);
    EXPECT_FLOAT_EQ(peak, 1.0f);  // the light preset's amplitude gain
    // Half of 0.3 s is 0.15 s, or 7.5 frames, hence 8 with one frame of tolerance.
    EXPECT_NEAR(peakFrame, 8, 1);  // half the 0.3 s transition
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.0f);  // the skipped request started nothing
    }
}

TEST_F(GameCamerasTest, CameraSwitchedOffMidShakeStopsShaking) {
    Run<SwitchToHomeCamera>();
    Frames(2);
    Run<LightCameraShake>();
    // 0.1 s into the shake the gain is still rising towards its peak at about 0.15 s, so there is
    // something to cut off.
    Frames(5);
    ASSERT_GT(Noise(CameraType::Home).amplitudeGain, 0.0f);
    Run<SwitchToEndCamera>();
    // Checked without stepping a frame: switching the camera off has to clear the mark and both
    // gains by itself.
    EXPECT_FALSE(Cam(CameraType::Home).IsShaking());
    EXPECT_EQ(Noise(CameraType::Home).amplitudeGain, 0.0f);
    EXPECT_EQ(Noise(CameraType::Home).frequencyGain, 0.0f);
    Frames(20);
    EXPECT_EQ(Noise(CameraType::Home).amplitudeGain, 0.0f);  // no tween left to raise it again

    // Back on, it shakes again at once.
    Run<SwitchToHomeCamera>();
    Run<LightCameraShake>();
    EXPECT_TRUE(Cam(CameraType::Home).IsShaking());
}

// A level whose building stands on the other side of its completion zone frames the end camera its own
// way while it lasts; the next level, without a framing of its own, gets the shipped one back.
TEST_F(GameCamerasTest, ALevelsEndCameraFramingLastsAsLongAsTheLevel) {
    RigCamera& rig = *Cam(CameraType::End).Camera();
    // Stands in for the scene's own framing. It is set before the level's framing starts, because
    // these values must come back at the end.
    rig.followOffset = {4, 14, 22};
    rig.fieldOfView = 66;
    targets.player->transform().SetPosition({5, 0, 5});
    auto* level = GameObject::Create("Level");
    auto* framing = level->AddComponent<EndCameraFraming>();
    framing->followOffset = {-8, 16, -26};
    framing->lookAtOffset = {0, -12, 0};
    framing->fieldOfView = 70;
    // The framing is applied to the rig during this frame, before the end camera is switched on.
    Frames(1);
    EXPECT_EQ(rig.followOffset, Vector3(-8, 16, -26));

    Run<SwitchToEndCamera>();
    Frames(60);
    Vector3 pose = brain->transform().position();
    // The player at (5, 0, 5) plus the follow offset (-8, 16, -26) gives (-3, 16, -21).
    EXPECT_NEAR(glm::distance(pose, Vector3(-3, 16, -21)), 0, 0.01f);
    // It aims below the builder, so the building behind it rises into the picture.
    Vector3 aim = glm::normalize(Vector3(5, -12, 5) - pose);
    // The aim point is the player plus (0, -12, 0), which is (5, -12, 5). A dot product of 1
    // between unit vectors means that they point the same way.
    EXPECT_NEAR(glm::dot(brain->transform().forward(), aim), 1, 1e-3f);
    EXPECT_NEAR(brain->state().fieldOfView, 70, 1e-3f);

    // No frame follows before the checks, so the old values have to be back by the time the level
    // is destroyed.
    DestroyImmediate(level);
    EXPECT_EQ(rig.followOffset, Vector3(4, 14, 22));
    EXPECT_EQ(rig.lookAtOffset, Vector3(0, 0, 0));
    EXPECT_EQ(rig.fieldOfView, 66);
}

TEST_F(GameCamerasTest, UnknownCameraTypeIsAProgrammingError) {
    EXPECT_THROW(service->GetCamera(CameraType::LevelGoal), std::logic_error);
    // A switch to a type the scene lacks turns every camera off and keeps the old current camera.
    Run<SwitchToGameCamera>();
    service->SwitchCameraTo(CameraType::Elevator);
    // The type and the camera disagree from here on: the type is the one asked for, while
    // CurrentCamera still points at the game camera, now inactive.
    EXPECT_EQ(service->CurrentCameraType(), CameraType::Elevator);
    EXPECT_EQ(service->CurrentCamera(), &Cam(CameraType::Game));
    EXPECT_FALSE(Cam(CameraType::Game).IsActive());
}

TEST(BuildingCameraTest, SwitchesOnlyBeyondTheTriggerAngle) {
    struct Case {
        float degrees;
        bool expected;
    };
    // 70 and 70.5 pin the limit: the angle itself does not count as too edge-on, anything above it
    // does.
    for (auto k : {Case{70, false}, Case{70.5f, true}, Case{10, false}, Case{180, true}}) {
        float r = glm::radians(k.degrees);
        // The forward axis turned by the given degrees in the ground plane, so its angle to {0, 0,
        // 1} is the case's own number.
        Vector3 section{std::sin(r), 0, std::cos(r)};
        EXPECT_EQ(SwitchToBuildingCamera::SeenTooEdgeOn({0, 0, 1}, section, 70), k.expected) << k.degrees;
    }
    // A zero direction has no angle to compare; the answer is then not to switch.
    EXPECT_FALSE(SwitchToBuildingCamera::SeenTooEdgeOn({0, 0, 0}, {1, 0, 0}, 70));
}

TEST(GameCamerasTemplateTest, ShippedRigHasEveryCameraAndBlendsHomeToGame) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    World world;
    di::Container container{&world};
    di::InstallSignalBus(container);
    BindGameCameras(container);
    container.Start();
    // Starts before the prefab is created, so that errors logged while it loads are counted too.
    LogCapture capture;
    ASSERT_NE(container.InstantiatePrefab("Templates/GameCameras"), nullptr);
    // The service registers with its provider during this first step; asking for it sooner would
    // be too early.
    world.Step(0.02f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    auto* service = container.Resolve<IProvider<GameCamerasService>>().Instance();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->Brain(), nullptr);
    EXPECT_EQ(service->cameras.size(), 11u);
    // Walks the enum by number, from Home through Tutorial. A type added between them needs a
    // camera in the prefab, or GetCamera throws here.
    for (int t = static_cast<int>(CameraType::Home); t <= static_cast<int>(CameraType::Tutorial); ++t)
        EXPECT_NO_THROW(service->GetCamera(static_cast<CameraType>(t)));
    ASSERT_EQ(service->shakes.size(), 2u);
    EXPECT_TRUE(service->shakes[0]->Noise && service->shakes[0]->Noise->ShakeNoise.profile);

    service->SwitchCameraTo(CameraType::Home);
    world.Step(0.02f);
    service->SwitchCameraTo(CameraType::Game);
    int frames = 0;
    // Steps before it asks, so the brain has had a frame to notice the switch and begin the blend.
    do {
        world.Step(0.02f);
        ++frames;
    } while (service->Brain()->IsBlending() && frames < 200);
    // 1.5 s divided by 0.02 s is 75 frames.
    EXPECT_NEAR(frames, 75, 1);  // the 1.5 s blend from home to game
    EXPECT_EQ(service->Brain()->ActiveCamera(), service->GetCamera(CameraType::Game).Camera());
}
