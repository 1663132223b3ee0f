#include "game/foundation/flow/LevelFlowCommands.h"

#include "engine/core/Log.h"
#include "game/foundation/levelstate/LevelStateSaver.h"

#include <memory>

namespace game {

void PrepareCurrentLevelCommand::Execute() {
    Lock();
    readySubscription_ = SignalBus->Subscribe<LevelReadyToStart>([this] {
        readySubscription_.Disconnect();
        Unlock();
    });
    LevelProvider->PrepareLevel();
    auto level = LevelProvider->CurrentLevel();
    if (!level) {
        // The levels order has already said why; waiting for a level that cannot come would hang the
        // home screen for good.
        engine::Log::Error("PrepareCurrentLevelCommand: no level {0} to prepare; the chain stops",
                           LevelProvider->CurrentLevelNumber());
        readySubscription_.Disconnect();
        Cancel(false);
        Unlock();
        return;
    }
    SignalBus->Fire(PrepareLevel{level});
}

LoadLevelCommand::LoadLevelCommand(engine::di::Container& container)
    : StateSaver(container.TryResolve<LevelStateSaver>()) {}

void LoadLevelCommand::Execute() {
    if (!Signal || !Signal->Level) {
        engine::Log::Error("LoadLevelCommand: PrepareLevel carries no level; nothing is loaded");
        return;
    }
    std::shared_ptr<const Level> level = Signal->Level;
    if (auto* parent = LevelParent->Instance())
        parent->CreateLevel(level->Config);
    else
        engine::Log::Error("LoadLevelCommand: no level host in the scene; level {0} has no area", level->LevelNumber);

    if (!StateSaver || StateSaver->SaveLoaded()) {
        SignalBus->Fire(LevelReadyToStart{level});
        return;
    }
    // This command ends with its chain; the wait for the saver lives in the subscription itself.
    auto subscription = std::make_shared<engine::Connection>();
    engine::di::SignalBus* bus = SignalBus;
    *subscription = StateSaver->OnSaveLoaded().Subscribe([subscription, bus, level] {
        subscription->Disconnect();
        bus->Fire(LevelReadyToStart{level});
    });
}

}  // namespace game
