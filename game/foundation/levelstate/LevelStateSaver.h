#pragma once

#include "engine/core/Event.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/save/SharedMap.h"
#include "game/foundation/save/Saveable.h"
#include "game/foundation/values/ApplicationEventsTracker.h"

#include <map>
#include <memory>
#include <string>

// The per-level record shares its name with the level-state bits of the level provider, so it lives in a
// namespace of its own.
namespace game::levelstate {

// The saved states of one level's objects, by object id. Shared between snapshots until it changes, so
// a snapshot copies the states of the level being played only.
struct LevelState {
    SharedMap<std::string, std::shared_ptr<LevelSaveableState>> SaveableStates;

    template <class R>
    static void Reflect(R& r) {
        r.Field("SaveableStates", &LevelState::SaveableStates);
    }
};

}  // namespace game::levelstate

namespace game {

// "LevelsState": every level played, by level number. Entries are never removed.
struct LevelStateSave : ISaveComponent {
    std::map<int, levelstate::LevelState> LevelsState;

    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelsState", &LevelStateSave::LevelsState);
    }
};

// Keeps the states of every level's objects: collects them from the current area whenever a save is
// taken, and hands them back to a level's objects when its area is ready.
class LevelStateSaver : public SaveableComponent<LevelStateSave> {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableComponent<LevelStateSave>::Reflect(r);
        r.Inject(&LevelStateSaver::LevelProvider);
        r.Inject(&LevelStateSaver::LevelParent);
        r.Inject(&LevelStateSaver::signalBus_);
        r.Inject(&LevelStateSaver::ApplicationEventsTracker);
    }

    void Initialize() override;
    LevelStateSave Serialize() override;
    void Deserialize(const LevelStateSave& record, SaveTime saveTimeUtc) override;
    std::string SaveableName() const override { return "LevelStateSaver"; }

    // On every LevelReadyToStart: the stored states of the current level go to the area's objects.
    void ApplySaveData();

    bool SaveLoaded() const { return saveLoaded_; }
    engine::Event<>& OnSaveLoaded() { return onSaveLoaded_; }
    const LevelStateSave* Save() const { return save_.get(); }

    ILevelProvider* LevelProvider = nullptr;
    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    IApplicationEventsTracker* ApplicationEventsTracker = nullptr;

private:
    LevelSaveablesRegistry* CurrentRegistry() const;

    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections subscriptions_;
    engine::Event<> onSaveLoaded_;
    std::shared_ptr<LevelStateSave> save_;
    engine::Ref<LevelSaveablesRegistry> readyRegistry_;
    int readyLevelNumber_ = 0;
    bool saveLoaded_ = false;
};

}  // namespace game
