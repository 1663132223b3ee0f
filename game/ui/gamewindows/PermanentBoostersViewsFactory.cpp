#include "game/ui/gamewindows/PermanentBoostersViewsFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/ui/gamewindows/PermanentBoostersWindow.h"

namespace game {

PermanentBoosterView* PermanentBoostersViewsFactory::Create(engine::Transform& parent,
                                                            const PermanentBoosterValue& booster) {
    const std::string& path = Settings->BoosterViewPrefab.path;
    engine::GameObject* go = path.empty() ? nullptr : container_.InstantiatePrefab(path, &parent);
    auto* view = go ? go->GetComponentInChildren<PermanentBoosterView>(true) : nullptr;
    if (!view) {
        engine::Log::Error("PermanentBoostersViewsFactory: booster view template \"{}\" has no PermanentBoosterView",
                           path);
        if (go) engine::Destroy(go);
        return nullptr;
    }
    view->Initialize(booster, Settings->ViewSettingFor(booster.Type), System->GetLevelOf(booster.Type));
    return view;
}

}  // namespace game
