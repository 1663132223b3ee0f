#include "game/foundation/save/SaveScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"

namespace game {

SaveScheduler::SaveScheduler(engine::di::Container& container)
    : SaveScheduler(container.Resolve<ISaveContext>(), container.Resolve<ISaveWorker>(), container.Resolve<ISaver>()) {}

void SaveScheduler::LateTick() {
    if (!frameSaveRequested) return;
    frameSaveRequested = false;
    PerformSave();
}

void SaveScheduler::PerformSave() {
    if (SaveContext.IsBlocked()) {
        std::string names;
        for (auto b : SaveContext.SaveBlockers()) names += (names.empty() ? "" : ",") + engine::EnumToString(b);
        engine::Log::Warning("Save was not performed - {}", names);
        return;
    }
    // A service that cannot give its record fails this save only; the next change asks again.
    try {
        SaveWorker.Write(Saver.CreateSave());
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
    }
}

}  // namespace game
