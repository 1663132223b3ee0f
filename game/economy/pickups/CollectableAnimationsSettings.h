/*
 * Holds the tuning values behind the pick-up flights, the counter bump and the floating text, as
 * two plain structs with a default for each number and ease. Each struct's Reflect ties its
 * members to named fields. CollectableAnimations, CollectableTextFactory and
 * CollectableTextMemoryPool keep references to these structs and not copies, so a settings object
 * has to outlive whatever was built on it.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

namespace game {

// "Settings/Game/CollectableAnimationsSettings": how collected pick-ups fly to their collector and on
// to the counters of the heads-up display.
struct CollectableAnimationsSettings {
    float JumpToCollectorDuration = 0.5f;
    // In the collector's own space.
    engine::Vector3 JumpToCollectorOffset{0, 1, 0};
    float JumpToCollectorPower = 1;
    engine::Ease JumpToCollectorEase = engine::Ease::Unset;
    float MoveToCounterDuration = 1;
    engine::Ease MoveToCounterEase = engine::Ease::Linear;
    // Equal by default to CollectableTextFadeDuration, but a separate field: changing one leaves
    // the other as it is, and the rise and the fade then differ in length.
    float CollectableTextMoveDuration = 0.25f;
    float CollectableTextMoveHeight = 1;
    engine::Ease CollectableTextMoveEase = engine::Ease::InOutSine;
    float CollectableTextFadeDuration = 0.25f;
    float CounterBumpDuration = 0.1f;
    float CounterBumpScale = 1.2f;
    engine::Ease CounterBumpEase = engine::Ease::Linear;
    // CollectableIcon templates.
    engine::TemplateRef MoneyIcon;
    engine::TemplateRef KeysIcon;

    // A member without a Field line here is invisible to reflection and keeps its default. The
    // strings are the field names, separate from the C++ names, so renaming a member does not
    // rename its field.
    template <class R>
    static void Reflect(R& r) {
        using S = CollectableAnimationsSettings;
        r.Field("JumpToCollectorDuration", &S::JumpToCollectorDuration)
            .Field("JumpToCollectorOffset", &S::JumpToCollectorOffset)
            .Field("JumpToCollectorPower", &S::JumpToCollectorPower)
            .Field("JumpToCollectorEase", &S::JumpToCollectorEase)
            .Field("MoveToCounterDuration", &S::MoveToCounterDuration)
            .Field("MoveToCounterEase", &S::MoveToCounterEase)
            .Field("CollectableTextMoveDuration", &S::CollectableTextMoveDuration)
            .Field("CollectableTextMoveHeight", &S::CollectableTextMoveHeight)
            .Field("CollectableTextMoveEase", &S::CollectableTextMoveEase)
            .Field("CollectableTextFadeDuration", &S::CollectableTextFadeDuration)
            .Field("CounterBumpDuration", &S::CounterBumpDuration)
            .Field("CounterBumpScale", &S::CounterBumpScale)
            .Field("CounterBumpEase", &S::CounterBumpEase)
            .Field("MoneyIcon", &S::MoneyIcon)
            .Field("KeysIcon", &S::KeysIcon);
    }
};

// "Settings/Game/CollectableSettings".
struct CollectableSettings {
    // With an empty path CollectableTextFactory makes no text: it logs one error and returns null.
    engine::TemplateRef CollectableTextPrefab;
    // Where the "+N" text appears, from the pick-up.
    engine::Vector3 SpawnOffset{0, 1, 0};

    template <class R>
    static void Reflect(R& r) {
        r.Field("CollectableTextPrefab", &CollectableSettings::CollectableTextPrefab)
            .Field("SpawnOffset", &CollectableSettings::SpawnOffset);
    }
};

}  // namespace game
