#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/hints/HintArrow.h"

namespace game {

// An arrow over something to do next: shown while the work is open, hidden once it is done.
class Hint : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("arrow", &Hint::arrow).Field("hintArrow", &Hint::hintArrow).Method("Show", &Hint::Show).Method("Hide", &Hint::Hide);
    }

    void Show();
    void Hide();

    // Optional; the hint's own object is the arrow without one.
    engine::Ref<engine::GameObject> arrow;
    // The bouncing arrow, when the hint has one.
    engine::Ref<HintArrow> hintArrow;
};

}  // namespace game
