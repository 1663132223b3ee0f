#pragma once

#include "engine/core/Reflection.h"
#include "engine/di/TypeName.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace game {

// Marker base of save records: plain structs with a field visitor, each with one save name.
class ISaveComponent {
public:
    virtual ~ISaveComponent() = default;
};

// One record type of the save file: its save name and how to make, read and write it.
struct SaveRecordType {
    std::string saveName;
    std::type_index type = std::type_index(typeid(void));
    std::string typeName;
    std::shared_ptr<ISaveComponent> (*create)() = nullptr;
    bool (*read)(const engine::Json& json, ISaveComponent& record, engine::LoadContext& ctx) = nullptr;
    engine::Json (*write)(const ISaveComponent& record) = nullptr;
    bool (*knowsMember)(std::string_view member) = nullptr;
};

// The fixed table of record types, filled by the registration lines before main.
class SaveRecordTypes {
public:
    static void Add(SaveRecordType type);
    static const SaveRecordType* FindByName(std::string_view saveName);
    static const SaveRecordType* FindByType(std::type_index type);
    // Sorted by save name, so logs and tools do not depend on link order.
    static std::vector<const SaveRecordType*> All();
    template <class T>
    static const SaveRecordType* Of() {
        return FindByType(std::type_index(typeid(T)));
    }
};

// Removes null members of objects at every depth: the save leaves absent values out.
void StripNulls(engine::Json& value);

template <class T>
engine::Json WriteRecord(const T& record) {
    engine::Json out = engine::WriteFields(record);
    StripNulls(out);
    return out;
}

// The registration line of a record type, in its source file:
// `static const game::SaveRecordRegistration<LevelSave> saveRecord("LevelSave");`
template <class T>
struct SaveRecordRegistration {
    static_assert(std::is_base_of_v<ISaveComponent, T>, "a save record derives from ISaveComponent");
    static_assert(std::is_default_constructible_v<T>, "a save record needs a parameterless constructor");
    explicit SaveRecordRegistration(std::string saveName, std::string typeName = engine::di::TypeName<T>()) {
        SaveRecordType t;
        t.saveName = std::move(saveName);
        t.type = std::type_index(typeid(T));
        t.typeName = std::move(typeName);
        t.create = [] { return std::shared_ptr<ISaveComponent>(std::make_shared<T>()); };
        t.read = [](const engine::Json& j, ISaveComponent& r, engine::LoadContext& ctx) {
            return engine::ReadFields(j, static_cast<T&>(r), ctx);
        };
        t.write = [](const ISaveComponent& r) { return WriteRecord(static_cast<const T&>(r)); };
        t.knowsMember = [](std::string_view member) {
            for (auto& f : engine::ReflectionOf<T>().fields)
                if (f.name == member) return true;
            return false;
        };
        SaveRecordTypes::Add(std::move(t));
    }
};

}  // namespace game
