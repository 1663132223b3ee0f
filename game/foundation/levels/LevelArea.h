#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/economy/moneycase/IPassiveIncome.h"
#include "game/foundation/levelstate/LevelSaveablesRegistry.h"
#include "game/unit/player/Player.h"

#include <vector>

namespace game {

class ISandBoxable {
public:
    virtual ~ISandBoxable() = default;
    virtual void Initialize() = 0;
};

// Marks an area kept in place for design work: the host never replaces or destroys an active sandbox.
class SandBox : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Active", &SandBox::Active);
    }
    void Start() override;

    bool Active = false;
    std::vector<ISandBoxable*> Parts;
};

// The root of every level area template: one building site with its objects and its per-level state.
class LevelArea : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Player", &LevelArea::Player);
        r.Field("Building", &LevelArea::Building);
        r.Field("OneStoreyBuildings", &LevelArea::OneStoreyBuildings);
        r.Field("AdBlockingBuildings", &LevelArea::AdBlockingBuildings);
        r.Field("SaveablesRegistry", &LevelArea::SaveablesRegistry);
        r.Field("LevelGoal", &LevelArea::LevelGoal);
        r.Field("PassiveIncome", &LevelArea::PassiveIncome);
        r.Inject(&LevelArea::signalBus_);
    }

    void Awake() override;
    void Start() override;

    bool IsActiveSandBox() const;
    LevelSaveablesRegistry* Registry() const { return SaveablesRegistry.Get(); }

    engine::Ref<game::Player> Player;
    // The site's multi-storey building; none on a level without one.
    engine::Ref<MultiStoreyBuilding> Building;
    // The site's one-storey buildings, in the order the builder-bot offer looks at them.
    std::vector<engine::Ref<OneStoryBuilding>> OneStoreyBuildings;
    // Interstitials wait until one of these is built; an empty list holds none back.
    std::vector<engine::Ref<OneStoryBuilding>> AdBlockingBuildings;
    bool AllowsAds() const;
    engine::Ref<LevelSaveablesRegistry> SaveablesRegistry;
    // The object of the level's residents goal; the level-goal camera looks at it. Set in the template.
    engine::Ref<engine::GameObject> LevelGoal;
    // The site's passive income (a component paying one); the first active one when the template names none.
    engine::Ref<engine::Component> PassiveIncome;
    IPassiveIncome* Income() const { return dynamic_cast<IPassiveIncome*>(PassiveIncome.Get()); }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
};

}  // namespace game
