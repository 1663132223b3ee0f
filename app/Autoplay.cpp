#include "app/Autoplay.h"

#include "app/autoplay/ConsentStep.h"
#include "app/autoplay/ElevatorErrand.h"
#include "app/autoplay/Errands.h"
#include "app/autoplay/VehicleErrand.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/activities/vehicles/Vehicle.h"
#include "game/ads/FakeAdsWindow.h"
#include "game/construction/design/DesignVariant.h"
#include "game/screens/gamewindows/DesignSelectionWindow.h"
#include "game/screens/gamewindows/FloorDesignWindow.h"
#include "game/input/JoystickView.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/screens/gamewindows/MoneyCaseWindow.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/screens/gamewindows/PermanentBoostersWindow.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"


namespace storeyline {

namespace {

constexpr int kPointer = 0;
// Far enough from the press to pass any drag threshold and fill the joystick.
constexpr float kStickReach = 150;
// Frames to wait after a tap before the next gesture, so windows have opened or closed.
constexpr long kSettleFrames = 5;
// Frames the completed window is shown before it is tapped on, and between taps while it stays open.
constexpr long kCompletedWindowFrames = 60;
// Simulated seconds of taps the completed window may ignore before the autoplay says it is stuck.
constexpr double kCompletedWindowStuckSeconds = 30;
// How often the way to the target is worked out again; targets and the ground change slowly.
constexpr long kPathFrames = 15;
// A path corner this close counts as reached, and the next one is walked to.
constexpr float kCornerReached = 0.35f;
// Frames a held finger may go without the joystick under it before it is lifted and put down again.
constexpr long kStickGoneFrames = 3;
// Simulated seconds one errand may point at one place (or no errand at anything) before the
// autoplay says it is stuck. Every step of a level is far shorter.
constexpr double kStuckSeconds = 120;
// Levels (the tutorials) played before the autoplay looks at a shop offer of its own accord.
constexpr int kLevelsBeforeOffers = 2;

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

Autoplay::Autoplay(engine::World& world) : world_(world), errands_(MakeErrands()) {
    shopTourVisit_.SetWatch([this](bool watch) { watchAdvert_ = watch; });
}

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

bool Autoplay::Down(engine::Vector2 at) {
    if (world_.Service<engine::CanvasSystem>().PointerDown(kPointer, at)) return true;
    world_.Service<engine::InputSystem>().PointerDown(kPointer, at);
    return false;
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

std::optional<engine::Vector2> Autoplay::CentreOf(engine::GameObject& element) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    engine::Rect r = rect->screenRect();
    return engine::Vector2(r.x + r.width / 2, r.y + r.height / 2);
}

void Autoplay::ChooseBooster(game::PermanentBoostersWindow& window) {
    // As a player would: the first offer, then the button that takes it.
    std::optional<engine::Vector2> at;
    if (!window.SelectedBoosterValue()) {
        for (auto& view : window.BoosterViews())
            if (view && !at) at = CentreOf(view->gameObject());
    } else if (window.selectButton) {
        at = CentreOf(window.selectButton->gameObject());
    }
    if (at) Tap(*at);
}

template <class W>
bool Autoplay::RefuseOffer() {
    auto* offer = OpenWindow<W>(world_);
    if (!offer) return false;
    Release();
    if (!offer->IsOpening() && !offer->WatchingAd() && offer->refuseButton)
        if (auto at = CentreOf(offer->refuseButton->gameObject())) {
            engine::Log::Info("Autoplay: turn down the {} offer", offer->gameObject().name());
            Tap(*at);
        }
    return true;
}

void Autoplay::ChooseFloorDesign(game::FloorDesignWindow& window) {
    // A free design, as a player who skips adverts would; the premium ones need an advert watched.
    for (auto& view : window.DesignViews()) {
        if (!view || !view->Design || view->Design->Premium) continue;
        if (auto at = CentreOf(view->gameObject())) {
            engine::Log::Info("Autoplay: take floor design {}", view->Design->Index + 1);
            Tap(*at);
        }
        return;
    }
    if (!onlyPremiumReported_) {
        onlyPremiumReported_ = true;
        engine::Log::Error("Autoplay: the floor design window offers no free design");
    }
}

void Autoplay::Release() {
    if (!holding_) return;
    Up(pointer_);
    holding_ = false;
}

void Autoplay::Frame() {
    if (world_.frameCount() < waitUntilFrame_) return;
    // Time spent in windows and between levels is not time stuck on a level.
    bool wasWatching = watching_;
    watching_ = false;

    if (auto* advert = world_.FindObjectOfType<game::FakeAdsWindow>()) {
        // The placeholder advert covers everything; skip it as a player would, unless it is the video
        // a visit asked for.
        Release();
        auto* close = advert->transform().Find(watchAdvert_ ? "Watch" : "Cancel");
        if (watchAdvert_) engine::Log::Info("Autoplay: watch the video to its end");
        watchAdvert_ = false;
        if (auto at = close ? CentreOf(close->gameObject()) : std::nullopt) Tap(*at);
        return;
    }
    if (holdingStill_) return;
    if (AcceptConsent(world_, [this](engine::Vector2 at) { Tap(at); })) {
        Release();
        return;
    }
    if (settingsVisit_.Step(world_, [this](engine::Vector2 at) { Tap(at); })) {
        Release();
        return;
    }
    if (shopVisit_.Step(world_, [this](engine::Vector2 at) { Tap(at); })) {
        Release();
        return;
    }
    if (shopTourVisit_.Step(world_, [this](engine::Vector2 at) { Tap(at); })) {
        Release();
        return;
    }
    if (OpenWindow<game::HomeWindow>(world_)) {
        Release();
        Tap(ScreenCentre());
        return;
    }
    if (OpenWindow<game::LevelCompletedWindow>(world_)) {
        Release();
        if (completedSeenAt_ < 0) {
            completedSeenAt_ = world_.frameCount();
            completedSince_ = world_.timeAsDouble();
            completedStuckReported_ = false;
            ++levelsCompleted_;
            // Simulated time since the previous level ended (or the run began): what a level took.
            const double took = completedSince_ - levelBegan_;
            levelBegan_ = completedSince_;
            if (levelReport_)
                engine::Log::Info("Autoplay: level completed with {} after {:.0f} s", levelReport_(), took);
            else
                engine::Log::Info("Autoplay: level completed after {:.0f} s", took);
        }
        long shown = world_.frameCount() - completedSeenAt_;
        if (shown >= kCompletedWindowFrames && shown % kCompletedWindowFrames == 0) {
            // The window's button covers the screen; a finger taps again while the window stays.
            Tap(ScreenCentre());
        }
        if (!completedStuckReported_ && world_.timeAsDouble() - completedSince_ > kCompletedWindowStuckSeconds) {
            completedStuckReported_ = true;
            engine::Log::Error("Autoplay: the level-completed window took no tap for {:.0f} s",
                               world_.timeAsDouble() - completedSince_);
        }
        return;
    }
    completedSeenAt_ = -1;
    if (auto* boosters = OpenWindow<game::PermanentBoostersWindow>(world_)) {
        Release();
        if (!boosters->IsOpening()) ChooseBooster(*boosters);
        return;
    }
    if (auto* moneyCase = OpenWindow<game::MoneyCaseWindow>(world_)) {
        // Free or for an advert, a player takes the money; the placeholder advert is skipped above.
        Release();
        if (!moneyCase->IsOpening() && !moneyCase->Watching() && moneyCase->acceptButton)
            if (auto at = CentreOf(moneyCase->acceptButton->gameObject())) {
                engine::Log::Info("Autoplay: take the money case's {} offer",
                                  dynamic_cast<game::FreeMoneyCaseWindow*>(moneyCase) ? "free" : "advert");
                Tap(*at);
            }
        return;
    }
    if (auto* designs = OpenWindow<game::DesignSelectionWindow>(world_)) {
        // A free look, as a player who skips adverts would choose.
        Release();
        if (!designs->IsOpening())
            for (auto& view : designs->Views())
                if (view && view->Variant && (!view->Variant->Premium || view->Variant->NoAds)) {
                    if (auto at = CentreOf(view->gameObject())) {
                        engine::Log::Info("Autoplay: choose a free design");
                        Tap(*at);
                    }
                    break;
                }
        return;
    }

    if (RefuseOffer<game::AutoBuilderWindow>() || RefuseOffer<game::BuildingBoosterActivateWindow>()) return;
    // A player who has done the tutorials looks at the shop's offers; one the game pushes is turned
    // down at any time.
    if (offerVisit_.Step(world_, [this](engine::Vector2 at) { Tap(at); }, levelsCompleted_ >= kLevelsBeforeOffers)) {
        Release();
        return;
    }

    if (auto* designs = OpenWindow<game::FloorDesignWindow>(world_)) {
        Release();
        if (!designs->IsOpening() && !designs->Watching()) ChooseFloorDesign(*designs);
        return;
    }

    // A builder in a vehicle is steered through the vehicle, which the joystick drives meanwhile.
    auto* vehicle = DrivenVehicle(world_);
    auto* player = world_.FindObjectOfType<game::Player>();
    engine::GameObject* body = vehicle ? &vehicle->gameObject() : player ? &player->gameObject() : nullptr;
    auto* movement = body ? body->GetComponent<game::UnitMovement>() : nullptr;
    if (!body || !movement || !engine::Camera::main() || !movement->Enabled()) {
        Release();
        return;
    }

    watching_ = wasWatching;
    engine::Vector3 builder = body->transform().position();
    std::optional<ErrandTarget> target;
    const Errand* errand = nullptr;
    auto chosen = errands_.begin();
    for (; chosen != errands_.end(); ++chosen) {
        target = (*chosen)->Next(world_, builder);
        if (target) {
            errand = chosen->get();
            break;
        }
    }
    const double now = world_.timeAsDouble();
    if (errand && errand->Endless()) {
        // A hired worker's garbage cars drop coins every few seconds: collecting them first every time
        // kept the builder at that site for good, with its own work elsewhere never done. After a spell
        // of endless work (short turns to other work between coins do not end it), the errands after it
        // have the builder for a while.
        otherSince_ = -1;
        if (now >= breatherUntil_) {
            if (spellStart_ < 0) spellStart_ = now;
            if (now - spellStart_ > kEndlessSpellSeconds) {
                breatherUntil_ = now + kBreatherSeconds;
                spellStart_ = -1;
            }
        }
        if (now < breatherUntil_)
            for (auto later = std::next(chosen); later != errands_.end(); ++later)
                if (auto other = (*later)->Next(world_, builder)) {
                    errand = later->get();
                    target = other;
                    break;
                }
    } else {
        if (otherSince_ < 0) otherSince_ = now;
        if (now - otherSince_ > kSpellBreakSeconds) spellStart_ = -1;
    }
    WatchProgress(errand, target, builder);
    if (errand != current_) {
        current_ = errand;
        pathFrame_ = -1;
        if (errand) engine::Log::Info("Autoplay: {}", errand->name());
    }
    if (!target) {
        Release();
        return;
    }

    // A target on another storey is reached by the elevator first.
    if (auto ride = ElevatorWayTo(world_, builder, *target)) target = ride;
    engine::Vector3 offset = target->position - builder;
    offset.y = 0;
    // A builder let go of keeps gliding for its speed times the movement's smoothing (permanent speed
    // boosters double that and more), so it is let go of that much early, as a player would, or it
    // overshoots the spot and circles it without ever coming to rest there.
    const float glide = StoppingDistance(*movement, offset);
    if (glm::length(offset) < target->arriveRadius + glide) {
        Release();
        return;
    }
    auto stick = StickTowards(builder, Waypoint(builder, *target, glide));
    if (!stick) return;
    Hold(vehicle ? *stick : AroundBlocks(*stick, builder));
}

engine::Vector2 Autoplay::AroundBlocks(engine::Vector2 stick, const engine::Vector3& builder) {
    // Something the walkable ground does not know of (a column built since it was laid out) can stand in
    // the way, and a finger held towards it moves nothing: a player steps aside, one way and then the
    // other, and heads on again.
    const double now = world_.timeAsDouble();
    const engine::Vector2 aside = engine::Vector2{-stick.y, stick.x} * static_cast<float>(sidestepSide_);
    if (now < sidestepUntil_) return aside;
    if (world_.frameCount() != steeredFrame_ + 1 || glm::length(Flat(builder - blockedAt_)) > kBlockedMove) {
        blockedAt_ = builder;
        blockedSince_ = now;
    }
    steeredFrame_ = world_.frameCount();
    if (now - blockedSince_ < kBlockedSeconds) return stick;
    // The frames spent aside are not steered ones: the next steered frame starts the wait afresh.
    sidestepSide_ = -sidestepSide_;
    sidestepUntil_ = now + kSidestepSeconds;
    return -aside;
}

std::optional<engine::Vector2> Autoplay::StickTowards(const engine::Vector3& from, const engine::Vector3& to) const {
    // The stick direction that the player's control turns into the way there: its x runs along the
    // camera's right, its y along the camera's up, both laid flat.
    auto* camera = engine::Camera::main();
    engine::Vector3 way = Flat(to - from);
    engine::Vector3 right = Flat(camera->transform().right());
    engine::Vector3 up = Flat(camera->transform().up());
    engine::Vector2 stick{glm::dot(way, right), glm::dot(way, up)};
    float length = glm::length(stick);
    if (length < 1e-5f) return std::nullopt;
    return stick / length;
}

float Autoplay::StoppingDistance(const game::UnitMovement& movement, const engine::Vector3& towards) {
    engine::Vector3 velocity = movement.Velocity();
    velocity.y = 0;
    float length = glm::length(towards);
    if (length < 1e-5f) return 0;
    return std::max(0.0f, glm::dot(velocity, towards / length)) * std::max(movement.smoothness, 0.0f);
}

engine::Vector3 Autoplay::Waypoint(const engine::Vector3& from, const ErrandTarget& target, float glide) {
    auto* nav = world_.FindService<engine::NavMeshWorld>();
    if (!nav || !nav->anyBuilt()) return target.position;
    bool moved = glm::length(target.position - pathTarget_) > 0.25f;
    if (pathFrame_ < 0 || moved || world_.frameCount() - pathFrame_ >= kPathFrames) {
        path_ = nav->CalculatePath(from, target.position);
        pathTarget_ = target.position;
        pathFrame_ = world_.frameCount();
        // The way starts where the builder stood when it was laid out; a builder that has walked on since
        // must not turn back to it, so that corner is skipped, and each later one, once reached, stays
        // behind until the way is laid anew.
        pathNext_ = 1;
    }
    for (; pathNext_ < path_.size(); ++pathNext_) {
        engine::Vector3 d = path_[pathNext_] - from;
        d.y = 0;
        // A fast builder turns late: it heads for the next corner while it still glides to this one.
        if (glm::length(d) > std::max(kCornerReached, glide)) return path_[pathNext_];
    }
    // Off the walkable ground, or at the last corner: straight on.
    return target.position;
}

void Autoplay::WatchProgress(const Errand* errand, const std::optional<ErrandTarget>& target,
                             const engine::Vector3& builder) {
    double now = world_.timeAsDouble();
    engine::Vector3 at = target ? target->position : engine::Vector3(0, 0, 0);
    if (!watching_ || errand != watchedErrand_ || glm::length(at - watchedTarget_) > 0.25f) {
        watching_ = true;
        watchedErrand_ = errand;
        watchedTarget_ = at;
        sameSince_ = now;
        stuckReported_ = false;
        return;
    }
    if (stuckReported_ || now - sameSince_ < kStuckSeconds) return;
    stuckReported_ = true;
    if (errand)
        engine::Log::Error(
            "Autoplay: no progress for {:.0f} s: still trying to {} at ({:.2f}, {:.2f}, {:.2f}), the builder at "
            "({:.2f}, {:.2f}, {:.2f})",
            now - sameSince_, errand->name(), at.x, at.y, at.z, builder.x, builder.y, builder.z);
    else
        engine::Log::Error("Autoplay: nothing to do for {:.0f} s and the level is not over", now - sameSince_);
}

void Autoplay::Hold(engine::Vector2 stick) {
    if (!holding_) {
        holdStart_ = ScreenCentre();
        pointer_ = holdStart_;
        if (Down(holdStart_)) {
            // Something on the screen (a window still fading out) took the press: lift the finger
            // and try again, or the stick would never see this drag.
            Up(holdStart_);
            return;
        }
        holding_ = true;
        heldFrames_ = 0;
        return;
    }
    // Switching gameplay input off (a camera show, a ride) ends the press under the finger, and the
    // press does not come back with the input: the stick is gone from under the finger. A player lifts
    // the finger and puts it down again; so does the autoplay, or it would steer nothing for good.
    if (++heldFrames_ > kStickGoneFrames)
        if (auto* stick = world_.FindObjectOfType<game::JoystickView>(); stick && !stick->Steering()) {
            Release();
            return;
        }
    // Every frame moves the finger a little, so the drag keeps reporting the current direction.
    engine::Vector2 wobble = engine::Vector2(-stick.y, stick.x) * ((world_.frameCount() % 2) ? 1.0f : -1.0f);
    pointer_ = holdStart_ + stick * kStickReach + wobble;
    Move(pointer_);
}

}  // namespace storeyline
