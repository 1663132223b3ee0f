/*
 * Reads the language settings asset and, when that fails, builds a replacement in memory, so the
 * caller never gets a null pointer.
 */
#include "game/ui/localization/LocalizationSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

std::shared_ptr<const LocalizationSettings> LocalizationSettings::Load(std::string_view path) {
    if (auto loaded = engine::Resources::Load<LocalizationSettings>(path)) return loaded;
    engine::Log::Error("Localization: the settings \"{}\" do not load; English alone is offered", path);
    auto fallback = std::make_shared<LocalizationSettings>();
    // The icon and both prefab names stay empty here.
    fallback->Items.push_back({SystemLanguage::English, {}, false});
    return fallback;
}

}  // namespace game
