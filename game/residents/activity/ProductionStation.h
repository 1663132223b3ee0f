#pragma once

#include "engine/core/Component.h"
#include "game/unit/stack/ProductTypeEnum.h"

namespace game {

// Turns input products into its output product; an upgrade of its business changes the output.
class ProductionStation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("productType", &ProductionStation::productType);
    }

    ProductTypeEnum productType = ProductTypeEnum::None;
};

}  // namespace game
