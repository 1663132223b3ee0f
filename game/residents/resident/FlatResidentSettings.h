/*
 * Holds the template of the flat resident figure and two delays, 0.5 each by default, and lists
 * the three for reflection under their member names.
 */
#pragma once

#include "engine/core/Template.h"

namespace game {

// "Settings/Game/FlatResidentSettings".
struct FlatResidentSettings {
    engine::TemplateRef FlatResidentPrefab{"Templates/Residents/FlatResident"};
    float DelayAfterAppearing = 0.5f;
    float DelayAfterEmotion = 0.5f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("FlatResidentPrefab", &FlatResidentSettings::FlatResidentPrefab)
            .Field("DelayAfterAppearing", &FlatResidentSettings::DelayAfterAppearing)
            .Field("DelayAfterEmotion", &FlatResidentSettings::DelayAfterEmotion);
    }
};

}  // namespace game
