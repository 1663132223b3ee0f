#include "game/foundation/save/Saver.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/foundation/save/Serialization.h"

#include <fmt/format.h>

#include <stdexcept>

namespace game {

Saver::Saver(engine::di::Container& container)
    : Saver(container.Resolve<ISaveableRegistry>(), container.Resolve<ISaveInjector>()) {}

void Saver::LoadFromSaves(const SaveData& data) {
    const auto& services = SaveableRegistry.Saveables();
    carried_ = data.Result ? data.Result->Carried : nullptr;
    if (data.IsInitial() || !data.Result) {
        for (auto* s : services) s->PrepareInitial();
        return;
    }
    const SaveTime saveTime = data.Result->Header.SaveTimestamp;
    for (size_t i = 0; i < services.size(); ++i) {
        if (SaveInjector.TryInjectSaves(data.Result->Components, *services[i], saveTime)) continue;
        // The failing service and those after it were not loaded: they start from their initial state, so
        // the game can go on; the failure itself is for the caller to report. No service is post-loaded.
        for (size_t k = i; k < services.size(); ++k) {
            try {
                services[k]->PrepareInitial();
            } catch (const std::exception& e) {
                engine::Log::Error("Error during deserializing: {}", e.what());
            }
        }
        throw std::runtime_error(fmt::format("Could not insert into {0}", services[i]->SaveableName()));
    }
    const SaveTime now = SaveNow();
    const auto since = now - saveTime;
    for (auto* s : services) s->OnPostLoad(since, now);
}

std::shared_ptr<LocalSaveData> Saver::CreateSave() {
    auto model = std::make_shared<SaveModel>();
    model->Header = {SaveNow(), Serialization::CurrentVersion()};
    for (auto* s : SaveableRegistry.Saveables()) model->Components.push_back(SaveInjector.GetSave(*s));
    model->Carried = carried_;
    return std::make_shared<LocalSaveData>(std::move(model), false);
}

}  // namespace game
