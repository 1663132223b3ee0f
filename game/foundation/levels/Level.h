#pragma once

#include "game/foundation/levels/LevelsOrder.h"

#include <memory>

namespace game {

// One built level: its number (from 1), its design and where the design came from.
struct Level {
    int LevelNumber = 1;
    LevelConfig Config;
    LevelOrder Order;

    const engine::TemplateRef& LevelAreaPrefab() const { return Config.LevelArea; }
};

class ILevelBuilder {
public:
    virtual ~ILevelBuilder() = default;
    // Null when the levels order cannot serve the number (logged).
    virtual std::shared_ptr<const Level> BuildLevel(int levelNumber) = 0;
};

class PrefabLevelBuilder : public ILevelBuilder {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PrefabLevelBuilder::levelsOrder_);
    }
    PrefabLevelBuilder() = default;
    explicit PrefabLevelBuilder(const LevelsOrder& order) : levelsOrder_(&order) {}

    std::shared_ptr<const Level> BuildLevel(int levelNumber) override;

private:
    const LevelsOrder* levelsOrder_ = nullptr;
};

}  // namespace game
