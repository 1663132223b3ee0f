#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class ScaleAnimation;

// The arrow of a hint: pops in when shown, shrinks away when hidden (its object stays on).
class HintArrowView : public engine::Component {
public:
    void Show();
    void Hide();
    bool Shown() const { return shown; }

    engine::Ref<ScaleAnimation> scaleAnimation;

    template <class R>
    static void Reflect(R& r) {
        r.Field("scaleAnimation", &HintArrowView::scaleAnimation).Field("shown", &HintArrowView::shown);
        r.Method("Show", &HintArrowView::Show).Method("Hide", &HintArrowView::Hide);
    }

private:
    bool shown = false;
};

// The hints' shared frame step: the arrow shows from triggerDistance on, and the hint's object yaws
// toward the target (pitch and roll stay 0, so the arrow never tips toward the ground).
void PointHintAt(engine::Transform& hint, const engine::Vector3& target, float triggerDistance, HintArrowView* arrow);

}  // namespace game
