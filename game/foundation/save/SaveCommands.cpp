/*
 * Start steps that carry the save from disk to the services: one reads it through the pipeline
 * into the holder, one takes it from the holder and applies it, and one lifts the initial block on
 * saving.
 */
#include "game/foundation/save/SaveCommands.h"

#include "engine/core/Log.h"

namespace game {

void StartProcessingSavesCommand::ReadNow() {
    auto result = pipeline_->GetSaveModel(*files_);
    auto data = std::make_shared<LocalSaveData>(result.Model, result.HasErrors);
    // A save read with errors is dropped whole, even if parts of it were decoded.
    if (data->IsEmpty() || data->HasErrors)
        holder_->SetSave(std::make_shared<InitialSaveData>());
    else
        holder_->SetSave(std::move(data));
}

engine::Routine StartProcessingSavesCommand::Execute() {
    ReadNow();
    co_return;
}

void WaitAndApplySaveCommand::Apply(const SaveData& data) {
    try {
        saver_->LoadFromSaves(data);
    } catch (const std::exception& e) {
        engine::Log::Error("Critical error occured during save applying");
        engine::Log::Error("{}", e.what());
    }
}

engine::Routine WaitAndApplySaveCommand::Execute() {
    // A null save is skipped, leaving the services untouched.
    auto save = co_await holder_->RetrieveAsync();
    if (save) Apply(*save);
}

engine::Routine TryUnblockSavesCommand::Execute() {
    context_->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    co_return;
}

}  // namespace game
