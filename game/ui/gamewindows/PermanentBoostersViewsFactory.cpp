/*
 * Makes one permanent booster's view from the template the settings name, under the given parent,
 * then fills it with the booster's value, the view settings for its type and the level the system
 * reports.
 */
#include "game/ui/gamewindows/PermanentBoostersViewsFactory.h"

#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/ui/gamewindows/PermanentBoostersWindow.h"
#include "game/ui/gamewindows/ViewTemplate.h"

namespace game {

PermanentBoosterView* PermanentBoostersViewsFactory::Create(engine::Transform& parent,
                                                            const PermanentBoosterValue& booster) {
    const std::string& path = Settings->BoosterViewPrefab.path;
    auto* view =
        InstantiateViewTemplate<PermanentBoosterView>(container_, path, parent, "PermanentBoostersViewsFactory");
    // The helper has already logged the failure and destroyed what it made.
    if (!view) return nullptr;
    view->Initialize(booster, Settings->ViewSettingFor(booster.Type), System->GetLevelOf(booster.Type));
    return view;
}

}  // namespace game
