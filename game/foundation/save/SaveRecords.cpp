#include "game/foundation/save/SaveRecords.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {
std::vector<SaveRecordType>& Table() {
    static std::vector<SaveRecordType> table;
    return table;
}
}  // namespace

void SaveRecordTypes::Add(SaveRecordType type) {
    for (auto& t : Table())
        if (t.saveName == type.saveName || t.type == type.type)
            throw std::logic_error("save record registered twice: " + type.saveName);
    Table().push_back(std::move(type));
}

const SaveRecordType* SaveRecordTypes::FindByName(std::string_view saveName) {
    for (auto& t : Table())
        if (t.saveName == saveName) return &t;
    return nullptr;
}

const SaveRecordType* SaveRecordTypes::FindByType(std::type_index type) {
    for (auto& t : Table())
        if (t.type == type) return &t;
    return nullptr;
}

std::vector<const SaveRecordType*> SaveRecordTypes::All() {
    std::vector<const SaveRecordType*> out;
    for (auto& t : Table()) out.push_back(&t);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->saveName < b->saveName; });
    return out;
}

void StripNulls(engine::Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                it = value.erase(it);
            } else {
                StripNulls(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& e : value) StripNulls(e);
    }
}

}  // namespace game
