#include "game/foundation/levelstate/LevelStateSaver.h"

#include "engine/core/Log.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/save/SaveRecords.h"

#include <exception>
#include <typeinfo>

namespace game {

static const SaveRecordRegistration<LevelStateSave> STOREYLINE_UNIQUE_NAME(levelsStateRecord)("LevelsState");

void LevelStateSaver::Initialize() {
    SaveableComponent<LevelStateSave>::Initialize();
    if (signalBus_) {
        subscriptions_ += signalBus_->Subscribe<LevelReadyToStart>([this] { ApplySaveData(); });
        subscriptions_ += signalBus_->Subscribe<LevelSaveableUpdated>([this] { ScheduleSave(); });
    }
    // Both pausing and resuming ask for a save.
    if (ApplicationEventsTracker)
        subscriptions_ += ApplicationEventsTracker->ApplicationPause().Subscribe([this](bool) { ScheduleSave(); });
}

void LevelStateSaver::Deserialize(const LevelStateSave& record, SaveTime) {
    // The states are never changed in place, so the loaded ones can be shared.
    save_ = std::make_shared<LevelStateSave>(record);
    bool first = !saveLoaded_;
    saveLoaded_ = true;
    if (first) onSaveLoaded_.Invoke();
}

LevelSaveablesRegistry* LevelStateSaver::CurrentRegistry() const {
    auto* area = CurrentLevelArea<LevelAreaBase>(LevelParent);
    return area ? area->Registry() : nullptr;
}

void LevelStateSaver::ApplySaveData() {
    auto* registry = CurrentRegistry();
    if (!registry) {
        engine::Log::Warning("Level states not applied: no level area is ready");
        return;
    }
    registry->FindSaveables();
    if (!LevelProvider) return;
    const int number = LevelProvider->CurrentLevelNumber();
    // Collection keeps to this area and this number until the next area is ready, so a save taken
    // between building the next level and creating its area never files old objects under the new number.
    readyRegistry_ = engine::Ref(registry);
    readyLevelNumber_ = number;
    if (!save_) return;
    auto entry = save_->LevelsState.find(number);
    if (entry == save_->LevelsState.end()) return;
    for (auto* saveable : registry->LevelSaveable()) {
        auto stored = entry->second.SaveableStates.find(saveable->Id());
        // A state this build could not read was reported then; the object keeps its template's state.
        if (stored == entry->second.SaveableStates.end() || !stored->second || IsCarried(*stored->second)) continue;
        // One broken object must not keep the others from their states, nor stop the level's start.
        std::shared_ptr<LevelSaveableState> initial;
        try {
            initial = saveable->SerializeBase();
            saveable->DeserializeBase(*stored->second);
        } catch (const std::exception& e) {
            engine::Log::Error("Saved state of \"{}\" in level {} could not be applied: {}; it starts from its initial state",
                               saveable->Id(), number, e.what());
            try {
                if (initial) saveable->DeserializeBase(*initial);
            } catch (const std::exception&) {
                engine::Log::Error("\"{}\" could not be given back its initial state", saveable->Id());
            }
        }
    }
}

LevelStateSave LevelStateSaver::Serialize() {
    if (!save_) return LevelStateSave{};
    // Before any area is ready (a pause right after start), or once it is gone, there is nothing to collect.
    if (auto* registry = readyRegistry_.Get()) {
        auto& level = save_->LevelsState[readyLevelNumber_];
        for (auto* saveable : registry->LevelSaveable()) {
            try {
                if (auto state = saveable->SerializeBase()) {
                    auto& slot = level.SaveableStates[saveable->Id()];
                    // What a newer build added to this state lives on in the state that replaces it.
                    if (slot && !slot->carriedMembers.is_null()) {
                        const LevelSaveableState& before = *slot;
                        const LevelSaveableState& after = *state;
                        if (typeid(before) == typeid(after)) state->carriedMembers = before.carriedMembers;
                    }
                    slot = std::move(state);
                }
            } catch (const std::exception& e) {
                engine::Log::Error("State of \"{}\" could not be collected: {}; its stored state is kept",
                                   saveable->Id(), e.what());
            }
        }
    }
    // Shares every level's states with the live record; the next collection copies the current level's.
    return *save_;
}

}  // namespace game
