#pragma once

#include "game/foundation/save/SaveInjector.h"
#include "game/foundation/save/SaveModel.h"
#include "game/foundation/save/Saveable.h"

#include <memory>

namespace engine::di {
class Container;
}

namespace game {

class ISaver {
public:
    virtual ~ISaver() = default;
    virtual void LoadFromSaves(const SaveData& data) = 0;
    virtual std::shared_ptr<LocalSaveData> CreateSave() = 0;
};

// Builds a save from every registered service, and applies a loaded one to them, in registry order.
class Saver : public ISaver {
public:
    Saver(ISaveableRegistry& registry, ISaveInjector& injector) : SaveableRegistry(registry), SaveInjector(injector) {}
    explicit Saver(engine::di::Container& container);

    // A service that cannot take its record, and every service after it, start from their initial
    // records (one error line), so start-up never waits on a service that was left without state.
    void LoadFromSaves(const SaveData& data) override;
    std::shared_ptr<LocalSaveData> CreateSave() override;

private:
    ISaveableRegistry& SaveableRegistry;
    ISaveInjector& SaveInjector;
    // What the loaded save held for a newer build: every save written in this run carries it on.
    std::shared_ptr<const CarriedSaveParts> carried_;
};

}  // namespace game
