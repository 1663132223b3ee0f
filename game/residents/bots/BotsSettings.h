#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

enum class BotType : int32_t {
    Builder = 0,
};

inline constexpr std::array<std::pair<std::string_view, BotType>, 1> kBotTypeNames{{
    {"Builder", BotType::Builder},
}};
constexpr std::span<const std::pair<std::string_view, BotType>> EnumEntries(BotType) { return kBotTypeNames; }

// No type: what a row whose type does not read (a kind a newer build knows) keeps, so it serves none.
inline constexpr BotType kNoBotType = static_cast<BotType>(-1);

struct BotSetting {
    BotType Type = kNoBotType;
    // A template whose root carries a Bot.
    engine::TemplateRef Prefab;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &BotSetting::Type).Field("Prefab", &BotSetting::Prefab);
    }
};

// "Settings/Game/BotsSettings": the template of each kind of bot the game makes at run time.
struct BotsSettings {
    std::vector<BotSetting> bots;

    // The first row of that type wins; null when no row names a template for it.
    const engine::TemplateRef* BotOfType(BotType type) const {
        for (const auto& row : bots)
            if (row.Type == type) return row.Prefab.empty() ? nullptr : &row.Prefab;
        return nullptr;
    }

    template <class R>
    static void Reflect(R& r) {
        r.Field("bots", &BotsSettings::bots);
    }
};

}  // namespace game
