#pragma once

#include "engine/core/Reflection.h"
#include "game/ui/localization/SystemLanguage.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One language the switch may offer.
struct LocalizationItem {
    SystemLanguage Language = SystemLanguage::English;
    std::string Icon;  // sprite name
    bool Disabled = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Language", &LocalizationItem::Language);
        r.Field("Icon", &LocalizationItem::Icon);
        r.Field("Disabled", &LocalizationItem::Disabled);
    }
};

// "Settings/LocalizationSettings": the languages offered, in order, and the two templates of the switch.
struct LocalizationSettings {
    static constexpr const char* kPath = "Settings/LocalizationSettings";
    std::string LocalizationItemPrefab;
    std::string LocalizationSwitchPanelPrefab;
    std::vector<LocalizationItem> Items;

    template <class R>
    static void Reflect(R& r) {
        r.Field("LocalizationItemPrefab", &LocalizationSettings::LocalizationItemPrefab);
        r.Field("LocalizationSwitchPanelPrefab", &LocalizationSettings::LocalizationSwitchPanelPrefab);
        r.Field("Items", &LocalizationSettings::Items);
    }

    // The asset, or (with one error line) English alone when it is missing.
    static std::shared_ptr<const LocalizationSettings> Load(std::string_view path = kPath);
};

}  // namespace game
