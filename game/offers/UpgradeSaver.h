#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>

namespace game {

class ActivityUpgrader;

struct UpgradeState : LevelSaveableState {
    bool IsUpgrade = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("IsUpgrade", &UpgradeState::IsUpgrade);
    }
};

// Keeps a business upgraded across reloads: a restored upgrade runs again, and its keys gate goes.
class UpgradeSaver : public LevelSaveable<UpgradeState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnUpgraded", &UpgradeSaver::OnUpgraded)
            .Field("activityUpgrader", &UpgradeSaver::activityUpgrader)
            .Field("keysBuyZoneContainer", &UpgradeSaver::keysBuyZoneContainer);
    }

    void Start() override;
    void OnDestroy() override { upgraded_.Disconnect(); }

    UpgradeState Serialize() override;
    void Deserialize(const UpgradeState& state) override;

    engine::EditorEvent OnUpgraded;
    engine::Ref<ActivityUpgrader> activityUpgrader;
    // The object of the keys gate and money zone the upgrade is bought through.
    engine::Ref<engine::GameObject> keysBuyZoneContainer;
    std::optional<UpgradeState> state;

private:
    void Listen();

    engine::Connection upgraded_;
    // A restored upgrade replays the upgrade, which must not count as a new one.
    bool restoring_ = false;
};

}  // namespace game
