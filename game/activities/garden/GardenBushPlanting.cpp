/*
 * Carries a garden bush from an empty spot to a planted one and supplies the boxes for it. A unit
 * entering a spot gives up one piece; a box flies over in two chained tween sequences, after which
 * the bush is set to Old and OnConvertBoxToBush fires. The group counts bushes that report an
 * empty stack and completes when conversions bring the count back to zero. The supply side counts
 * the same reports, waits briefly, then shows the pad and fills it at intervals.
 */
#include "game/activities/garden/GardenBushPlanting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

static const engine::ComponentRegistration<GardenBushStack> STOREYLINE_UNIQUE_NAME(stackRegistration)("GardenBushStack");
static const engine::ComponentRegistration<GardenBushParent> STOREYLINE_UNIQUE_NAME(parentRegistration)("GardenBushParent");
static const engine::ComponentRegistration<GardenBushStackPlaceHolder> STOREYLINE_UNIQUE_NAME(holderRegistration)(
    "GardenBushStackPlaceHolder");
static const engine::ComponentRegistration<GardenBushStackDisabler> STOREYLINE_UNIQUE_NAME(disablerRegistration)("GardenBushStackDisabler");
static const engine::ComponentRegistration<GardenBushVFXAfterBuy> STOREYLINE_UNIQUE_NAME(vfxRegistration)("GardenBushVFXAfterBuy");

bool GardenBushStack::Activated() const {
    if (activated_) return true;
    // A bush already planted (a reloaded level) needs no box: the spot takes nothing more.
    auto* bush = gardenBush.Get();
    return bush && bush->KnownState() != GardenBushStateEnum::Stack;
}

void GardenBushStack::OnTriggerEnter(engine::Collider& other) {
    auto* holder = other.gameObject().GetComponent<UnitStackHolder>();
    if (!holder || holder->Count < 1 || Activated()) return;
    // Set before the box takes off, so a unit entering during the roughly 1.75 seconds of flight
    // and shaking is refused instead of paying again.
    activated_ = true;
    // PlantBox reads the holder's count and visible pieces to find the take-off point, so it must
    // run before Decrease.
    PlantBox(*holder);
    holder->Decrease();
}

void GardenBushStack::PlantBox(UnitStackHolder& holder) {
    // The box leaves from the topmost piece the unit shows.
    engine::Transform* from = &holder.transform();
    // Count may exceed the number of display slots: with Count 5 and 3 slots the search starts at
    // index 2 and goes down. With no slots it starts at -1, the loop is skipped and the box leaves
    // from the holder itself.
    for (int i = std::min(holder.Count, static_cast<int>(holder.StackObject.size())) - 1; i >= 0; --i) {
        auto* piece = holder.StackObject[static_cast<size_t>(i)].Get();
        if (piece && piece->gameObject().activeInHierarchy()) {
            from = &piece->transform();
            break;
        }
    }
    engine::InstantiateOptions options;
    options.parent = &transform();
    options.setPose = true;
    options.position = from->position();
    options.rotation = from->rotation();
    engine::GameObject* box = gardenBushBox.empty() ? nullptr : engine::Instantiate(gardenBushBox, options);
    if (!box) {
        // No box to show: the bush is planted at once.
        if (auto* bush = gardenBush.Get()) bush->SetBushState(GardenBushStateEnum::Old);
        OnConvertBoxToBush.Invoke();
        return;
    }
    // Held as a Ref because the callback runs after the flight, when the box may already be gone.
    engine::Ref<engine::GameObject> boxRef(box);
    auto& t = box->transform();
    // The box is a child of this spot: destroying the spot ends its flight and every callback with it.
    box_ = engine::Tweens::Sequence();
    box_.Append(engine::Tweens::Jump(t, transform().position() - engine::Vector3(0, 0.25f, 0), 3, 1, 0.75f))
        .Join(engine::Tweens::Rotate(t, {0, 0, 0}, 0.75f))
        .AppendCallback([this, boxRef] {
            if (auto* b = boxRef.Get()) BoxLanded(*b);
        })
        .SetTarget(engine::TweenTarget(*this));
}

void GardenBushStack::BoxLanded(engine::GameObject& box) {
    auto& t = box.transform();
    engine::Ref<engine::GameObject> boxRef(&box);
    // box_ now holds the second sequence, so the Kill in OnDestroy reaches the stage that is
    // running.
    box_ = engine::Tweens::Sequence();
    box_.Append(engine::Tweens::Jump(t, t.position() + engine::Vector3(0, 0.35f, 0), 2, 1, 1))
        .Join(engine::Tweens::LocalRotate(t, {0, 180, 0}, 1))
        .Join(engine::Tweens::ShakeScale(t, 1, 0.75f, 10, 90, false))
        .AppendCallback([this, boxRef] {
            if (auto* b = boxRef.Get()) BoxShaken(*b);
        })
        .SetTarget(engine::TweenTarget(*this));
}

void GardenBushStack::BoxShaken(engine::GameObject& box) {
    if (!smokeVFX.empty()) {
        engine::InstantiateOptions options;
        options.parent = &transform();
        options.setPose = true;
        options.position = box.transform().position();
        engine::Instantiate(smokeVFX, options);
    }
    engine::Destroy(&box);
    if (auto* bush = gardenBush.Get()) bush->SetBushState(GardenBushStateEnum::Old);
    OnConvertBoxToBush.Invoke();
}

void GardenBushParent::OnEnable() {
    connections_.Clear();
    for (auto& ref : gardenBush)
        if (auto* bush = ref.Get()) connections_ += bush->OnEmptyStack.Subscribe([this] { ++emptyBushCount_; });
    for (auto& ref : gardenBushStack)
        if (auto* spot = ref.Get())
            connections_ += spot->OnConvertBoxToBush.Subscribe([this] {
                // With two waiting bushes the count goes 2, 1, 0 and the second planting completes
                // the group. A conversion that takes it below zero completes nothing.
                if (--emptyBushCount_ != 0) return;
                makeConfetti_.Invoke();
                OnComplete.Invoke();
                Complete.Invoke();
            });
}

void GardenBushStackPlaceHolder::StartFillIn(int count) { StartCoroutine(FillIn(count)); }

engine::Routine GardenBushStackPlaceHolder::FillIn(int count) {
    // productCount_ is kept between calls, so count is a total and not an addition: after a
    // finished fill to 3, a call with 5 adds two more.
    while (productCount_ < count) {
        co_await engine::WaitForSeconds{fillInTimeLimit};
        if (auto* pad = productStack.Get()) pad->AddProductToStack();
        ++productCount_;
        co_await engine::NextFrame{};
    }
}

void GardenBushStackDisabler::OnEnable() {
    connections_.Clear();
    for (auto& ref : gardenBush)
        if (auto* bush = ref.Get()) connections_ += bush->OnEmptyStack.Subscribe([this] { ++productCountLimit_; });
    if (auto* pad = productStack.Get())
        connections_ += pad->OnDecrease.Subscribe([this] {
            auto* p = productStack.Get();
            if (p && !p->HaveProducts()) p->gameObject().SetActive(false);
        });
    StartCoroutine(Supply());
}

engine::Routine GardenBushStackDisabler::Supply() {
    // The bushes report themselves waiting as they start; give them that long.
    co_await engine::WaitForSeconds{kCountingDelay};
    // Nothing is waiting, so the pad is left as it is and no filling starts.
    if (productCountLimit_ <= 0) co_return;
    if (auto* pad = productStack.Get()) pad->gameObject().SetActive(true);
    if (auto* holder = placeHolder.Get()) holder->StartFillIn(productCountLimit_);
}

void GardenBushVFXAfterBuy::OnEnable() {
    // SetCanPlayVFX has to be called before the object is enabled; otherwise this enabling passes
    // without the animation.
    if (!canPlayVFX_) return;
    if (auto* scale = scaleAnimation.Get()) scale->ScaleFromZero(&transform());
}

}  // namespace game
