#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"

namespace engine {
class GameObject;
class Text;
}

namespace game {

struct LevelGoalReached {};

// The level's residents goal: shows the keys balance against the target and announces the goal
// whenever the balance changes while at or above it.
class LevelGoal : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("keysTarget", &LevelGoal::keysTarget);
        r.Field("textParent", &LevelGoal::textParent);
        r.Field("text", &LevelGoal::text);
        r.Inject(&LevelGoal::Wallet);
        r.Inject(&LevelGoal::signalBus_);
    }

    void Start() override;
    void OnDestroy() override { balanceChanged_.Disconnect(); }

    int keysTarget = 0;
    engine::Ref<engine::GameObject> textParent;
    engine::Ref<engine::Text> text;
    IInGameCurrencyWallet<KeysCurrency>* Wallet = nullptr;

private:
    void Evaluate();

    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connection balanceChanged_;
};

}  // namespace game
