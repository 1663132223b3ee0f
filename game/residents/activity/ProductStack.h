#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/unit/stack/ProductTypeEnum.h"

namespace game {

// A pad of products of one kind that units trade with; an upgrade of its business changes the kind.
class ProductStack : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("productType", &ProductStack::productType).Field("product", &ProductStack::product);
    }

    ProductTypeEnum productType = ProductTypeEnum::None;
    // The template shown for one product.
    engine::TemplateRef product;
};

}  // namespace game
