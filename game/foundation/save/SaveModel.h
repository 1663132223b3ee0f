#pragma once

#include "game/foundation/save/SaveRecords.h"

#include <chrono>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace game {

using SaveClock = std::chrono::system_clock;
using SaveTime = std::chrono::time_point<SaveClock, std::chrono::milliseconds>;

inline SaveTime SaveNow() { return std::chrono::time_point_cast<std::chrono::milliseconds>(SaveClock::now()); }

struct SerializationHeader {
    SaveTime SaveTimestamp{};
    int Version = 0;
};

// What a save held that this build does not know, written back unchanged so that a save from a newer
// build survives a run of this one: whole records by save name, and members of known records.
struct CarriedSaveParts {
    engine::Json Records = engine::Json::object();
    std::map<std::string, engine::Json> Members;  // by save name: an object of the unknown members
};

struct SaveModel {
    SerializationHeader Header;
    // Snapshots: never changed once handed to a save.
    std::vector<std::shared_ptr<const ISaveComponent>> Components;
    bool CameFromNewBuild = false;
    std::shared_ptr<const CarriedSaveParts> Carried;
    // Some part of the file was refused while reading (and reported): the file as read is worth keeping.
    bool HasRefusals = false;
};

struct SaveParsingResult {
    std::shared_ptr<const SaveModel> Model;
    bool HasErrors = false;

    static SaveParsingResult Empty() { return {nullptr, false}; }
    static SaveParsingResult Corrupted() { return {nullptr, true}; }
    bool IsEmpty() const { return Model == nullptr; }
};

class SaveData {
public:
    SaveData() = default;
    SaveData(std::shared_ptr<const SaveModel> result, bool hasErrors) : Result(std::move(result)), HasErrors(hasErrors) {}
    virtual ~SaveData() = default;

    std::shared_ptr<const SaveModel> Result;
    bool HasErrors = false;

    virtual bool IsLocalSave() const { return false; }
    virtual bool IsInitial() const { return false; }
    bool IsEmpty() const { return !Result || Result->Components.empty(); }
    bool SaveCameFromNewerBuild() const { return Result && Result->CameFromNewBuild; }
};

// A save read from the file, or about to be written to it.
class LocalSaveData : public SaveData {
public:
    using SaveData::SaveData;
    bool IsLocalSave() const override { return true; }
};

// Start from scratch.
class InitialSaveData : public SaveData {
public:
    bool IsInitial() const override { return true; }
};

}  // namespace game
