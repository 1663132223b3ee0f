/*
 * Declares a component for scaling its own object, or a given one, in and out. OnEnable can start
 * the growth by itself, other code calls the methods that return sequences, and reflection reaches
 * the same effects through the void wrappers.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/animations/OwnedTweens.h"

#include <functional>

namespace game {

// Pops an object in from nothing or shrinks it away. Its sequences run alongside earlier ones.
class ScaleAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("targetScale", &ScaleAnimation::targetScale)
            .Field("scaleDuration", &ScaleAnimation::scaleDuration)
            .Field("scaleEase", &ScaleAnimation::scaleEase)
            .Field("scaleOnEnable", &ScaleAnimation::scaleOnEnable)
            .Method("ScaleVoid", &ScaleAnimation::ScaleVoid)
            .Method("ScaleFormZeroVoid", &ScaleAnimation::ScaleFormZeroVoid)
            .Method("ScaleToZeroVoid", &ScaleAnimation::ScaleToZeroVoid);
    }

    void OnEnable() override;
    // Ends sequences on other targets too, as they are all kept in the same list.
    void OnDestroy() override { tweens_.KillAll(); }

    // Null targets mean this object.
    engine::Sequence ScaleFromZero(engine::Transform* target = nullptr);
    engine::Sequence ScaleToZero(engine::Transform* target = nullptr, std::function<void()> callback = {});
    engine::Sequence Scale();
    // Takes plain factors for all axes and does not use targetScale.
    engine::Sequence Scale(float from, float to);
    // The wrappers give Reflect methods with no arguments and no result; Scale is overloaded, so
    // its bare address would be ambiguous there.
    void ScaleVoid() { Scale(); }
    void ScaleFormZeroVoid() { ScaleFromZero(); }
    void ScaleToZeroVoid() { ScaleToZero(); }

    // The size reached by ScaleFromZero and by Scale without arguments, whatever size the object
    // had before.
    engine::Vector3 targetScale{1, 1, 1};
    float scaleDuration = 1;
    engine::Ease scaleEase = engine::Ease::OutElastic;
    bool scaleOnEnable = false;

private:
    OwnedTweens tweens_;
};

}  // namespace game
