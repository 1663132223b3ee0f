#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "game/foundation/app/Config.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One level design: the area template to build. Name is the asset's name, the level's id.
struct LevelConfig {
    std::string Name;
    engine::TemplateRef LevelArea;

    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelArea", &LevelConfig::LevelArea);
    }
};

enum class LevelOrderType { Tutorial = 0, Main = 1, Randomized = 2, Looped = 3 };
inline constexpr std::pair<std::string_view, LevelOrderType> kLevelOrderTypeNames[] = {
    {"Tutorial", LevelOrderType::Tutorial},
    {"Main", LevelOrderType::Main},
    {"Randomized", LevelOrderType::Randomized},
    {"Looped", LevelOrderType::Looped},
};
constexpr std::span<const std::pair<std::string_view, LevelOrderType>> EnumEntries(LevelOrderType) {
    return kLevelOrderTypeNames;
}

struct LevelOrder {
    std::string LevelId;
    LevelOrderType Type = LevelOrderType::Tutorial;
    bool IsTutorial() const { return Type == LevelOrderType::Tutorial; }
};

// Maps a level number (from 1, without end) to a level design: the tutorial levels first, then the
// main ones; past the end a random, a cycling or the last main level.
class LevelsOrder : public Config {
public:
    static constexpr const char* DefaultPath = "Configs/LevelsOrder";

    bool CyclingEnabled = false;
    bool RandomEnabled = false;
    std::vector<LevelConfig> TutorialLevels;
    std::vector<LevelConfig> MainLevels;

    template <class R>
    static void Reflect(R& r) {
        Config::Reflect(r);
        r.Field("CyclingEnabled", &LevelsOrder::CyclingEnabled);
        r.Field("RandomEnabled", &LevelsOrder::RandomEnabled);
        r.Field("TutorialLevels", &LevelsOrder::TutorialLevels);
        r.Field("MainLevels", &LevelsOrder::MainLevels);
    }

    // Loads the asset (validated as it is read); an invalid order is still returned (it serves the
    // tutorial levels and refuses the others), a missing one gives null. Both log an error naming the path.
    static std::shared_ptr<const LevelsOrder> Load(std::string_view path = DefaultPath);

    // Every level number past the tutorial is served from MainLevels, and every level needs an area.
    // Logs one error per fault, naming where.
    bool Validate(std::string_view where) const;

    // Nothing for a level number that this order cannot serve (no main levels); the error is logged.
    std::optional<std::pair<LevelConfig, LevelOrder>> GetLevelConfig(int levelNumber) const;
};

struct LevelDelays : public Config {
    float End = 0;
    float Fail = 0;
    float Complete = 0;
    float LevelChanging = 0;

    template <class R>
    static void Reflect(R& r) {
        Config::Reflect(r);
        r.Field("End", &LevelDelays::End);
        r.Field("Fail", &LevelDelays::Fail);
        r.Field("Complete", &LevelDelays::Complete);
        r.Field("LevelChanging", &LevelDelays::LevelChanging);
    }
};

}  // namespace game

namespace engine {
// A level design is written as the resource path of its asset ("Configs/Levels/Main1"), whose last
// segment is its name, or inline as {"Name": .., "LevelArea": ..}.
template <>
struct Codec<game::LevelConfig> {
    static bool Read(const Json& j, game::LevelConfig& out, LoadContext& ctx);
    static Json Write(const game::LevelConfig& v) { return Json{{"Name", v.Name}, {"LevelArea", v.LevelArea.path}}; }
};
// A levels order is validated as it is read, so a broken one is reported before any level is asked of it.
template <>
struct Codec<game::LevelsOrder> {
    static bool Read(const Json& j, game::LevelsOrder& out, LoadContext& ctx) {
        bool ok = ReadFields(j, out, ctx);
        return out.Validate(ctx.path.empty() ? std::string_view(game::LevelsOrder::DefaultPath) : ctx.path) && ok;
    }
    static Json Write(const game::LevelsOrder& v) { return WriteFields(v); }
};
}  // namespace engine
