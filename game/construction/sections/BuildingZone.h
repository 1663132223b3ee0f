#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ScaleAnimation;

// The ground marker where a builder stands to build a window or a column.
class BuildingZone : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("scaleAnimation", &BuildingZone::scaleAnimation).Method("Hide", &BuildingZone::Hide);
    }
    // Shrinks away.
    void Hide();

    engine::Ref<ScaleAnimation> scaleAnimation;
};

}  // namespace game
