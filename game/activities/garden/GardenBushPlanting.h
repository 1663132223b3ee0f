#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "game/activities/garden/GardenBush.h"
#include "game/animations/ScaleAnimation.h"
#include "game/residents/activity/ProductStack.h"
#include "game/ui/confetti/IMakeConfetti.h"

#include <vector>

namespace game {

class UnitStackHolder;

// A bush's planting spot: a unit carrying something that walks onto it gives up one piece, which hops
// off as a box, shakes and turns into the overgrown bush.
class GardenBushStack : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("gardenBushBox", &GardenBushStack::gardenBushBox)
            .Field("smokeVFX", &GardenBushStack::smokeVFX)
            .Field("gardenBush", &GardenBushStack::gardenBush);
    }

    // Planted now, or its bush was planted before this level was loaded.
    bool Activated() const;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override { box_.Kill(); }

    engine::Event<> OnConvertBoxToBush;
    engine::TemplateRef gardenBushBox;
    engine::TemplateRef smokeVFX;
    engine::Ref<GardenBush> gardenBush;

private:
    void PlantBox(UnitStackHolder& holder);
    void BoxLanded(engine::GameObject& box);
    void BoxShaken(engine::GameObject& box);

    bool activated_ = false;
    engine::Sequence box_;
};

// A group of bushes; complete, with confetti, when its last waiting bush has been planted.
class GardenBushParent : public engine::Component, public IMakeConfetti {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Complete", &GardenBushParent::Complete)
            .Field("gardenBush", &GardenBushParent::gardenBush)
            .Field("gardenBushStack", &GardenBushParent::gardenBushStack);
    }

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }
    engine::Event<>& MakeConfetti() override { return makeConfetti_; }
    int EmptyBushCount() const { return emptyBushCount_; }

    engine::Event<> OnComplete;
    engine::EditorEvent Complete;
    std::vector<engine::Ref<GardenBush>> gardenBush;
    std::vector<engine::Ref<GardenBushStack>> gardenBushStack;

private:
    engine::Event<> makeConfetti_;
    engine::Connections connections_;
    int emptyBushCount_ = 0;
};

// Puts boxes on the box pad one by one.
class GardenBushStackPlaceHolder : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("productStack", &GardenBushStackPlaceHolder::productStack)
            .Field("fillInTimeLimit", &GardenBushStackPlaceHolder::fillInTimeLimit)
            .Method("StartFillIn", &GardenBushStackPlaceHolder::StartFillIn);
    }
    void StartFillIn(int count);
    int ProductCount() const { return productCount_; }

    engine::Ref<ProductStack> productStack;
    float fillInTimeLimit = 0.5f;

private:
    engine::Routine FillIn(int count);
    int productCount_ = 0;
};

// The box pad's supply: one box for every bush still waiting to be planted; the pad goes once empty.
class GardenBushStackDisabler : public engine::Component {
public:
    static constexpr float kCountingDelay = 0.25f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("gardenBush", &GardenBushStackDisabler::gardenBush)
            .Field("productStack", &GardenBushStackDisabler::productStack)
            .Field("placeHolder", &GardenBushStackDisabler::placeHolder);
    }
    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }
    int ProductCountLimit() const { return productCountLimit_; }

    std::vector<engine::Ref<GardenBush>> gardenBush;
    engine::Ref<ProductStack> productStack;
    engine::Ref<GardenBushStackPlaceHolder> placeHolder;

private:
    engine::Routine Supply();
    engine::Connections connections_;
    int productCountLimit_ = 0;
};

// Scales its object in when a purchase shows it; not when a saved level shows it as it loads.
class GardenBushVFXAfterBuy : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("scaleAnimation", &GardenBushVFXAfterBuy::scaleAnimation)
            .Method("SetCanPlayVFX", &GardenBushVFXAfterBuy::SetCanPlayVFX);
    }
    void OnEnable() override;
    void SetCanPlayVFX() { canPlayVFX_ = true; }

    engine::Ref<ScaleAnimation> scaleAnimation;

private:
    bool canPlayVFX_ = false;
};

}  // namespace game
