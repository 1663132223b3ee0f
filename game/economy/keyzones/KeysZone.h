#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"

namespace engine::di {
class SignalBus;
}

namespace game {

class Player;
class PlayerCollisionTrigger;

// A gate that opens for good once the keys balance reaches its price. Keys are never spent: the gate
// only compares. While it is short, a player walking in is told keys are missing.
class KeysZone : public engine::Component {
public:
    engine::Event<> NotEnoughKeys;
    engine::EditorEvent OnUnlock;
    engine::Event<> OnUpdated;

    bool Unlocked = false;
    bool Activated = false;

    void Activate();
    void Deactivate();
    // Shown anew, but not checked: the gate opens at the next balance change or activation.
    void SetPrice(int value);
    int Price() const { return price; }
    int Current() const { return Wallet ? Wallet->Balance() : 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("OnUnlock", &KeysZone::OnUnlock)
            .Field("activatedOnStart", &KeysZone::activatedOnStart)
            .Field("price", &KeysZone::price)
            .Field("collisionTrigger", &KeysZone::collisionTrigger)
            .Inject(&KeysZone::Wallet)
            .Inject(&KeysZone::signalBus_)
            .Method("Activate", &KeysZone::Activate)
            .Method("Deactivate", &KeysZone::Deactivate)
            .Method("SetPrice", &KeysZone::SetPrice);
    }

    IInGameCurrencyWallet<KeysCurrency>* Wallet = nullptr;
    bool activatedOnStart = false;
    int price = 0;
    engine::Ref<PlayerCollisionTrigger> collisionTrigger;

private:
    void TryUnlock();
    void OnPlayerEnter(Player&);
    void OnPlayerExit(Player&);
    template <class S>
    void Fire();

    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connection balanceConnection_;
    engine::Connections triggerConnections_;
};

}  // namespace game
