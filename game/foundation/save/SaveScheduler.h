#pragma once

#include "engine/di/Lifecycle.h"
#include "game/foundation/save/SaveContext.h"
#include "game/foundation/save/SaveWorker.h"
#include "game/foundation/save/Saveable.h"
#include "game/foundation/save/Saver.h"

namespace engine::di {
class Container;
}

namespace game {

// Turns the save requests of one frame into at most one save, late in the frame.
class SaveScheduler : public ISaveScheduler, public engine::di::ILateTickable {
public:
    SaveScheduler(ISaveContext& context, ISaveWorker& worker, ISaver& saver)
        : SaveContext(context), SaveWorker(worker), Saver(saver) {}
    explicit SaveScheduler(engine::di::Container& container);

    void ScheduleSave() override { frameSaveRequested = true; }
    void LateTick() override;

private:
    void PerformSave();

    ISaveContext& SaveContext;
    ISaveWorker& SaveWorker;
    ISaver& Saver;
    bool frameSaveRequested = false;
};

}  // namespace game
