#pragma once

#include "engine/core/Component.h"

namespace game {

// A food counter residents pay at. Once its business is upgraded it earns more per visit.
class FoodEstablishmentActivityPoint : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("IsUpgrade", &FoodEstablishmentActivityPoint::IsUpgrade)
            .Field("upgradeMoneyMultiplier", &FoodEstablishmentActivityPoint::upgradeMoneyMultiplier);
    }

    // What the counter puts on its pile for a resident's payment: multiplied once upgraded, whole money.
    int PaymentFor(int money) const {
        return IsUpgrade ? static_cast<int>(static_cast<float>(money) * upgradeMoneyMultiplier) : money;
    }

    bool IsUpgrade = false;
    float upgradeMoneyMultiplier = 2;
};

}  // namespace game
