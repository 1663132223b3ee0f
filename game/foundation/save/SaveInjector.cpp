/*
 * Moves save records between services and the record list of a save, matching them by exact record
 * type. AutoRegisterSaves must run first, since both directions go through Find, which throws
 * std::logic_error when no injector fits. Loading picks the matching record and deserializes it
 * into the service, while saving asks the service for a record and refuses a null one.
 */
#include "game/foundation/save/SaveInjector.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <typeindex>

namespace game {

bool SaveComponentInjector::TryInject(const ISaveComponent& record, ISaveable& saveable, SaveTime saveTimeUtc) const {
    // typeid on the reference gives the record's dynamic type, so a class derived from the
    // registered one does not match.
    if (std::type_index(typeid(record)) != type_.type || !CanWorkWith(saveable)) return false;
    try {
        saveable.DeserializeRecord(record, saveTimeUtc);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Error during deserializing: {}", e.what());
        return false;
    }
}

std::shared_ptr<const ISaveComponent> SaveComponentInjector::GetSaveToInject(
    const std::vector<std::shared_ptr<const ISaveComponent>>& records) const {
    for (auto& r : records) {
        if (!r) continue;
        const ISaveComponent& record = *r;
        if (std::type_index(typeid(record)) == type_.type) return r;
    }
    return nullptr;
}

std::shared_ptr<const ISaveComponent> SaveComponentInjector::ExtractSave(ISaveable& saveable) const {
    if (!CanWorkWith(saveable))
        throw std::logic_error(saveable.SaveableName() + " is not ISaveable<" + type_.typeName + ">");
    return saveable.SerializeRecord();
}

void SaveInjector::AutoRegisterSaves() {
    std::string lines;
    for (const auto* type : SaveRecordTypes::All()) {
        bool duplicate = false;
        // A second call adds nothing: a type that is already held is logged and skipped. That
        // keeps at most one injector per type, so the first match in Find is the only one.
        for (auto& i : injectors) duplicate = duplicate || i->type().type == type->type;
        if (duplicate) {
            engine::Log::Error("trying to add duplicate injector: {0}, ignoring", type->typeName);
            continue;
        }
        injectors.push_back(std::make_unique<SaveComponentInjector>(*type));
        lines += fmt::format("{0} save are successfully registered\n", type->typeName);
    }
    engine::Log::Info("Register saves:\n{}", lines);
}

const SaveComponentInjector& SaveInjector::Find(const ISaveable& saveable) const {
    for (auto& i : injectors)
        if (i->CanWorkWith(saveable)) return *i;
    throw std::logic_error("No save injector found for type " + saveable.SaveableName() +
                           " - probably, you forget to register type");
}

bool SaveInjector::TryInjectSaves(const std::vector<std::shared_ptr<const ISaveComponent>>& records,
                                  ISaveable& saveable, SaveTime saveTimeUtc) {
    const auto& injector = Find(saveable);
    // Only a missing record leads to PrepareInitial; a record that fails to deserialize gives
    // false, without that call.
    if (auto record = injector.GetSaveToInject(records)) return injector.TryInject(*record, saveable, saveTimeUtc);
    saveable.PrepareInitial();
    return true;
}

std::shared_ptr<const ISaveComponent> SaveInjector::GetSave(ISaveable& saveable) {
    auto record = Find(saveable).ExtractSave(saveable);
    if (!record) throw std::logic_error("Null came from " + saveable.SaveableName());
    return record;
}

}  // namespace game
