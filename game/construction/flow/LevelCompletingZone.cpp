/*
 * Guards the end of a level in two stages. The appearance component keeps the zone hidden until
 * the building is finished and the last step is open, then reveals it and invokes its task. The
 * zone component then waits for the player's first entry, announces that the level is completing
 * and follows the completed window until the next level is started from it. Each stage is latched
 * by a flag, so repeated events do not replay it.
 */
#include "game/construction/flow/LevelCompletingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/animations/MoveAnimation.h"
#include "game/construction/flow/LevelFlow.h"
#include "game/construction/flow/LevelSegment.h"
#include "game/foundation/levels/LevelAreaBase.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<LevelCompletingZone> STOREYLINE_UNIQUE_NAME(registration)("LevelCompletingZone");
static const engine::ComponentRegistration<LevelCompletingZoneAppearance> STOREYLINE_UNIQUE_NAME(appearanceRegistration)(
    "LevelCompletingZoneAppearance");

void LevelCompletingZoneAppearance::Awake() {
    // Without a step set by hand, the last entry of the flow found under the enclosing area is
    // used. If any link of that chain is absent, lastSegment stays unset and StepOpen is true.
    if (!lastSegment)
        if (auto* area = gameObject().GetComponentInParent<LevelAreaBase>(true))
            if (auto* flow = area->gameObject().GetComponentInChildren<LevelFlow>(true))
                if (!flow->SegmentReferences.empty()) lastSegment = flow->SegmentReferences.back().Segment;
    // Listened to from the start: a step that opens as it starts tells its listeners before this starts.
    if (auto* segment = lastSegment.Get()) {
        segment_ += segment->OnUnlocked.AddListener([this] { Refresh(); });
        segment_ += segment->OnFinished.AddListener([this] { Refresh(); });
        // The segment sets its status before it raises this event, so Refresh already sees it as
        // locked. buildingFinished_ is kept, so opening the step again is enough to show the zone
        // again.
        segment_ += segment->OnLocked.AddListener([this] {
            // Locked again (a developer's jump back): hidden, and shown anew when it opens again.
            shown_ = false;
            Refresh();
        });
    }
}

bool LevelCompletingZoneAppearance::StepOpen() const {
    if (!lastSegment) return true;
    // A finished step counts as open too, so a level reloaded after its last step was done can
    // still show the zone.
    return lastSegment->Status() != SegmentStatus::Locked;
}

void LevelCompletingZoneAppearance::ShowLevelCompletingZone() {
    buildingFinished_ = true;
    Refresh();
}

// Runs on start, on each change of the last step and when the building is finished. It either
// reveals the zone or switches it off again if something else turned it on. For example, with the
// building finished and the step locked the zone is hidden, and the step's OnUnlocked then leads
// here again and shows it.
void LevelCompletingZoneAppearance::Refresh() {
    if (shown_) return;
    if (buildingFinished_ && StepOpen()) {
        Show();
        return;
    }
    // Tested for being on, so the message is logged only when the zone is really being hidden.
    if (auto* zone = levelCompletingZone.Get(); zone && zone->gameObject().activeSelf()) {
        engine::Log::Info("The completion zone waits for {}",
                          buildingFinished_ ? "the level's last step" : "the level's building");
        zone->gameObject().SetActive(false);
    }
}

void LevelCompletingZoneAppearance::Show() {
    // Set before anything is switched on or invoked, so a listener that leads back to Refresh does
    // not start a second reveal.
    shown_ = true;
    if (auto* zone = levelCompletingZone.Get()) zone->gameObject().SetActive(true);
    if (auto* move = moveAnimation.Get()) move->StartAnimation();
    if (auto* d = door.Get()) d->SetActive(false);
    ExecuteTask.Invoke();
}

void LevelCompletingZone::Start() {
    if (!trigger) trigger = engine::Ref(gameObject().GetComponent<PlayerCollisionTrigger>());
    if (!trigger) {
        // Older level content has the zone's trigger collider without the filter; keep the level winnable.
        engine::Log::Warning("LevelCompletingZone on '{}' has no PlayerCollisionTrigger; adding one",
                             gameObject().name());
        trigger = engine::Ref(gameObject().AddComponent<PlayerCollisionTrigger>());
    }
    entered_ = trigger->OnEnter.Subscribe([this](Player& player) { PlayerEntered(player); });
}

void LevelCompletingZone::PlayerEntered(Player& player) {
    // Checked here as well as in the overload below, so that a later entry does not switch the
    // player's movement off again.
    if (playerEntered_) return;
    // The player stands still while the level ends.
    if (auto* movement = player.UnitMovement.Get()) movement->SetEnabled(false);
    PlayerEntered();
}

void LevelCompletingZone::PlayerEntered() {
    if (playerEntered_) return;
    // Set before the signals go out, so an entry caused by one of their listeners is ignored.
    playerEntered_ = true;
    if (signalBus_) {
        // Subscribed before LevelCompleting is fired, because a listener may open the window
        // during that call and the signal would be missed.
        if (signalBus_->IsDeclared<LevelCompletedWindowOpened>())
            windowOpened_ = signalBus_->Subscribe<LevelCompletedWindowOpened>([this](LevelCompletedWindowOpened& s) {
                if (s.Window) OnLevelCompletedWindowOpened(*s.Window);
            });
        if (signalBus_->IsDeclared<LevelCompleting>() || signalBus_->IsDeclared<ILevelEnding>())
            signalBus_->FireThroughInterfaces<LevelCompleting>();
    }
    // The first of up to three reports: the zone itself now, WindowOpened when the window opens,
    // and LevelCompleted when the next level is started.
    Updated(&gameObject());
    FinishTask.Invoke();
}

void LevelCompletingZone::OnLevelCompletedWindowOpened(LevelCompletedWindow& window) {
    // Only the first window with a valid pointer is followed; a signal with a null Window leaves
    // the subscription in place.
    windowOpened_.Disconnect();
    window_ = engine::Ref(&window);
    startNext_ = window.OnStartNext.Subscribe([this] {
        startNext_.Disconnect();
        Updated(LevelCompleted.Get());
    });
    Updated(WindowOpened.Get());
}

void LevelCompletingZone::Updated(engine::GameObject* part) {
    // An unset part is passed over in silence, so WindowOpened and LevelCompleted may be left
    // empty.
    if (!signalBus_ || !part || !signalBus_->IsDeclared<LevelCompletingZoneUpdated>()) return;
    LevelCompletingZoneUpdated updated{part};
    signalBus_->Fire(updated);
}

// The callbacks capture this, so none may stay connected once the component is gone.
void LevelCompletingZone::OnDestroy() {
    entered_.Disconnect();
    windowOpened_.Disconnect();
    startNext_.Disconnect();
}

}  // namespace game
