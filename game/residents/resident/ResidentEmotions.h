#pragma once

#include "engine/core/Component.h"
#include "game/residents/resident/EmotionEmoji.h"

namespace game {

class EmotionPool;

// Shows emotion icons over its resident's head.
class ResidentEmotions : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ResidentEmotions::EmotionPool_).Field("yOffset", &ResidentEmotions::yOffset);
    }

    // yOffset above this object, along the world's up.
    void CreateEmotion(EmotionType type);

    float yOffset = 2;

private:
    EmotionPool* EmotionPool_ = nullptr;
};

}  // namespace game
