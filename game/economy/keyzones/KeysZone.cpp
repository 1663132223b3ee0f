/*
 * Runs a key gate from activation to its single unlocking. Activate connects the player trigger
 * and the wallet, then checks at once; after that each balance change runs TryUnlock, which opens
 * the gate when the balance covers the price. Entering and leaving the trigger raise and withdraw
 * the missing-keys notice.
 */
#include "game/economy/keyzones/KeysZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<KeysZone> STOREYLINE_UNIQUE_NAME(registration)("KeysZone");

template <class S>
void KeysZone::Fire() {
    // Without a bus, or where the signal is not declared, the gate still works and the signal is
    // skipped.
    if (signalBus_ && signalBus_->IsDeclared<S>()) signalBus_->Fire(S{});
}

void KeysZone::Awake() {
    if (!collisionTrigger) collisionTrigger = gameObject().GetComponent<PlayerCollisionTrigger>();
}

void KeysZone::Start() {
    if (activatedOnStart) Activate();
}

void KeysZone::OnDestroy() {
    balanceConnection_.Disconnect();
    triggerConnections_.Clear();
}

void KeysZone::Activate() {
    if (Activated || Unlocked) return;
    Activated = true;
    // A gate deactivated earlier still listens to its trigger: listening again would tell the player twice.
    triggerConnections_.Clear();
    if (auto* trigger = collisionTrigger.Get()) {
        triggerConnections_ += trigger->OnEnter.Subscribe([this](Player& p) { OnPlayerEnter(p); });
        triggerConnections_ += trigger->OnExit.Subscribe([this](Player& p) { OnPlayerExit(p); });
    }
    if (Wallet) balanceConnection_ = Wallet->BalanceChanged().Subscribe([this] { TryUnlock(); });
    // Checked at once, as a balance that already covers the price may never change again.
    TryUnlock();
}

void KeysZone::Deactivate() {
    if (!Activated) return;
    Activated = false;
    balanceConnection_.Disconnect();
}

void KeysZone::SetPrice(int value) {
    price = value;
    OnUpdated.Invoke();
}

void KeysZone::TryUnlock() {
    if (!Unlocked && Current() >= price) {
        // The balance is disconnected and the flag set before OnUnlock, so a handler that changes
        // the balance cannot unlock the gate a second time.
        balanceConnection_.Disconnect();
        Unlocked = true;
        OnUnlock.Invoke();
        triggerConnections_.Clear();
        // A not-enough-keys notice opened on the way in closes with the gate.
        Fire<LeaveKeyZone>();
    }
    OnUpdated.Invoke();
}

void KeysZone::OnPlayerEnter(Player&) {
    // The trigger stays connected after Deactivate, so the flag is what silences the notice.
    if (!Activated || Current() >= price) return;
    // Qualified because the member event of the same name hides the signal type.
    Fire<game::NotEnoughKeys>();
    NotEnoughKeys.Invoke();
}

void KeysZone::OnPlayerExit(Player&) { Fire<LeaveKeyZone>(); }

}  // namespace game
