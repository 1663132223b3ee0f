#include "game/construction/flow/LevelCompletingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/animations/MoveAnimation.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<LevelCompletingZone> registration("LevelCompletingZone");
static const engine::ComponentRegistration<LevelCompletingZoneAppearance> appearanceRegistration(
    "LevelCompletingZoneAppearance");

void LevelCompletingZoneAppearance::ShowLevelCompletingZone() {
    if (shown_) return;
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
    if (playerEntered_) return;
    // The player stands still while the level ends.
    if (auto* movement = player.UnitMovement.Get()) movement->SetEnabled(false);
    PlayerEntered();
}

void LevelCompletingZone::PlayerEntered() {
    if (playerEntered_) return;
    playerEntered_ = true;
    if (signalBus_) {
        if (signalBus_->IsDeclared<LevelCompletedWindowOpened>())
            windowOpened_ = signalBus_->Subscribe<LevelCompletedWindowOpened>([this](LevelCompletedWindowOpened& s) {
                if (s.Window) OnLevelCompletedWindowOpened(*s.Window);
            });
        if (signalBus_->IsDeclared<LevelCompleting>() || signalBus_->IsDeclared<ILevelEnding>())
            signalBus_->FireThroughInterfaces<LevelCompleting>();
    }
    Updated(&gameObject());
    FinishTask.Invoke();
}

void LevelCompletingZone::OnLevelCompletedWindowOpened(LevelCompletedWindow& window) {
    windowOpened_.Disconnect();
    window_ = engine::Ref(&window);
    startNext_ = window.OnStartNext.Subscribe([this] {
        startNext_.Disconnect();
        Updated(LevelCompleted.Get());
    });
    Updated(WindowOpened.Get());
}

void LevelCompletingZone::Updated(engine::GameObject* part) {
    if (!signalBus_ || !part || !signalBus_->IsDeclared<LevelCompletingZoneUpdated>()) return;
    LevelCompletingZoneUpdated updated{part};
    signalBus_->Fire(updated);
}

void LevelCompletingZone::OnDestroy() {
    entered_.Disconnect();
    windowOpened_.Disconnect();
    startNext_.Disconnect();
}

}  // namespace game
