#include "app/Autoplay.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/foundation/levels/LevelCompletingZone.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"

namespace storeyline {

namespace {

constexpr int kPointer = 0;
// Far enough from the press to pass any drag threshold and fill the joystick.
constexpr float kStickReach = 150;
// Frames to wait after a tap before the next gesture, so windows have opened or closed.
constexpr long kSettleFrames = 5;
// Frames the completed window is shown before it is tapped on, and before it is sent on directly when
// the tap found no button.
constexpr long kCompletedWindowFrames = 60;
constexpr long kCompletedWindowGiveUpFrames = 120;

template <class W>
W* OpenWindow(engine::World& world) {
    for (auto* w : world.FindObjectsOfType<W>())
        if (!w->IsClosing()) return w;
    return nullptr;
}

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    float length = glm::length(v);
    return length > 1e-5f ? v / length : engine::Vector3(0, 0, 0);
}

}  // namespace

Autoplay::Autoplay(engine::World& world) : world_(world) {}

void Autoplay::Start() {
    hook_ = world_.OnPhase(engine::Phase::Input, -100, [this] { Frame(); });
    engine::Log::Info("Autoplay: on");
}

void Autoplay::Stop() {
    Release();
    hook_.Disconnect();
}

engine::Vector2 Autoplay::ScreenCentre() const {
    return world_.Service<engine::CanvasSystem>().screenSize() * 0.5f;
}

void Autoplay::Down(engine::Vector2 at) {
    if (!world_.Service<engine::CanvasSystem>().PointerDown(kPointer, at))
        world_.Service<engine::InputSystem>().PointerDown(kPointer, at);
}

void Autoplay::Move(engine::Vector2 at) {
    if (!world_.Service<engine::CanvasSystem>().PointerMove(kPointer, at))
        world_.Service<engine::InputSystem>().PointerMove(kPointer, at);
}

void Autoplay::Up(engine::Vector2 at) {
    if (!world_.Service<engine::CanvasSystem>().PointerUp(kPointer, at))
        world_.Service<engine::InputSystem>().PointerUp(kPointer, at);
}

void Autoplay::Tap(engine::Vector2 at) {
    Down(at);
    Up(at);
    waitUntilFrame_ = world_.frameCount() + kSettleFrames;
}

void Autoplay::Release() {
    if (!holding_) return;
    Up(pointer_);
    holding_ = false;
}

void Autoplay::Frame() {
    if (world_.frameCount() < waitUntilFrame_) return;

    if (OpenWindow<game::HomeWindow>(world_)) {
        Release();
        Tap(ScreenCentre());
        return;
    }
    if (auto* completed = OpenWindow<game::LevelCompletedWindow>(world_)) {
        Release();
        if (completedSeenAt_ < 0) {
            completedSeenAt_ = world_.frameCount();
            completedTapped_ = false;
            ++levelsCompleted_;
            engine::Log::Info("Autoplay: level completed");
        }
        long shown = world_.frameCount() - completedSeenAt_;
        if (!completedTapped_ && shown >= kCompletedWindowFrames) {
            // The window's button covers the screen.
            completedTapped_ = true;
            Tap(ScreenCentre());
        } else if (shown >= kCompletedWindowGiveUpFrames) {
            engine::Log::Warning("Autoplay: the level-completed window took no tap; sending it on");
            completed->StartNext();
        }
        return;
    }
    completedSeenAt_ = -1;

    auto* player = world_.FindObjectOfType<game::Player>();
    auto* zone = world_.FindObjectOfType<game::LevelCompletingZone>();
    auto* movement = player ? player->gameObject().GetComponent<game::UnitMovement>() : nullptr;
    auto* camera = engine::Camera::main();
    if (!player || !zone || !movement || !camera || zone->playerEntered() || !movement->Enabled()) {
        Release();
        return;
    }

    // The stick direction that the player's control turns into the way to the zone: its x runs along
    // the camera's right, its y along the camera's up, both laid flat.
    engine::Vector3 toZone = Flat(zone->transform().position() - player->transform().position());
    engine::Vector3 right = Flat(camera->transform().right());
    engine::Vector3 up = Flat(camera->transform().up());
    engine::Vector2 stick{glm::dot(toZone, right), glm::dot(toZone, up)};
    float length = glm::length(stick);
    if (length < 1e-5f) return;
    stick /= length;

    if (!holding_) {
        holdStart_ = ScreenCentre();
        pointer_ = holdStart_;
        Down(holdStart_);
        holding_ = true;
        return;
    }
    // Every frame moves the finger a little, so the drag keeps reporting the current direction.
    engine::Vector2 wobble = engine::Vector2(-stick.y, stick.x) * ((world_.frameCount() % 2) ? 1.0f : -1.0f);
    pointer_ = holdStart_ + stick * kStickReach + wobble;
    Move(pointer_);
}

}  // namespace storeyline
