#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/unit/stack/IProductStack.h"
#include "game/unit/stack/ProductTypeEnum.h"

#include <vector>

namespace game {

// A pad of visible product slots of one kind; an upgrade of its business changes the kind. Only the slots
// and their count so far: trading with the units that stand on it comes with the businesses themselves.
class ProductStack : public engine::Component, public IProductStack {
public:
    ProductTypeEnum productType = ProductTypeEnum::None;
    // The visible slots in fill order; their number is the capacity.
    std::vector<engine::Ref<engine::GameObject>> stackobject;
    // The template shown for one product.
    engine::TemplateRef product;

    engine::Event<> OnAdd;
    engine::Event<> OnDecrease;

    int CurrentCount() const { return count_; }
    int MaxCount() const { return static_cast<int>(stackobject.size()); }
    bool HaveProducts() const { return count_ > 0; }
    bool Full() const { return count_ >= MaxCount(); }

    void AddProductToStack() override;
    void DecreaseProductFromStack();

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("productType", &ProductStack::productType)
            .Field("product", &ProductStack::product)
            .Field("stackobject", &ProductStack::stackobject);
        r.Method("AddProductToStack", &ProductStack::AddProductToStack);
        r.Method("DecreaseProductFromStack", &ProductStack::DecreaseProductFromStack);
    }

private:
    void ShowSlot(int index, bool shown);
    int count_ = 0;
};

}  // namespace game
