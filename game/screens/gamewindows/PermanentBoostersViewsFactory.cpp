/*
 * Builds a booster's view under the given parent and fills it from three sources: the offer
 * itself, the settings for its type and the boosters system's current level.
 */
#include "game/screens/gamewindows/PermanentBoostersViewsFactory.h"

#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/foundation/app/TemplateInstance.h"
#include "game/screens/gamewindows/PermanentBoostersWindow.h"

namespace game {

PermanentBoosterView* PermanentBoostersViewsFactory::Create(engine::Transform& parent,
                                                            const PermanentBoosterValue& booster) {
    auto* view = InstantiateTemplateFor<PermanentBoosterView>(container_, Settings->BoosterViewPrefab, &parent,
                                                              "PermanentBoostersViewsFactory");
    if (!view) return nullptr;
    // The level is read once here, so a view doesn't follow later level changes.
    view->Initialize(booster, Settings->ViewSettingFor(booster.Type), System->GetLevelOf(booster.Type));
    return view;
}

}  // namespace game
