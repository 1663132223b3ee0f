/*
 * Looks up booster settings by linear scan, the first match winning. A level without a row falls
 * back to the default offers, but a kind without a view setting gives null.
 */
#include "game/economy/boosters/PermanentBoostersSettings.h"

namespace game {

const PermanentBooster& PermanentBoostersSettings::ValueFor(int level) const {
    for (const auto& row : BoosterLevels)
        if (row.LevelNumber == level) return row;
    return DefaultBoostersValue;
}

const PermanentBoosterViewSetting* PermanentBoostersSettings::ViewSettingFor(PermanentBoosterType type) const {
    for (const auto& view : ViewSettings)
        if (view.Type == type) return &view;
    return nullptr;
}

}  // namespace game
