#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

// A money or keys icon that flies from a collected pick-up to its counter.
class CollectableIcon : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Image", &CollectableIcon::Image);
    }
    void Awake() override;

    engine::Ref<engine::Image> Image;
};

}  // namespace game
