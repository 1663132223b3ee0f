#pragma once

#include "game/foundation/save/SaveRecords.h"
#include "game/foundation/save/Saveable.h"

#include <memory>
#include <vector>

namespace game {

// Moves records of one record type between services and the save model.
class SaveComponentInjector {
public:
    explicit SaveComponentInjector(const SaveRecordType& type) : type_(type) {}
    virtual ~SaveComponentInjector() = default;

    virtual bool CanWorkWith(const ISaveable& saveable) const { return saveable.RecordType() == type_.type; }
    // Deserialize failures are logged and give false.
    virtual bool TryInject(const ISaveComponent& record, ISaveable& saveable, SaveTime saveTimeUtc) const;
    virtual std::shared_ptr<const ISaveComponent> GetSaveToInject(
        const std::vector<std::shared_ptr<const ISaveComponent>>& records) const;
    virtual std::shared_ptr<const ISaveComponent> ExtractSave(ISaveable& saveable) const;

    const SaveRecordType& type() const { return type_; }

private:
    const SaveRecordType& type_;
};

class ISaveInjector {
public:
    virtual ~ISaveInjector() = default;
    virtual void AutoRegisterSaves() = 0;
    virtual bool TryInjectSaves(const std::vector<std::shared_ptr<const ISaveComponent>>& records, ISaveable& saveable,
                                SaveTime saveTimeUtc) = 0;
    virtual std::shared_ptr<const ISaveComponent> GetSave(ISaveable& saveable) = 0;
};

class SaveInjector : public ISaveInjector {
public:
    // One injector per registered record type.
    void AutoRegisterSaves() override;
    // A missing record gives the service its initial one.
    bool TryInjectSaves(const std::vector<std::shared_ptr<const ISaveComponent>>& records, ISaveable& saveable,
                        SaveTime saveTimeUtc) override;
    std::shared_ptr<const ISaveComponent> GetSave(ISaveable& saveable) override;

private:
    const SaveComponentInjector& Find(const ISaveable& saveable) const;
    std::vector<std::unique_ptr<SaveComponentInjector>> injectors;
};

}  // namespace game
