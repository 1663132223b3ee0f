#include "game/unit/stack/StackProduct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

static const engine::ComponentRegistration<StackProduct> STOREYLINE_UNIQUE_NAME(registration)("StackProduct");

void StackProduct::OnEnable() {
    for (auto& p : product)
        if (auto* go = p.Get()) go->SetActive(false);
    auto* holder = unitStackHolder.Get();
    if (!holder) return;
    // None (0) and kinds without a model show nothing rather than indexing outside the list.
    int index = static_cast<int>(holder->ProductType) - 1;
    if (index < 0 || index >= static_cast<int>(product.size())) return;
    if (auto* go = product[static_cast<size_t>(index)].Get()) go->SetActive(true);
}

}  // namespace game
