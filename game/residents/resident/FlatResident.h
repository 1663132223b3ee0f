#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class KeysDropper;
class ResidentEmotions;
class ScaleAnimation;

// A resident figure standing on its own, without a state machine: it pops in, shows a happy icon and
// hands out keys.
class FlatResident : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("residentEmotions", &FlatResident::residentEmotions)
            .Field("keysDropper", &FlatResident::keysDropper)
            .Field("scaleAnimation", &FlatResident::scaleAnimation)
            .Method("ShowEmotion", &FlatResident::ShowEmotion)
            .Method("GiveKeys", &FlatResident::GiveKeys);
    }

    // The scale-from-zero of scaleAnimation; an empty sequence without one.
    engine::Sequence Appear();
    void ShowEmotion();
    void GiveKeys();

    engine::Ref<ResidentEmotions> residentEmotions;
    engine::Ref<KeysDropper> keysDropper;
    engine::Ref<ScaleAnimation> scaleAnimation;
};

}  // namespace game
