#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "game/economy/boosters/PermanentBoosterType.h"
#include "game/economy/drops/DropSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// One offer: choosing it adds Coefficient to its kind. weight steers how often it is offered.
struct PermanentBoosterValue {
    PermanentBoosterType Type = PermanentBoosterType::None;
    float Coefficient = 0;
    int weight = 0;

    int Weight() const { return weight; }
    bool operator==(const PermanentBoosterValue&) const = default;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &PermanentBoosterValue::Type);
        r.Field("Coefficient", &PermanentBoosterValue::Coefficient);
        r.Field("weight", &PermanentBoosterValue::weight);
    }
};

// The offers of one player level, and how many of them to show.
struct PermanentBooster {
    int LevelNumber = 0;
    std::vector<PermanentBoosterValue> BoosterValues;
    DropCountRange DropCount;

    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelNumber", &PermanentBooster::LevelNumber);
        r.Field("BoosterValues", &PermanentBooster::BoosterValues);
        r.Field("DropCount", &PermanentBooster::DropCount);
    }
};

struct PermanentBoosterViewSetting {
    PermanentBoosterType Type = PermanentBoosterType::None;
    // A sprite name under "Sprites/".
    std::string Icon;
    std::string Description;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &PermanentBoosterViewSetting::Type);
        r.Field("Icon", &PermanentBoosterViewSetting::Icon);
        r.Field("Description", &PermanentBoosterViewSetting::Description);
    }
};

// "Settings/Game/PermanentBoostersSettings": the offers per player level and how each kind is shown.
struct PermanentBoostersSettings {
    std::vector<PermanentBooster> BoosterLevels;
    // For the levels without a row of their own.
    PermanentBooster DefaultBoostersValue;
    std::vector<PermanentBoosterViewSetting> ViewSettings;
    engine::TemplateRef BoosterViewPrefab;

    const PermanentBooster& ValueFor(int level) const;
    const PermanentBoosterViewSetting* ViewSettingFor(PermanentBoosterType type) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("BoosterLevels", &PermanentBoostersSettings::BoosterLevels);
        r.Field("DefaultBoostersValue", &PermanentBoostersSettings::DefaultBoostersValue);
        r.Field("ViewSettings", &PermanentBoostersSettings::ViewSettings);
        r.Field("BoosterViewPrefab", &PermanentBoostersSettings::BoosterViewPrefab);
    }
};

}  // namespace game
