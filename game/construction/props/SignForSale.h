#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/activators/ObjectsActivator.h"

namespace game {

// A sign that shrinks away when the plot is sold, then switches off what its activator holds.
class SignForSale : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("objectsActivator", &SignForSale::objectsActivator).Method("DeActivate", &SignForSale::DeActivate);
    }

    static constexpr float ShrinkDuration = 0.75f;

    void OnDestroy() override { shrink_.Kill(); }
    void DeActivate();

    engine::Ref<ObjectsActivator> objectsActivator;

private:
    engine::Tween shrink_;
};

}  // namespace game
