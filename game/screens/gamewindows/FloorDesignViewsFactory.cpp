/*
 * Creates a design's view under the given parent and fills it before returning it. A null design
 * gets the plain template. Settings is read without a check, so it must be injected before Create.
 */
#include "game/screens/gamewindows/FloorDesignViewsFactory.h"

#include "game/foundation/app/TemplateInstance.h"
#include "game/screens/gamewindows/FloorDesignWindow.h"

namespace game {

FloorDesignView* FloorDesignViewsFactory::Create(engine::Transform& parent, const FloorDesignPtr& design) {
    const engine::TemplateRef& prefab =
        design && design->Premium ? Settings->FloorDesignViewPremiumPrefab : Settings->FloorDesignViewPrefab;
    auto* view = InstantiateTemplateFor<FloorDesignView>(container_, prefab, &parent, "FloorDesignViewsFactory");
    if (!view) return nullptr;
    view->Initialize(design);
    return view;
}

}  // namespace game
