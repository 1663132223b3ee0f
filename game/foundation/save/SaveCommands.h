#pragma once

#include "game/foundation/commands/Command.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SaveContext.h"
#include "game/foundation/save/SaveHolder.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/Saver.h"

namespace game {

// Start step: reads the save file and hands the result to the holder (a fresh start when it is empty
// or broken).
class StartProcessingSavesCommand : public Command {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&StartProcessingSavesCommand::pipeline_);
        r.Inject(&StartProcessingSavesCommand::files_);
        r.Inject(&StartProcessingSavesCommand::holder_);
    }
    engine::Routine Execute() override;
    void ReadNow();  // the same, synchronously

    SavePipeline* pipeline_ = nullptr;
    ISaveIoWorker* files_ = nullptr;
    SaveHolder* holder_ = nullptr;
};

// Start step: applies the save to every service; a failure is logged and the start goes on.
class WaitAndApplySaveCommand : public Command {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&WaitAndApplySaveCommand::holder_);
        r.Inject(&WaitAndApplySaveCommand::saver_);
    }
    engine::Routine Execute() override;
    void Apply(const SaveData& data);

    SaveHolder* holder_ = nullptr;
    ISaver* saver_ = nullptr;
};

// Start step: lifts the initial block on saves.
class TryUnblockSavesCommand : public Command {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&TryUnblockSavesCommand::context_);
    }
    engine::Routine Execute() override;

    ISaveContext* context_ = nullptr;
};

}  // namespace game
