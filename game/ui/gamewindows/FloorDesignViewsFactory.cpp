#include "game/ui/gamewindows/FloorDesignViewsFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/ui/gamewindows/FloorDesignWindow.h"

namespace game {

FloorDesignView* FloorDesignViewsFactory::Create(engine::Transform& parent, const FloorDesignPtr& design) {
    const std::string& path =
        design && design->Premium ? Settings->FloorDesignViewPremiumPrefab.path : Settings->FloorDesignViewPrefab.path;
    engine::GameObject* go = path.empty() ? nullptr : container_.InstantiatePrefab(path, &parent);
    auto* view = go ? go->GetComponentInChildren<FloorDesignView>(true) : nullptr;
    if (!view) {
        engine::Log::Error("FloorDesignViewsFactory: design view template \"{}\" has no FloorDesignView", path);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    view->Initialize(design);
    return view;
}

}  // namespace game
