/*
 * Checks the save format from encrypted bytes up to the loaded model, and how files are replaced
 * and recovered. Models go through the parser and packer, or through a real worker into a
 * temporary folder, and come back through the pipeline. Cipher helpers written here against
 * OpenSSL give a second opinion on the packer, and a BSON reader checks the order and types of the
 * stored fields. Broken, older, newer and textual files are placed by hand to see what loading
 * makes of them. A stalling packer holds up the worker so that the handling of waiting snapshots
 * can be observed without relying on timing.
 */
#include "SaveTestSupport.h"

#include "engine/core/Log.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SaveKeyMaterial.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/SaveWorker.h"
#include "game/foundation/save/Serialization.h"

#include <bson/bson.h>
#include <openssl/evp.h>

#include <fstream>

using namespace game;
using engine::Json;
using engine::LogCapture;
using engine::LogLevel;
using savetest::TempFolder;

namespace {

// Lays a file out as the 16-byte initialisation vector followed by AES-128-CBC output, so only the
// key can be wrong. Padding adds 1 to 16 bytes, which is why the buffer gets 16 extra: 20 plain
// bytes become 32 encrypted ones, and 48 with the vector. The fixed vector makes the result
// repeatable.
std::string EncryptWithKey(const unsigned char* key, const std::string& plain) {
    std::string out(16, '\x42');
    auto* ctx = EVP_CIPHER_CTX_new();
    std::string cipher(plain.size() + 16, '\0');
    int len = 0, total = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, reinterpret_cast<const unsigned char*>(out.data()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                      reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    total = len;
    // The final call writes the padded last block, so it has to start right behind what the update
    // call produced.
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len);
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    cipher.resize(static_cast<size_t>(total));
    return out + cipher;
}

// Derives the key itself and does not ask the packer, so a change to the derivation or the layout
// shows up even when packing and unpacking still agree. The file must be longer than 16 bytes,
// because the first 16 are taken as the initialisation vector and the rest as cipher text.
std::string DecryptWithDerivedKey(const std::string& file) {
    unsigned char key[16];
    PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(KeyData.data()), 27, Sgs.data(), 8, 1000, EVP_sha1(), 16, key);
    auto* ctx = EVP_CIPHER_CTX_new();
    std::string plain(file.size(), '\0');
    int len = 0, total = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key, reinterpret_cast<const unsigned char*>(file.data()));
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                      reinterpret_cast<const unsigned char*>(file.data()) + 16, static_cast<int>(file.size() - 16));
    total = len;
    int ok = EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + total, &len);
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_EQ(ok, 1) << "padding of the derived-key decryption";
    // The buffer was sized for the whole file; without this cut the vector's length and the
    // padding would remain as trailing zero bytes.
    plain.resize(static_cast<size_t>(total + len));
    return plain;
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are out before a test
    // loads the file. Binary mode keeps them from being altered as line ends on some platforms.
    std::ofstream(p, std::ios::binary) << bytes;
}

class SaveFileFormatTest : public savetest::SaveFolderTest {
protected:
    // The order of the components matters: tests read the states record back as Components[1]. The
    // time has 123 milliseconds so that rounding to seconds would be noticed.
    std::shared_ptr<SaveModel> Model(int level) {
        auto model = std::make_shared<SaveModel>();
        model->Header = {SaveTime(std::chrono::milliseconds(1'700'000'000'123)), 1};
        auto progress = std::make_shared<savetest::ProgressRecord>();
        progress->Level = level;
        auto states = std::make_shared<savetest::StatesRecord>();
        auto door = std::make_shared<savetest::DoorState>();
        door->Open = true;
        states->Levels[1]["Door_1"] = door;
        model->Components = {progress, states};
        return model;
    }
    std::string Pack(const SaveModel& m) { return packer.Pack(parser.ToJson(m)); }
    // The model is written to save.dat through the real worker.
    void Save(const std::shared_ptr<SaveModel>& m) {
        SaveWorker worker(parser, packer, files);
        worker.Write(std::make_shared<LocalSaveData>(m, false));
        // The worker handles the snapshot on its own, so waiting here is what lets callers inspect
        // the folder as soon as Save returns.
        worker.WaitIdle();
    }
    SaveParsingResult Load() { return pipeline.GetSaveModel(files); }
};

TEST_F(SaveFileFormatTest, FirstSaveWritesOnlySaveDatAsEncryptedBsonWithHeaderFirst) {
    // An empty folder is a normal start: no model, but no error either, unlike a file that is
    // there and can't be read.
    EXPECT_TRUE(Load().IsEmpty());
    EXPECT_FALSE(Load().HasErrors);
    Save(Model(3));

    EXPECT_TRUE(std::filesystem::exists(folder / "save.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.tmp"));
    // There was no earlier save.dat to set aside, so the first commit leaves no backup.
    EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.bak"));

    std::string plain = DecryptWithDerivedKey(*ReadWholeFile(folder / "save.dat"));
    bson_t doc;
    // The document only points into the decrypted string, so that string must stay alive and
    // unchanged while the iterators are in use.
    ASSERT_TRUE(bson_init_static(&doc, reinterpret_cast<const uint8_t*>(plain.data()), plain.size()));
    bson_iter_t it, header;
    ASSERT_TRUE(bson_iter_init(&it, &doc));
    std::vector<std::string> keys;
    while (bson_iter_next(&it)) keys.push_back(bson_iter_key(&it));
    EXPECT_EQ(keys, (std::vector<std::string>{"header", "TestProgress", "TestStates"}));

    // The iterator walks fields in stored order, so the two steps below check their order as well
    // as their types and values.
    ASSERT_TRUE(bson_iter_init_find(&it, &doc, "header") && bson_iter_recurse(&it, &header));
    ASSERT_TRUE(bson_iter_next(&header));
    EXPECT_STREQ(bson_iter_key(&header), "saveDate");
    EXPECT_EQ(bson_iter_type(&header), BSON_TYPE_DATE_TIME);
    EXPECT_EQ(bson_iter_date_time(&header), 1'700'000'000'123);
    ASSERT_TRUE(bson_iter_next(&header));
    EXPECT_STREQ(bson_iter_key(&header), "serializationVersion");
    EXPECT_EQ(bson_iter_type(&header), BSON_TYPE_INT32);
    EXPECT_EQ(bson_iter_int32(&header), 1);

    // Integer keys as text, the state's class first, empty texts kept and nulls left out.
    Json json = bson::ToJson(plain);
    EXPECT_EQ(json["TestProgress"].dump(), R"({"Level":3,"Note":""})");
    EXPECT_EQ(json["TestStates"]["Levels"]["1"]["Door_1"].dump(),
              R"({"$type":"Storeyline.Tests.DoorState, Storeyline.Tests","Open":true})");
}

TEST_F(SaveFileFormatTest, SavesOfOneStateDifferInBytesAndDecodeEqual) {
    auto model = Model(7);
    std::string a = Pack(*model), b = Pack(*model);
    EXPECT_NE(a, b);
    // The first 16 bytes are the initialisation vector. Were it the same for both files, equal
    // states would encrypt to equal bytes.
    EXPECT_NE(a.substr(0, 16), b.substr(0, 16));
    EXPECT_EQ(packer.Unpack(a), packer.Unpack(b));

    Save(model);
    auto loaded = Load();
    ASSERT_FALSE(loaded.IsEmpty());
    EXPECT_EQ(LevelOf(loaded), 7);
    EXPECT_EQ(loaded.Model->Header.SaveTimestamp, model->Header.SaveTimestamp);
    auto& states = dynamic_cast<const savetest::StatesRecord&>(*loaded.Model->Components[1]);
    auto* door = dynamic_cast<savetest::DoorState*>(states.Levels.at(1).at("Door_1").get());
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->Open);
}

TEST_F(SaveFileFormatTest, BrokenFilesAreCorruptedWithTheirLogLinesAndNeverCrash) {
    std::string good = Pack(*Model(2));
    unsigned char otherKey[16] = {1, 2, 3};
    Json noVersion = parser.ToJson(*Model(2));
    noVersion["header"].erase("serializationVersion");
    // A fixed seed gives the same bytes on every run. Of the 333 bytes, 317 follow the vector,
    // which is 19 whole blocks and 13 bytes over, so they can't be a complete cipher text.
    std::mt19937 rng(5);
    std::string random(333, '\0');
    for (auto& c : random) c = static_cast<char>(rng());

    struct Case {
        const char* name;
        std::string bytes;
        // Only a file that fails to decrypt reaches the text fallback. The one without a version
        // decrypts well and fails later, hence its 0.
        int warnings;  // the text fallback's warning
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 7), 1},
        {"random bytes", random, 1},
        {"wrong key", EncryptWithKey(otherKey, bson::FromJson(parser.ToJson(*Model(2)))), 1},
        {"header without version", packer.Pack(noVersion), 0},
        {"empty file", "", 1},
        {"utf-16 text that is no JSON", Utf8ToUtf16Le("{\"header\": "), 1},
    };
    // With this converter in place, a missing version must still end as an error and not pass for
    // an old save to be dropped.
    converter.AddConverter(std::make_shared<DropOlderSavesConverter>(1));
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "save.dat", c.bytes);
        LogCapture log;
        auto result = Load();
        // Empty together with HasErrors is what tells a ruined save from a first start.
        EXPECT_TRUE(result.IsEmpty());
        EXPECT_TRUE(result.HasErrors);
        EXPECT_EQ(log.CountContaining("Can not decrypt save. May be, raw data is a text string"), c.warnings);
        EXPECT_EQ(log.CountContaining("Error while processing save by LocalSaveWorker: "), 1);
    }
}

TEST_F(SaveFileFormatTest, Utf16JsonTextIsAcceptedAfterTheWarning) {
    Json json = parser.ToJson(*Model(4));
    // Replaces the date with its text form. It names the same moment as the model's time, so the
    // last check expects 1,700,000,000,123 milliseconds again.
    json["header"]["saveDate"] = "2023-11-14T22:13:20.123Z";
    WriteFile(folder / "save.dat", Utf8ToUtf16Le(json.dump()));
    LogCapture log;
    auto result = Load();
    EXPECT_EQ(log.CountContaining("Can not decrypt save. May be, raw data is a text string"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(LevelOf(result), 4);
    EXPECT_EQ(result.Model->Header.SaveTimestamp.time_since_epoch().count(), 1'700'000'000'123);
}

TEST_F(SaveFileFormatTest, ModelReadingRules) {
    // No header: one is made with the current version; unknown members are ignored.
    Json plain = Json::parse(R"({"Unknown":{"a":1},"TestProgress":{"Level":9,"Extra":true}})");
    auto model = parser.FromJson(plain);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Header.Version, 1);
    // The made header is stamped with the time of reading; the five seconds allow for a slow run.
    EXPECT_LT(SaveNow() - model->Header.SaveTimestamp, std::chrono::seconds(5));
    ASSERT_EQ(model->Components.size(), 1u);

    // A version written by a converter as text reads as the number; a newer build's save reads as it is.
    Json newer = parser.ToJson(*Model(5));
    // The current version is 1, so 3 also marks the model as coming from a newer build.
    newer["header"]["serializationVersion"] = "3";
    model = parser.FromJson(newer);
    EXPECT_EQ(model->Header.Version, 3);
    EXPECT_TRUE(model->CameFromNewBuild);
    EXPECT_EQ(model->Components.size(), 2u);

    // A BSON document may repeat a name; a repeated header is refused.
    std::string bytes = savetest::DocumentWithTwoHeaders(parser.ToJson(*Model(1))["header"]);
    // The inner catch checks the message and throws again so that the outer macro can check the
    // type. If nothing is thrown, the outer macro fails.
    EXPECT_THROW(
        {
            try {
                bson::ToJson(bytes);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Duplicate header in save file");
                throw;
            }
        },
        std::runtime_error);
}

// A type name in a file must not decide what gets built. An unknown one is logged once, carried
// along as raw data and written back unchanged, while its known neighbours are read as usual.
TEST_F(SaveFileFormatTest, UnknownStateTypeIsKeptAsItIsAndNeverBuilt) {
    Json json = parser.ToJson(*Model(6));
    auto& level = json["TestStates"]["Levels"]["1"];
    level["Evil"] = Json::parse(R"({"$type":"System.Diagnostics.Process, System","Open":true})");
    level["Pile_1"] = Json::parse(R"({"$type":"Storeyline.Tests.PileState, Storeyline.Tests","Amount":12})");
    WriteFile(folder / "save.dat", packer.Pack(json));
    LogCapture log;
    auto result = Load();
    ASSERT_FALSE(result.IsEmpty());
    EXPECT_EQ(log.CountContaining("System.Diagnostics.Process"), 1);
    auto& states = dynamic_cast<const savetest::StatesRecord&>(*result.Model->Components[1]);
    const auto& kept = states.Levels.at(1);
    // Three entries remain: Door_1 from the model, and the added Evil and Pile_1.
    EXPECT_EQ(kept.size(), 3u);
    ASSERT_EQ(kept.count("Evil"), 1u);
    EXPECT_TRUE(IsCarried(*kept.at("Evil")));
    EXPECT_EQ(dynamic_cast<savetest::PileState&>(*kept.at("Pile_1")).Amount, 12);
    EXPECT_EQ(parser.ToJson(*result.Model)["TestStates"]["Levels"]["1"]["Evil"], level["Evil"]);
}

// The minimum alone decides about dropping: file version 1 is below minimum 2 and loses its
// components, 2 at minimum 2 is kept, and 5 is kept although the current version is 1.
TEST_F(SaveFileFormatTest, VersionConversion) {
    struct Case {
        int current, minimum, fileVersion;
        bool dropped;
        const char* converter;
    } cases[] = {
        {1, 1, 0, true, "DropOlderSavesConverter"},
        {3, 2, 1, true, "DropOlderSavesConverter"},
        {2, 2, 2, false, nullptr},
        {1, 1, 5, false, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.fileVersion);
        // Has to come before the converter is made, because MinimumVersion is read for its
        // constructor.
        Serialization::Override(c.current, c.minimum);
        // A new converter and pipeline per case, so that no converter with an earlier case's
        // minimum takes part.
        SaveConverter conv;
        conv.AddConverter(std::make_shared<DropOlderSavesConverter>(Serialization::MinimumVersion()));
        SavePipeline pipe(packer, conv, parser);
        auto m = Model(8);
        m->Header.Version = c.fileVersion;
        WriteFile(folder / "save.dat", Pack(*m));
        LogCapture log;
        auto result = pipe.GetSaveModel(files);
        // A dropped save still yields a model, just one without components, so it is neither empty
        // nor an error.
        ASSERT_FALSE(result.IsEmpty());
        EXPECT_FALSE(result.HasErrors);
        EXPECT_EQ(result.Model->Components.empty(), c.dropped);
        if (c.converter) {
            EXPECT_EQ(log.CountContaining(std::string("Using ") + c.converter + " to convert save into " +
                                          std::to_string(c.minimum) + " version"),
                      1);
        } else {
            EXPECT_FALSE(log.Contains("to convert save"));
            EXPECT_EQ(result.Model->Header.Version, c.fileVersion);
        }
    }
}

TEST_F(SaveFileFormatTest, BrokenOrMissingSaveFallsBackToTempThenBackup) {
    std::string v1 = Pack(*Model(1)), v2 = Pack(*Model(2)), v3 = Pack(*Model(3));
    std::string broken = v3.substr(0, v3.size() / 2);
    struct Case {
        const char* name;
        // A null tag means that the file is absent, which is a different case from one that is
        // there and broken.
        const char* save;
        const char* tmp;
        const char* bak;
        int level;  // -1: nothing decodes
    } cases[] = {
        {"crash between the renames", nullptr, "v3", "v2", 3},
        {"corrupt save, no temp", "broken", nullptr, "v2", 2},
        {"corrupt save, half-written temp", "broken", "broken", "v1", 1},
        {"good save wins over companions", "v3", "v1", "v2", 3},
        {"nothing decodes", "broken", "broken", "broken", -1},
    };
    auto bytesOf = [&](const char* tag) -> const std::string& {
        std::string t = tag;
        return t == "v1" ? v1 : t == "v2" ? v2 : t == "v3" ? v3 : broken;
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a companion file from the case before could supply the level and hide a
        // failure.
        files.DeleteAll();
        if (c.save) WriteFile(folder / "save.dat", bytesOf(c.save));
        if (c.tmp) WriteFile(folder / "save.dat.tmp", bytesOf(c.tmp));
        if (c.bak) WriteFile(folder / "save.dat.bak", bytesOf(c.bak));
        LogCapture log;
        auto result = Load();
        EXPECT_EQ(LevelOf(result), c.level);
        // A recovery from a companion file counts as success, so the broken save.dat is reported
        // only when none of the three decodes.
        EXPECT_EQ(result.HasErrors, c.level < 0);
    }

    // The next commit after a recovery keeps the new state and the previous file as the backup.
    files.DeleteAll();
    // The state after a crash between the two renames: save.dat is gone, the temp file holds level
    // 3 and the backup level 2.
    WriteFile(folder / "save.dat.tmp", v3);
    WriteFile(folder / "save.dat.bak", v2);
    ASSERT_EQ(LevelOf(Load()), 3);
    Save(Model(4));
    EXPECT_EQ(LevelOf(Load()), 4);
    EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.tmp"));
    // The restored file was settled as save.dat before the commit, so it became the backup.
    EXPECT_EQ(ReadWholeFile(folder / "save.dat.bak").value_or(""), v3);
    Save(Model(5));
    // Compared by level and not by bytes, since the worker packed level 4 itself and equal states
    // differ in bytes.
    EXPECT_EQ(LevelOf(pipeline.Decode(ReadWholeFile(folder / "save.dat.bak").value_or(""))), 4);

    files.DeleteAll();
    for (auto* name : {"save.dat", "save.dat.tmp", "save.dat.bak"}) EXPECT_FALSE(std::filesystem::exists(folder / name));
}

// Holds the encoding of the first snapshot until released, and notes every snapshot it encodes.
class StallingPacker : public ISavePacker {
public:
    // Keeps a reference, so the inner packer must outlive this one.
    explicit StallingPacker(const ISavePacker& inner) : inner_(inner) {}
    std::string Pack(const Json& object) const override {
        std::unique_lock lock(mutex_);
        // Noted before the wait, so the list shows a snapshot as soon as its encoding begins, and
        // WaitUntilStalled can use it as its sign.
        packed_.push_back(object["TestProgress"]["Level"].get<int>());
        // Only the first call stalls, as the list has grown past one entry by the second. Waiting
        // gives up the mutex, which lets the test call Packed or Release meanwhile.
        if (packed_.size() == 1) {
            cv_.notify_all();
            cv_.wait(lock, [this] { return released_; });
        }
        return inner_.Pack(object);
    }
    Json Unpack(std::string_view bytes) const override { return inner_.Unpack(bytes); }
    void WaitUntilStalled() {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so this also returns if the worker got here
        // first.
        cv_.wait(lock, [this] { return !packed_.empty(); });
    }
    void Release() {
        {
            // The flag changes under the mutex so that the change can't slip in between the
            // waiter's test and its sleep, which would lose the wake-up.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }
    std::vector<int> Packed() const {
        std::lock_guard lock(mutex_);
        return packed_;
    }

private:
    const ISavePacker& inner_;
    mutable std::mutex mutex_;
    mutable std::condition_variable cv_;
    mutable std::vector<int> packed_;
    bool released_ = false;
};

// Snapshot 1 is held in encoding while 2, 3 and 4 arrive. The results therefore come as 2 and 3
// superseded, then 1 and 4 committed, and only 1 and 4 are ever encoded.
TEST_F(SaveFileFormatTest, OnlyTheNewestWaitingSnapshotIsEncodedAndCommitted) {
    StallingPacker stalling(packer);
    SaveWorker worker(parser, stalling, files);
    std::vector<SaveWorker::Result> results;
    auto sub = worker.Completed.Subscribe([&](const SaveWorker::Result& r) { results.push_back(r); });

    worker.Write(std::make_shared<LocalSaveData>(Model(1), false));
    // Without this wait, snapshot 2 might replace 1 before its encoding began, and the counts
    // below would depend on timing.
    stalling.WaitUntilStalled();
    for (int level : {2, 3, 4}) worker.Write(std::make_shared<LocalSaveData>(Model(level), false));
    worker.DeliverResults();
    ASSERT_EQ(results.size(), 2u);  // 2 and 3 gave way to 4 before any encoding
    EXPECT_TRUE(results[0].superseded && results[1].superseded);
    EXPECT_FALSE(results[0].committed || results[1].committed);

    // Must come before WaitIdle, which would otherwise wait for a worker that is itself waiting
    // for the release.
    stalling.Release();
    worker.WaitIdle();
    worker.DeliverResults();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_TRUE(results[2].committed);
    EXPECT_TRUE(results[3].committed);
    EXPECT_LT(results[2].sequence, results[3].sequence);
    EXPECT_EQ(stalling.Packed(), (std::vector<int>{1, 4}));
    EXPECT_EQ(LevelOf(Load()), 4);
}

}  // namespace
