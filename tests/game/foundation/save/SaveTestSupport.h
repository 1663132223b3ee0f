/*
 * Gives the save tests small record types, a builder for a malformed document, a scratch folder
 * and a fixture that holds the real save classes. A test can take a model from ProgressModel, send
 * it through the packer, converter, parser or pipeline, and read the level back with LevelOf. Each
 * fixture object has a folder of its own, while the version override made in SetUp lies outside
 * the fixture and lasts until TearDown.
 */
#pragma once

#include "engine/core/Reflection.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/SaveRecords.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/save/Serialization.h"

#include <bson/bson.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace savetest {

// Records and states of the tests only: the game's own records register under other names.
struct ProgressRecord : game::ISaveComponent {
    int Level = 1;
    std::string Note;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Level", &ProgressRecord::Level);
        r.Field("Note", &ProgressRecord::Note);
    }
};

struct ObjectState {
    static constexpr bool savePolymorphic = true;
    virtual ~ObjectState() = default;
    engine::Json carriedMembers;
    // carriedMembers is not listed here, so reflection alone does not see it.
    template <class R>
    static void Reflect(R&) {}
};
struct DoorState : ObjectState {
    bool Open = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Open", &DoorState::Open);
    }
};
struct PileState : ObjectState {
    int Amount = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Amount", &PileState::Amount);
    }
};

struct StatesRecord : game::ISaveComponent {
    // Values are held by base pointer, so one inner map can mix DoorState and PileState.
    std::map<int, std::map<std::string, std::shared_ptr<ObjectState>>> Levels;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Levels", &StatesRecord::Levels);
    }
};

// A BSON document that holds the same "header" member twice, as a damaged or hand-made file may.
inline std::string DocumentWithTwoHeaders(const engine::Json& header) {
    std::string one = game::bson::FromJson(engine::Json{{"header", header}});
    bson_t* twice = bson_new();
    bson_t* single = bson_new_from_data(reinterpret_cast<const uint8_t*>(one.data()), one.size());
    // bson_concat appends elements without looking for equal keys, so the second call adds a
    // second "header" instead of replacing the first.
    bson_concat(twice, single);
    bson_concat(twice, single);
    // BSON contains zero bytes, so the length is passed explicitly; the copy must be made before
    // bson_destroy frees the buffer.
    std::string bytes(reinterpret_cast<const char*>(bson_get_data(twice)), twice->len);
    bson_destroy(single);
    bson_destroy(twice);
    return bytes;
}

// A scratch persistent data folder per test.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("storeyline-save-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload does not throw when removal fails; an exception leaving this
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A scratch data folder with the game's own save pieces over it, at save format version 1.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override { game::Serialization::Override(1, 1); }
    void TearDown() override { game::Serialization::Reset(); }

    // The level of the progress record, the model's first; -1 without one.
    static int LevelOf(const std::shared_ptr<const game::SaveModel>& m) {
        if (!m || m->Components.empty()) return -1;
        // A reference dynamic_cast throws std::bad_cast if another record comes first, so a wrong
        // order cannot pass as a level.
        return dynamic_cast<const ProgressRecord&>(*m->Components[0]).Level;
    }
    static int LevelOf(const game::SaveParsingResult& r) { return LevelOf(r.Model); }
    static std::shared_ptr<game::SaveModel> ProgressModel(int level, std::string note = {}) {
        auto model = std::make_shared<game::SaveModel>();
        model->Header = {game::SaveTime(std::chrono::milliseconds(1'700'000'000'000)), 1};
        auto progress = std::make_shared<ProgressRecord>();
        progress->Level = level;
        progress->Note = std::move(note);
        model->Components = {progress};
        return model;
    }

    // Construction follows this order: folder before files, which takes its path, and the three
    // save pieces before the pipeline built from them. Destruction runs backwards, so the worker
    // is gone before its folder is removed.
    TempFolder folder;
    game::SavePacker packer;
    game::SaveParser parser;
    game::SaveConverter converter;
    game::SavePipeline pipeline{packer, converter, parser};
    game::LocalSaveWorker files{folder.path()};
};

}  // namespace savetest
