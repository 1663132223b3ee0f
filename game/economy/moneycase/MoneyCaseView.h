#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/moneycase/IMoneyCaseRewardProvider.h"

namespace game {

// Brings out the level's money case once its passive income pays: the dropper stays off until then.
class MoneyCaseView : public engine::Component {
public:
    // The object of the dropper that keeps a case on its spot; it starts inactive in the level area.
    engine::Ref<engine::GameObject> dropper;

    void Start() override;
    void OnDestroy() override { ready_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("dropper", &MoneyCaseView::dropper).Inject(&MoneyCaseView::RewardProvider);
    }

    IMoneyCaseRewardProvider* RewardProvider = nullptr;

private:
    void Activate();
    engine::Connection ready_;
};

}  // namespace game
