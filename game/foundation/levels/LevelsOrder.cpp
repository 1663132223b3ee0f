/*
 * Reads level designs from JSON, checks a whole order for faults and picks the design for a level
 * number. Load fetches the order as a resource; its codec calls the Read below for the designs and
 * then Validate. GetLevelConfig later works on the loaded lists alone and returns copies.
 */
#include "game/foundation/levels/LevelsOrder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace engine {

bool Codec<game::LevelConfig>::Read(const Json& j, game::LevelConfig& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string path = j.get<std::string>();
        const Json* asset = Resources::LoadJson(path);
        if (!asset) {
            ctx.Error("level config \"" + path + "\" not found");
            return false;
        }
        // "Configs/Levels/Main1" gives the name "Main1"; a path without a slash is the name as a
        // whole.
        auto slash = path.find_last_of('/');
        out.Name = slash == std::string::npos ? path : path.substr(slash + 1);
        // The asset gets its own context, so its errors are counted under its own path and apart
        // from those of the order that refers to it.
        LoadContext inner;
        inner.path = path;
        bool ok = ReadFields(*asset, out, inner);
        return ok && inner.errors == 0;
    }
    if (j.is_object()) {
        // Read by hand because LevelConfig::Reflect lists only LevelArea, so ReadFields would
        // leave Name unset.
        if (auto it = j.find("Name"); it != j.end() && it->is_string()) out.Name = it->get<std::string>();
        return ReadFields(j, out, ctx);
    }
    ctx.Error("expected a level config path");
    return false;
}

}  // namespace engine

namespace game {

static const ConfigRegistration<LevelsOrder> STOREYLINE_UNIQUE_NAME(levelsOrderRegistration)("LevelsOrder");
static const ConfigRegistration<LevelDelays> STOREYLINE_UNIQUE_NAME(levelDelaysRegistration)("LevelDelays");

std::shared_ptr<const LevelsOrder> LevelsOrder::Load(std::string_view path) {
    auto order = engine::Resources::Load<LevelsOrder>(path);
    if (!order) {
        engine::Log::Error("Levels order \"{}\" is missing: no level can be built", path);
        return nullptr;
    }
    return order;
}

bool LevelsOrder::Validate(std::string_view where) const {
    bool ok = true;
    if (MainLevels.empty()) {
        engine::Log::Error("Levels order \"{}\" has no MainLevels: levels past the {} tutorial levels cannot be built",
                           where, TutorialLevels.size());
        ok = false;
    }
    // Goes on after a fault, so one run logs every entry without an area.
    auto check = [&](const std::vector<LevelConfig>& list, const char* field) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].LevelArea.empty()) {
                engine::Log::Error("Levels order \"{}\": {}[{}] (\"{}\") has no LevelArea", where, field, i,
                                   list[i].Name);
                ok = false;
            }
    };
    check(TutorialLevels, "TutorialLevels");
    check(MainLevels, "MainLevels");
    return ok;
}

std::optional<std::pair<LevelConfig, LevelOrder>> LevelsOrder::GetLevelConfig(int levelNumber) const {
    // Level numbers start at 1; anything smaller is served as level 1.
    const long long i = levelNumber < 1 ? 0 : static_cast<long long>(levelNumber) - 1;
    const long long t = static_cast<long long>(TutorialLevels.size());
    const long long m = static_cast<long long>(MainLevels.size());
    auto make = [](const LevelConfig& config, LevelOrderType type) {
        return std::make_pair(config, LevelOrder{config.Name, type});
    };
    if (i < t) return make(TutorialLevels[static_cast<size_t>(i)], LevelOrderType::Tutorial);
    if (m == 0) {
        engine::Log::Error("Level {} cannot be built: the levels order has no MainLevels", levelNumber);
        return std::nullopt;
    }
    // Position among the main levels. With 3 tutorial and 4 main levels, number 5 gives i = 4 and
    // j = 1, the second main level.
    const long long j = i - t;
    if (j < m) return make(MainLevels[static_cast<size_t>(j)], LevelOrderType::Main);
    // Random wins when both flags are set. The draw is made on each call, so asking twice for one
    // number can give two designs; a caller that needs a stable answer has to keep the first.
    if (RandomEnabled)
        return make(MainLevels[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m) - 1))],
                    LevelOrderType::Randomized);
    // With m = 4, j = 4 starts again at index 0 and j = 9 gives index 1.
    if (CyclingEnabled) return make(MainLevels[static_cast<size_t>((j - m) % m)], LevelOrderType::Looped);
    return make(MainLevels.back(), LevelOrderType::Main);
}

}  // namespace game
