#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/unit/stack/ProductTypeEnum.h"

#include <vector>

namespace engine {
class Animator;
}

namespace game {

class IProductStack;
class StackProduct;

// The few products a unit carries in its arms, all of one kind, one visible slot per piece.
class UnitStackHolder : public engine::Component {
public:
    // The animation layer that holds the carrying pose.
    static constexpr int kCarryingLayer = 5;

    int Count = 0;
    ProductTypeEnum ProductType = ProductTypeEnum::None;
    int MaxCount = 3;
    float ProductionFactor = 1;
    std::vector<engine::Ref<StackProduct>> StackObject;
    // The unit's animator; it receives the carrying layer's weight.
    engine::Ref<engine::Animator> animator;

    engine::Event<> OnAddProduct;
    engine::Event<> OnDecreaseProduct;
    engine::Event<> OnZeroProduct;

    bool Full() const { return Count >= MaxCount; }
    bool Empty() const { return Count <= 0; }

    // productStack is the pad the piece came from, or null for a production station.
    void Add(ProductTypeEnum type, IProductStack* productStack);
    void Decrease();
    void DecreaseAll();

    IProductStack* lastProductStack() const;

    void OnTriggerExit(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("MaxCount", &UnitStackHolder::MaxCount)
            .Field("ProductionFactor", &UnitStackHolder::ProductionFactor)
            .Field("StackObject", &UnitStackHolder::StackObject)
            .Field("animator", &UnitStackHolder::animator);
    }

private:
    void ResetStackHolder();
    void ShowSlot(int index, bool shown);
    int SlotCount() const { return static_cast<int>(StackObject.size()); }
    void SetCarryingWeight(float weight);

    // Pads are scene components too: held weakly, a pad destroyed with its level is simply gone.
    engine::Ref<engine::Component> lastProductStack_;
};

}  // namespace game
