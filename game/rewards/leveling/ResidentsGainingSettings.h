#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

// "Settings/Game/ResidentsGainingSettings": how residents moving into a finished floor show on the
// heads-up display. Distances are in the window's own units.
struct ResidentsGainingSettings {
    engine::di::SignalBus* SignalBus = nullptr;
    float CircleRadius = 0;
    int TestResidentsCount = 3;
    // Icon templates; each icon takes one at random.
    std::vector<engine::TemplateRef> ResidentsIcons;
    // A template whose text shows the count.
    engine::TemplateRef CountText;
    float CountTextMoveHeight = 1.5f;
    float CountTextMoveDuration = 1;
    float CountTextFadeDuration = 0.45f;
    engine::Ease CountTextMoveEase = engine::Ease::InOutSine;
    float ScaleInDuration = 0.5f;
    engine::Ease ScaleInEase = engine::Ease::InOutSine;
    float MoveToCounterDuration = 0.25f;
    engine::Ease MoveToCounterEase = engine::Ease::InOutSine;
    float CounterBumpDuration = 0.05f;
    float CounterBumpScale = 1.2f;
    engine::Ease CounterBumpEase = engine::Ease::InOutSine;

    // A developer's button: residents move in as if a floor had been finished.
    void GainResidents();

    template <class R>
    static void Reflect(R& r) {
        using S = ResidentsGainingSettings;
        r.Inject(&S::SignalBus)
            .Field("CircleRadius", &S::CircleRadius)
            .Field("TestResidentsCount", &S::TestResidentsCount)
            .Field("ResidentsIcons", &S::ResidentsIcons)
            .Field("CountText", &S::CountText)
            .Field("CountTextMoveHeight", &S::CountTextMoveHeight)
            .Field("CountTextMoveDuration", &S::CountTextMoveDuration)
            .Field("CountTextFadeDuration", &S::CountTextFadeDuration)
            .Field("CountTextMoveEase", &S::CountTextMoveEase)
            .Field("ScaleInDuration", &S::ScaleInDuration)
            .Field("ScaleInEase", &S::ScaleInEase)
            .Field("MoveToCounterDuration", &S::MoveToCounterDuration)
            .Field("MoveToCounterEase", &S::MoveToCounterEase)
            .Field("CounterBumpDuration", &S::CounterBumpDuration)
            .Field("CounterBumpScale", &S::CounterBumpScale)
            .Field("CounterBumpEase", &S::CounterBumpEase)
            .Method("GainResidents", &S::GainResidents);
    }
};

}  // namespace game
