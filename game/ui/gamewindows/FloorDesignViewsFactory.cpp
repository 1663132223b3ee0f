/*
 * Creates a floor design's view under a parent, using the premium template only for a design
 * marked Premium; a null design gets the ordinary template and is still passed to Initialize.
 */
#include "game/ui/gamewindows/FloorDesignViewsFactory.h"

#include "game/ui/gamewindows/FloorDesignWindow.h"
#include "game/ui/gamewindows/ViewTemplate.h"

namespace game {

FloorDesignView* FloorDesignViewsFactory::Create(engine::Transform& parent, const FloorDesignPtr& design) {
    const std::string& path =
        design && design->Premium ? Settings->FloorDesignViewPremiumPrefab.path : Settings->FloorDesignViewPrefab.path;
    auto* view = InstantiateViewTemplate<FloorDesignView>(container_, path, parent, "FloorDesignViewsFactory");
    if (!view) return nullptr;
    view->Initialize(design);
    return view;
}

}  // namespace game
