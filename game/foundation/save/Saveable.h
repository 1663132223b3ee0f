#pragma once

#include "engine/di/Lifecycle.h"
#include "game/foundation/save/SaveModel.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace game {

// A service whose persistent state is one save record.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual void PrepareInitial() = 0;
    virtual void OnPostLoad(std::chrono::milliseconds sinceSave, SaveTime nowUtc) = 0;

    // The record class this service keeps, and the record moved in and out without its class.
    virtual std::type_index RecordType() const = 0;
    virtual std::shared_ptr<const ISaveComponent> SerializeRecord() = 0;
    // Throws when the record is not of RecordType or the service cannot take it.
    virtual void DeserializeRecord(const ISaveComponent& record, SaveTime saveTimeUtc) = 0;
    virtual std::string SaveableName() const { return typeid(*this).name(); }
};

template <class T>
class ISaveableOf : public ISaveable {
public:
    // A fresh record, or a copy of the live one that shares only what is never changed again: it is
    // encoded on another thread afterwards.
    virtual T Serialize() = 0;
    virtual void Deserialize(const T& record, SaveTime saveTimeUtc) = 0;
};

class ISaveableRegistry {
public:
    virtual ~ISaveableRegistry() = default;
    virtual const std::vector<ISaveable*>& Saveables() const = 0;
    virtual void Register(ISaveable& saveable) = 0;
};

// Registration order fixes the order of records in the file and of loading.
class SaveableRegistry : public ISaveableRegistry {
public:
    const std::vector<ISaveable*>& Saveables() const override { return saveables; }
    void Register(ISaveable& saveable) override { saveables.push_back(&saveable); }

private:
    std::vector<ISaveable*> saveables;
};

class ISaveScheduler {
public:
    virtual ~ISaveScheduler() = default;
    // Cheap: any number of calls in a frame make one save late in the frame.
    virtual void ScheduleSave() = 0;
};

// Base of a saveable service over record T. Subclasses list the base's inject points first in their
// own Reflect: `SaveableComponent<LevelSave>::Reflect(r);`
template <class T>
class SaveableComponent : public ISaveableOf<T>, public engine::di::IInitializable {
public:
    static_assert(std::is_base_of_v<ISaveComponent, T> && std::is_default_constructible_v<T>);

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SaveableComponent::SaveableRegistry);
        r.Inject(&SaveableComponent::SaveScheduler);
    }

    // An override must call this.
    void Initialize() override {
        if (!SaveableRegistry)
            throw std::logic_error(this->SaveableName() + " has no ISaveableRegistry: bind the saves module first");
        SaveableRegistry->Register(*this);
    }
    virtual T PrepareInitialSave() { return T{}; }
    void OnPostLoad(std::chrono::milliseconds, SaveTime) override {}

    void PrepareInitial() override { this->Deserialize(PrepareInitialSave(), SaveNow()); }

    std::type_index RecordType() const override { return std::type_index(typeid(T)); }
    std::shared_ptr<const ISaveComponent> SerializeRecord() override { return std::make_shared<T>(this->Serialize()); }
    void DeserializeRecord(const ISaveComponent& record, SaveTime saveTimeUtc) override {
        auto* typed = dynamic_cast<const T*>(&record);
        if (!typed) throw std::invalid_argument(std::string(typeid(record).name()) + " is not " + typeid(T).name());
        this->Deserialize(*typed, saveTimeUtc);
    }

    ISaveableRegistry* SaveableRegistry = nullptr;
    ISaveScheduler* SaveScheduler = nullptr;

protected:
    void ScheduleSave() {
        if (SaveScheduler) SaveScheduler->ScheduleSave();
    }
};

}  // namespace game
