#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <vector>

namespace game {

struct BuildingLevelsBuyZoneBlockerState : LevelSaveableState {
    std::vector<int> UnlockedLevels;
    template <class R>
    static void Reflect(R& r) {
        r.Field("UnlockedLevels", &BuildingLevelsBuyZoneBlockerState::UnlockedLevels);
    }
};

// Keeps chosen floor bases of the building closed (their buying zone off) until the level opens them,
// and remembers per level which it opened.
class BuildingLevelsBuyZoneBlocker : public LevelSaveable<BuildingLevelsBuyZoneBlockerState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("multiStoreyBuilding", &BuildingLevelsBuyZoneBlocker::multiStoreyBuilding);
        r.Field("initiallyLockedLevels", &BuildingLevelsBuyZoneBlocker::initiallyLockedLevels);
        r.Field("levelToUnlock", &BuildingLevelsBuyZoneBlocker::levelToUnlock);
        r.Field("unlockedLevels", &BuildingLevelsBuyZoneBlocker::unlockedLevels);
        r.Method("TryUnlock", &BuildingLevelsBuyZoneBlocker::TryUnlock);
        r.Method("Unlock_DEBUG", &BuildingLevelsBuyZoneBlocker::Unlock_DEBUG);
    }

    void Start() override;
    void OnDestroy() override { baseCreated_.Disconnect(); }

    // Opens the base with this index. A base not built yet is only announced: it is still closed when
    // it comes.
    void TryUnlock(int index);
    void Unlock_DEBUG() { TryUnlock(levelToUnlock); }
    bool Unlocked(int index) const;

    BuildingLevelsBuyZoneBlockerState Serialize() override;
    void Deserialize(const BuildingLevelsBuyZoneBlockerState& state) override { unlockedLevels = state.UnlockedLevels; }

    engine::Event<> OnUnlock;
    engine::Ref<MultiStoreyBuilding> multiStoreyBuilding;
    std::vector<int> initiallyLockedLevels;
    int levelToUnlock = 0;
    std::vector<int> unlockedLevels;

private:
    void TryLock(int index);
    void SetZoneActive(int index, bool active);

    engine::Connection baseCreated_;
};

}  // namespace game
