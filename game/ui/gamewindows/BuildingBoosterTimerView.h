#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The countdown of the timed building booster on the heads-up display; hidden until a boost runs.
class BuildingBoosterTimerView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("timerText", &BuildingBoosterTimerView::timerText);
    }

    engine::Ref<engine::Text> timerText;

    void Show();
    void Hide();
    // Minutes and seconds left, as "mm:ss".
    void UpdateView(float secondsLeft);
    static std::string Format(float secondsLeft);

    void Start() override { Hide(); }
};

}  // namespace game
