/*
 * Checks that the reader and the writer accept the same saves, so that nothing is loaded which
 * could not be saved again and nothing is committed which could not be loaded. Malformed documents
 * are built directly with libbson, since the game's own writer would not produce them. They are
 * tried on the BSON reader alone and, in the first test, also sealed as save.dat beside a good
 * backup. The other direction goes through SaveWorker, which must leave the existing file
 * untouched when a snapshot cannot be encoded. The last test covers a save whose header is missing
 * under its proper name.
 */
#include "SaveTestSupport.h"

#include "engine/core/Log.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/SaveWorker.h"
#include "game/foundation/save/Serialization.h"

#include <bson/bson.h>

using namespace game;
using engine::Json;
using engine::LogCapture;

namespace {

class SaveReadsOnlyWhatItCanWriteBackTest : public savetest::SaveFolderTest {
protected:
    int LoadedLevel() { return LevelOf(pipeline.GetSaveModel(files)); }
    // A save document as another writer might make it: the header, then `fill` adds the record.
    std::string Document(void (*fill)(bson_t* record)) {
        // The header comes from the game's own parser and writer, so a refusal of the document can
        // be blamed on the record that is added by hand.
        std::string header = bson::FromJson(Json{{"header", parser.ToJson(*ProgressModel(1))["header"]}});
        bson_t* doc = bson_new_from_data(reinterpret_cast<const uint8_t*>(header.data()), header.size());
        bson_t record;
        // The record is written in place inside doc, so it must be ended before doc is used again.
        // A length of -1 tells libbson to measure the name up to its NUL.
        bson_append_document_begin(doc, "TestProgress", -1, &record);
        bson_append_int32(&record, "Level", -1, 7);
        fill(&record);
        bson_append_document_end(doc, &record);
        // The bytes are copied out before bson_destroy releases the buffer they live in.
        std::string out(reinterpret_cast<const char*>(bson_get_data(doc)), doc->len);
        bson_destroy(doc);
        return out;
    }
};

TEST_F(SaveReadsOnlyWhatItCanWriteBackTest, TextsAndNamesTheWriterCouldNotWriteBackMakeTheFileCorrupt) {
    // The byte counts are given explicitly because -1 would stop at the first NUL: "a\0b" has to
    // go in as 3 bytes, not as "a".
    struct Case {
        const char* name;
        void (*fill)(bson_t*);
    } cases[] = {
        {"a member name that is not UTF-8", [](bson_t* r) { bson_append_int32(r, "Lev\xC3\x28l", -1, 1); }},
        {"a text that is not UTF-8", [](bson_t* r) { bson_append_utf8(r, "Note", -1, "caf\xE9", 4); }},
        {"a surrogate written as UTF-8", [](bson_t* r) { bson_append_utf8(r, "Note", -1, "\xED\xA0\x80", 3); }},
        {"an overlong form", [](bson_t* r) { bson_append_utf8(r, "Note", -1, "\xC0\xAF", 2); }},
        {"a text with a NUL inside", [](bson_t* r) { bson_append_utf8(r, "Note", -1, "a\0b", 3); }},
    };
    // The backup holds level 2 and the damaged document level 7, so the loaded number tells which
    // file was used.
    const std::string backup = packer.Pack(parser.ToJson(*ProgressModel(2)));
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string plain = Document(c.fill);
        EXPECT_THROW(bson::ToJson(plain), std::runtime_error);

        // Sealed like any save, it is corrupt: the usual fallback to the backup applies.
        WriteWholeFileSynced(folder / "save.dat", packer.Encrypt(plain));
        WriteWholeFileSynced(folder / "save.dat.bak", backup);
        LogCapture log;
        EXPECT_EQ(LoadedLevel(), 2);
        EXPECT_EQ(log.CountContaining("Error while processing save by LocalSaveWorker"), 1);
        // Clears this case's files, so that the next case cannot be answered by what this one left
        // behind.
        files.DeleteAll();
    }
    // The same document without the bad member reads.
    EXPECT_EQ(bson::ToJson(Document([](bson_t*) {}))["TestProgress"]["Level"], 7);
}

TEST_F(SaveReadsOnlyWhatItCanWriteBackTest, AnElementTheReaderCannotStepOverIsNotTakenForTheEndOfItsRecord) {
    // {"TestProgress": {"Level": 7, "Note": "xy"}} with two bytes damaged (the type of "Note" and the
    // record's last byte): libbson's validator lets it through, and stepping through the record stops
    // at "Note" as if the record ended there.
    const unsigned char damaged[] = {0x30, 0x00, 0x00, 0x00, 0x03, 0x54, 0x65, 0x73, 0x74, 0x50, 0x72, 0x6f,
                                     0x67, 0x72, 0x65, 0x73, 0x73, 0x00, 0x1d, 0x00, 0x00, 0x00, 0x10, 0x4c,
                                     0x65, 0x76, 0x65, 0x6c, 0x00, 0x07, 0x00, 0x00, 0x00, 0x5a, 0x4e, 0x6f,
                                     0x74, 0x65, 0x00, 0x03, 0x00, 0x00, 0x00, 0x78, 0x79, 0x00, 0xd7, 0x00};
    // The length is passed explicitly because the array contains zero bytes, at which a plain C
    // string would end.
    std::string plain(reinterpret_cast<const char*>(damaged), sizeof damaged);
    EXPECT_THROW(bson::ToJson(plain), std::runtime_error);
    // Undoing just the two damaged bytes makes the document readable, which shows that nothing
    // else in it caused the refusal.
    plain[33] = 0x02;
    plain[46] = 0x00;
    EXPECT_EQ(bson::ToJson(plain).dump(), R"({"TestProgress":{"Level":7,"Note":"xy"}})");
}

TEST_F(SaveReadsOnlyWhatItCanWriteBackTest, ASnapshotWhoseFileWouldNotReadBackIsNeverCommitted) {
    SaveWorker worker(parser, packer, files);
    worker.Write(std::make_shared<LocalSaveData>(ProgressModel(3), false));
    worker.WaitIdle();
    const auto good = ReadWholeFile(folder / "save.dat");

    // The first note is not valid UTF-8 and the second has a NUL inside; the count of 3 keeps that
    // NUL in the string.
    for (std::string note : {std::string("caf\xE9"), std::string("a\0b", 3)}) {
        LogCapture log;
        worker.Write(std::make_shared<LocalSaveData>(ProgressModel(4, note), false));
        worker.WaitIdle();
        EXPECT_EQ(log.CountContaining("Save could not be encoded"), 1);
        EXPECT_EQ(ReadWholeFile(folder / "save.dat"), good);
        // A commit would have turned the level 3 file into a backup, so a missing backup shows
        // that the refusal came before any file was moved.
        EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.bak"));
    }
    EXPECT_EQ(LoadedLevel(), 3);
}

TEST_F(SaveReadsOnlyWhatItCanWriteBackTest, ASaveWithoutItsHeaderIsReportedAndReadAsUnversioned) {
    Json object = parser.ToJson(*ProgressModel(5));
    object.erase("header");
    object["heaser"] = parser.ToJson(*ProgressModel(5))["header"];  // a name one flipped byte away
    WriteWholeFileSynced(folder / "save.dat", packer.Pack(object));
    // The converter is there to tell two outcomes apart: reading level 5 proves that the save was
    // treated as having no version, not as having an old one.
    converter.AddConverter(std::make_shared<DropOlderSavesConverter>(2));  // would drop a versioned save
    LogCapture log;
    EXPECT_EQ(LoadedLevel(), 5);
    EXPECT_EQ(log.CountContaining("The save has no \"header\""), 1);
}

}  // namespace
