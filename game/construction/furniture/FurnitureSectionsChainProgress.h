/*
 * Declares the progress bar of a furniture chain, which listens to the chain's sections from Start
 * until OnDestroy. The fill tween and the connections are kept as members because both must be
 * stopped when the component goes.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

class FurnitureSectionsChain;
class ScaleAnimation;

// The share of a furniture chain's pieces built, as a bar that shrinks away once all are in.
class FurnitureSectionsChainProgress : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("chain", &FurnitureSectionsChainProgress::chain)
            .Field("scaleAnimation", &FurnitureSectionsChainProgress::scaleAnimation)
            .Field("progressIndicator", &FurnitureSectionsChainProgress::progressIndicator)
            .Field("progressParent", &FurnitureSectionsChainProgress::progressParent)
            .Field("fillDuration", &FurnitureSectionsChainProgress::fillDuration);
    }

    void Start() override;
    void OnDestroy() override;

    // Without a chain, Start subscribes to nothing and the bar is left as it is.
    engine::Ref<FurnitureSectionsChain> chain;
    engine::Ref<ScaleAnimation> scaleAnimation;
    // May be unset: the counting and the final shrink go on without it.
    engine::Ref<engine::Image> progressIndicator;
    engine::Ref<engine::GameObject> progressParent;
    float fillDuration = 0.5f;

private:
    void UpdateProgress();
    void TryComplete();
    void Complete();

    engine::Tween fillAmountTween;
    // Set once and not cleared, so a bar that has shrunk away doesn't come back.
    bool completing_ = false;
    engine::Connections connections_;
};

}  // namespace game
