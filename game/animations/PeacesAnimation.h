/*
 * Declares the burst component with its list of pieces and the settings for flight, spin and
 * shrinking. The three parts have separate durations and eases, and overlap as
 * scaleSequencePosition says. Empty entries in the list are skipped.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/animations/OwnedTweens.h"

#include <vector>

namespace game {

// A burst of pieces flying apart from the middle of the object, spinning and shrinking away.
class PeacesAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("peaces", &PeacesAnimation::peaces)
            .Field("rotationOffset", &PeacesAnimation::rotationOffset)
            .Field("rotationDuration", &PeacesAnimation::rotationDuration)
            .Field("rotationEase", &PeacesAnimation::rotationEase)
            .Field("targetScale", &PeacesAnimation::targetScale)
            .Field("scaleDuration", &PeacesAnimation::scaleDuration)
            .Field("scaleEase", &PeacesAnimation::scaleEase)
            .Field("scaleSequencePosition", &PeacesAnimation::scaleSequencePosition)
            .Field("jumpOffset", &PeacesAnimation::jumpOffset)
            .Field("jumpPower", &PeacesAnimation::jumpPower)
            .Field("jumpDuration", &PeacesAnimation::jumpDuration)
            .Field("jumpEase", &PeacesAnimation::jumpEase)
            .Method("ResetAnimation", &PeacesAnimation::ResetAnimation);
    }

    void OnDestroy() override { tweens_.KillAll(); }
    // Each call draws new random values, so no two bursts need look alike.
    engine::Sequence StartAnimation();
    void ResetAnimation();

    std::vector<engine::Ref<engine::GameObject>> peaces;
    // Drawn separately for each of the three axes.
    engine::Vector2 rotationOffset{-90, 90};  // smallest and largest angle
    float rotationDuration = 1;
    engine::Ease rotationEase = engine::Ease::InOutSine;
    engine::Vector3 targetScale{0, 0, 0};
    float scaleDuration = 0;
    engine::Ease scaleEase = engine::Ease::Unset;
    // Seconds from the start of the sequence, not from the landing: with a jumpDuration of 1.2 the
    // shrinking begins 0.4 s before the pieces land.
    float scaleSequencePosition = 0.8f;
    // Drawn once for each piece. At zero the pieces all jump to the component's own position.
    engine::Vector2 jumpOffset{0, 0};  // shortest and longest flight
    float jumpPower = 0.5f;
    float jumpDuration = 0;
    engine::Ease jumpEase = engine::Ease::Unset;

private:
    OwnedTweens tweens_;
};

}  // namespace game
