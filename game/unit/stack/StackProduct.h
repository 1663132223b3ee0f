#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class UnitStackHolder;

// One visible slot of a carried stack: on being switched on it shows the model of its holder's kind.
class StackProduct : public engine::Component {
public:
    engine::Ref<UnitStackHolder> unitStackHolder;
    // One model per product kind, indexed by the kind's value - 1.
    std::vector<engine::Ref<engine::GameObject>> product;

    void OnEnable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("unitStackHolder", &StackProduct::unitStackHolder).Field("product", &StackProduct::product);
    }
};

}  // namespace game
