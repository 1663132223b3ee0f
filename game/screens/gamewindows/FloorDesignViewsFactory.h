#pragma once

#include "engine/core/Reflection.h"
#include "game/construction/building/FloorDesign.h"

namespace engine {
class Transform;
}
namespace engine::di {
class Container;
}

namespace game {

class FloorDesignView;

// Makes the view of one floor design: the premium template for a design that costs an advert, the plain
// one otherwise.
class FloorDesignViewsFactory {
public:
    explicit FloorDesignViewsFactory(engine::di::Container& container) : container_(container) {}

    // Null (logged) when the template has no FloorDesignView.
    FloorDesignView* Create(engine::Transform& parent, const FloorDesignPtr& design);

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&FloorDesignViewsFactory::Settings);
    }

    FloorDesignSettings* Settings = nullptr;

private:
    engine::di::Container& container_;
};

}  // namespace game
