#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// The bouncing arrow over a target: shown, it bobs from where it stands to movementOffset below and
// back, for as long as it is shown; hidden, it stays where the bob left it.
class HintArrow : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("movementOffset", &HintArrow::movementOffset)
            .Field("movementDuration", &HintArrow::movementDuration)
            .Field("movementEase", &HintArrow::movementEase);
        r.Method("Show", &HintArrow::Show).Method("Hide", &HintArrow::Hide);
    }

    void OnEnable() override { SetStartPosition(); }
    void OnDestroy() override { movement.Kill(); }

    void SetStartPosition();
    void Show();
    void Hide();
    void Initialize(const engine::Vector3& offset, float duration, engine::Ease ease);
    bool Moving() const { return movement.IsActive(); }
    const engine::Vector3& StartPosition() const { return startPosition; }

    engine::Vector3 movementOffset{0, 0.5f, 0};
    float movementDuration = 1;
    engine::Ease movementEase = engine::Ease::InOutSine;

private:
    engine::Tween movement;
    engine::Vector3 startPosition{0, 0, 0};
    // Shown for the first time under a hidden parent, the arrow has not recorded where it stands yet.
    bool hasStart_ = false;
};

}  // namespace game
