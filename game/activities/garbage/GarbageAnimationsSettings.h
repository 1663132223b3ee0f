#pragma once

#include "engine/tween/Ease.h"

namespace game {

// "Settings/Game/GarbageAnimationsSettings": a garbage bag's flight onto the garbage car, shrinking on
// the way.
struct GarbageAnimationsSettings {
    float JumpPower = 2;
    int JumpNumber = 1;
    float JumpDuration = 0.6f;
    engine::Ease JumpEase = engine::Ease::Linear;
    float ScaleTarget = 0.5f;
    float ScaleDuration = 0.3f;
    engine::Ease ScaleEase = engine::Ease::OutQuad;
    // When the shrinking starts, in seconds into the jump.
    float ScaleInsert = 0.5f;

    template <class R>
    static void Reflect(R& r) {
        using S = GarbageAnimationsSettings;
        r.Field("JumpPower", &S::JumpPower)
            .Field("JumpNumber", &S::JumpNumber)
            .Field("JumpDuration", &S::JumpDuration)
            .Field("JumpEase", &S::JumpEase)
            .Field("ScaleTarget", &S::ScaleTarget)
            .Field("ScaleDuration", &S::ScaleDuration)
            .Field("ScaleEase", &S::ScaleEase)
            .Field("ScaleInsert", &S::ScaleInsert);
    }
};

}  // namespace game
