/*
 * Writes saves that are partly or wholly unusable, loads them through the pipeline and checks that
 * nothing the player had is lost. A typical test puts bytes in save.dat, loads them under a
 * LogCapture, hands the loaded model back to a SaveWorker and then decodes the files on disk. An
 * object that is refused, or that has an unknown type, must come back out as it went in. Input
 * that is damaged must also survive byte for byte in save.dat.damaged. The last test leaves the
 * files aside and checks the JSON and BSON readers on one very large object.
 */
#include "SaveTestSupport.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveWorker.h"

#include <fstream>

using namespace game;
using engine::Json;
using engine::LogCapture;
using engine::LogLevel;

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Checks the shape of the sequences: the lead byte gives the length n, and the n - 1 bytes after
// it must look like 10xxxxxx. For C3 28 the lead byte gives n = 2, but 28 masked with C0 is 0 and
// not 80, so the text is rejected. A lead byte such as FF matches no pattern and gives n = 0.
bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        // Testing the length here keeps the loop below from reading past the end when a sequence
        // is cut off.
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

class SaveKeepsWhatItCannotTakeTest : public savetest::SaveFolderTest {
protected:
    // Level 4 reached; level 3 finished before it; in level 4 one pile's amount is a text.
    Json SaveOfLevelFour() {
        return Json::parse(R"({
            "header": {"saveDate": {"$date": 1700000000123}, "serializationVersion": 1},
            "TestProgress": {"Level": 4, "Note": "kept"},
            "TestStates": {"Levels": {
                "3": {"Door_3": {"$type": "Storeyline.Tests.DoorState, Storeyline.Tests", "Open": true}},
                "4": {"Door_4": {"$type": "Storeyline.Tests.DoorState, Storeyline.Tests", "Open": true},
                      "Pile_4": {"$type": "Storeyline.Tests.PileState, Storeyline.Tests", "Amount": "lots"},
                      "Pile_5": {"$type": "Storeyline.Tests.PileState, Storeyline.Tests", "Amount": 7}}}}})");
    }
    // The temporary stream is destroyed at the end of the statement, which closes the file, so a
    // load that follows sees the whole content.
    void WriteSave(const Json& json) { std::ofstream(folder / "save.dat", std::ios::binary) << packer.Pack(json); }
    // Commits one snapshot through a worker of its own. WaitIdle has to come before the return,
    // because the tests read the files straight afterwards.
    void Save(const std::shared_ptr<const SaveModel>& m) {
        SaveWorker worker(parser, packer, files);
        worker.Write(std::make_shared<LocalSaveData>(m, false));
        worker.WaitIdle();
    }
    Json Decoded(const std::string& file) { return packer.Unpack(ReadFile(folder / file)); }
};

TEST_F(SaveKeepsWhatItCannotTakeTest, OneBrokenObjectIsRefusedAloneAndTheFileIsKeptAside) {
    WriteSave(SaveOfLevelFour());
    // Taken before the load, so the copy set aside can be compared with the exact bytes the player
    // had, not with a repacked equivalent.
    const std::string original = ReadFile(folder / "save.dat");
    LogCapture log;
    auto result = pipeline.GetSaveModel(files);
    ASSERT_FALSE(result.HasErrors);
    EXPECT_EQ(LevelOf(result), 4);
    // The load succeeds as a whole and still records that something in it was refused; HasErrors
    // and HasRefusals are separate outcomes.
    EXPECT_TRUE(result.Model->HasRefusals);

    // One error line, naming the level, the object and the field.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    std::string line;
    for (auto& l : log.Lines())
        if (l.level == LogLevel::Error) line = l.text;
    EXPECT_NE(line.find("Levels.4"), std::string::npos) << line;
    EXPECT_NE(line.find("\"Pile_4\""), std::string::npos) << line;
    EXPECT_NE(line.find("field 'Amount': expected an integer"), std::string::npos) << line;
    // The copy must exist straight after loading, before any save has had a chance to replace
    // save.dat.
    EXPECT_EQ(ReadFile(folder / "save.dat.damaged"), original);

    // The states record is expected second in the model, after the progress record. The casts are
    // to references, so a wrong type throws and fails the test instead of yielding a null pointer.
    auto& states = dynamic_cast<const savetest::StatesRecord&>(*result.Model->Components[1]);
    EXPECT_TRUE(dynamic_cast<const savetest::DoorState&>(*states.Levels.at(3).at("Door_3")).Open);
    EXPECT_TRUE(dynamic_cast<const savetest::DoorState&>(*states.Levels.at(4).at("Door_4")).Open);
    EXPECT_EQ(dynamic_cast<const savetest::PileState&>(*states.Levels.at(4).at("Pile_5")).Amount, 7);
    // The refused pile keeps its place in the level as a carried object, which is what lets the
    // next save write it out again.
    EXPECT_TRUE(IsCarried(*states.Levels.at(4).at("Pile_4")));

    // Two saves later both files still hold the progress, and the refused object as it was.
    Save(result.Model);
    // The second save turns the first one into save.dat.bak, so both files checked below come from
    // the writer and neither is the original.
    Save(result.Model);
    for (const char* file : {"save.dat", "save.dat.bak"}) {
        SCOPED_TRACE(file);
        Json json = Decoded(file);
        EXPECT_EQ(json["TestProgress"]["Level"], 4);
        EXPECT_EQ(json["TestProgress"]["Note"], "kept");
        EXPECT_EQ(json["TestStates"]["Levels"]["3"]["Door_3"]["Open"], true);
        EXPECT_EQ(json["TestStates"]["Levels"]["4"]["Pile_5"]["Amount"], 7);
        // The amount is still the text "lots": the refused value is neither dropped nor replaced
        // by a default number.
        EXPECT_EQ(json["TestStates"]["Levels"]["4"]["Pile_4"]["Amount"], "lots");
    }
    // Later saves must leave the copy alone as well.
    EXPECT_EQ(ReadFile(folder / "save.dat.damaged"), original);
}

// A save that does not read at all stays beside the new ones: nothing writes over the only copy.
TEST_F(SaveKeepsWhatItCannotTakeTest, ASaveThatDoesNotReadIsKeptAsideBeforeAnythingIsWritten) {
    std::string good = packer.Pack(SaveOfLevelFour());
    // Dropping the last five bytes makes a file that starts like a real save but cannot be read to
    // its end.
    std::string cut = good.substr(0, good.size() - 5);
    std::ofstream(folder / "save.dat", std::ios::binary) << cut;
    auto result = pipeline.GetSaveModel(files);
    EXPECT_TRUE(result.HasErrors);
    Save(ProgressModel(1));
    // One commit could still leave the old file as the backup. After two, neither regular file
    // needs to hold it, so the copy set aside is what counts.
    Save(ProgressModel(1));
    EXPECT_EQ(ReadFile(folder / "save.dat.damaged"), cut);
}

// A newer build's records, states and members survive a run of this one.
TEST_F(SaveKeepsWhatItCannotTakeTest, WhatThisBuildDoesNotKnowIsWrittenBackUnchanged) {
    Json json = SaveOfLevelFour();
    // Repairs the one bad field of the sample save, so that a refusal or an error seen here could
    // come just from the unknown additions.
    json["TestStates"]["Levels"]["4"]["Pile_4"]["Amount"] = 3;
    json["TestStates"]["Levels"]["4"]["Door_4"]["Colour"] = "red";
    json["TestStates"]["Levels"]["4"]["Crane_1"] = Json::parse(R"({"$type": "Storeyline.Crane, Storeyline", "Arm": [1, 2]})");
    json["TestProgress"]["Stars"] = 5;
    // The nested date checks that an unknown record keeps its typed values too, not just its plain
    // numbers and texts.
    json["NewRecord"] = Json::parse(R"({"Pets": {"cat": 2}, "When": {"$date": 1700000000000}})");
    WriteSave(json);
    LogCapture log;
    auto result = pipeline.GetSaveModel(files);
    ASSERT_FALSE(result.HasErrors);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Unknown is not the same as refused: there is no error line, no refusal flag and, at the end,
    // no file set aside.
    EXPECT_FALSE(result.Model->HasRefusals);

    Save(result.Model);
    Json back = Decoded("save.dat");
    EXPECT_EQ(back["NewRecord"], json["NewRecord"]);
    EXPECT_EQ(back["TestProgress"]["Stars"], 5);
    EXPECT_EQ(back["TestProgress"]["Level"], 4);
    EXPECT_EQ(back["TestStates"]["Levels"]["4"]["Crane_1"], json["TestStates"]["Levels"]["4"]["Crane_1"]);
    EXPECT_EQ(back["TestStates"]["Levels"]["4"]["Door_4"]["Colour"], "red");
    EXPECT_EQ(back["TestStates"]["Levels"]["4"]["Door_4"]["Open"], true);
    EXPECT_FALSE(std::filesystem::exists(folder / "save.dat.damaged"));
}

// A document the game's key decrypts but whose contents are refused says why, in text only.
TEST_F(SaveKeepsWhatItCannotTakeTest, ADecryptedSaveThatIsRefusedSaysWhyWithoutRawBytes) {
    std::string bytes = savetest::DocumentWithTwoHeaders(SaveOfLevelFour()["header"]);
    // The raw document goes straight to Encrypt. Pack starts from a Json value, where a repeated
    // name collapses into one member, so it could not carry two headers.
    std::ofstream(folder / "save.dat", std::ios::binary) << packer.Encrypt(bytes);
    LogCapture log;
    auto result = pipeline.GetSaveModel(files);
    EXPECT_TRUE(result.HasErrors);
    EXPECT_EQ(log.CountContaining("the save decrypts, but its contents are refused: Duplicate header in save file"), 1);
    // The messages for other kinds of failure must stay out of the log, or they would point a
    // reader to the key or the format instead of the contents.
    EXPECT_EQ(log.CountContaining("neither encrypted nor JSON text"), 0);
    EXPECT_EQ(log.CountContaining("Can not decrypt save"), 0);
    for (auto& l : log.Lines()) EXPECT_TRUE(IsUtf8(l.text)) << l.text;

    // Bytes that are no save at all: the lines quote them only as text.
    std::string junk = "\xff\xfe{\x01\x02\xc3\x28\x80";
    // The junk includes C3 followed by 28, a broken two-byte sequence, so a log line that copied
    // it raw would fail IsUtf8.
    std::ofstream(folder / "save.dat", std::ios::binary | std::ios::trunc) << junk;
    LogCapture junkLog;
    pipeline.GetSaveModel(files);
    for (auto& l : junkLog.Lines()) EXPECT_TRUE(IsUtf8(l.text)) << l.text;
}

// One object of a hundred thousand members reads in one pass; a repeated name keeps its first place
// and its last value, as before.
TEST_F(SaveKeepsWhatItCannotTakeTest, AnObjectOfManyMembersReadsWholeAndInOrder) {
    std::string text = "{";
    for (int i = 0; i < 100000; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    // The repeated k5 closes the object, so the text has 100001 members but 100000 different
    // names.
    text += "\"k5\": \"again\"}";
    std::string error;
    auto json = engine::ParseJsonText<Json>(text, &error);
    ASSERT_TRUE(json) << error;
    ASSERT_EQ(json->size(), 100000u);
    EXPECT_EQ((*json)["k5"], "again");
    EXPECT_EQ(json->begin().key(), "k0");
    // The value of k5 is the late one, yet it stays at position 5 and k99999 stays last: the
    // repeat updates the first entry and adds none.
    EXPECT_EQ(std::next(json->begin(), 5).key(), "k5");
    EXPECT_EQ(std::prev(json->end()).key(), "k99999");
    // The same through the save's BSON reader.
    Json back = bson::ToJson(bson::FromJson(*json));
    // Equality here covers the way through BSON in both directions, at the same size.
    EXPECT_EQ(back, *json);
}

}  // namespace
