/*
 * Stops a start-and-save at each file system step, as a killed process or a power cut, and checks
 * what the next start finds. The disk is a CrashingFileSystem that counts steps and throws Killed
 * at a chosen one. StartAndSave performs one such run, and EveryCrash repeats it for each step and
 * returns the resulting disks, so that a second round of crashes can begin from them. Levels act
 * as markers: the number that loads tells which file was used. The remaining tests fix where a
 * commit puts each file, what happens when a rename fails, and how read errors differ from missing
 * files.
 */
#include "CrashingFileSystem.h"
#include "SaveTestSupport.h"

#include "engine/core/Log.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/Serialization.h"

#include <set>
#include <system_error>

using namespace game;
using savetest::CrashingFileSystem;
using savetest::Killed;

namespace {

const std::filesystem::path kFolder = "/saves";

class SaveSurvivesCrashesTest : public savetest::SaveFolderTest {
protected:
    std::string Bytes(int level) { return packer.Pack(parser.ToJson(*ProgressModel(level))); }
    // The level a start finds on the disk (-1 for none), leaving the disk given as it is.
    int LevelIn(const CrashingFileSystem& disk) {
        // Loading may itself move files, so it runs on a copy; the caller's disk can then be
        // measured and still used for the next step.
        CrashingFileSystem copy = disk.AfterKill();
        LocalSaveWorker saves(kFolder, copy);
        engine::LogCapture quiet;
        return LevelOf(pipeline.GetSaveModel(saves));
    }

    struct Run {
        CrashingFileSystem disk;  // what the next start finds
        int steps = 0;
        bool killed = false;
    };
    // A start that loads the save and commits `next`, the process dying at step `killAt` (-1: never).
    Run StartAndSave(const CrashingFileSystem& before, int next, int killAt, bool powerCut) {
        CrashingFileSystem disk = before.AfterKill();
        // Set before the worker is built, so that the steps of loading count as crash points too,
        // not just those of the commit.
        disk.killAt = killAt;
        LocalSaveWorker saves(kFolder, disk);
        Run run;
        engine::LogCapture quiet;
        try {
            // A commit depends on what the load found, for example which file the save was
            // restored from, so each run loads first, as a real start does.
            pipeline.GetSaveModel(saves);
            EXPECT_TRUE(saves.Write(Bytes(next), {}));
        } catch (const Killed&) {
            run.killed = true;
        }
        run.steps = disk.steps;
        // A kill and a power cut can leave different files behind after the same step, so the
        // caller chooses which of the two the next start sees.
        run.disk = powerCut ? disk.AfterPowerCut() : disk.AfterKill();
        return run;
    }
    // Every crash point of one start-and-save, each as a kill and as a power cut: the start after it
    // finds what the crashed start found, or the new save; never less.
    std::vector<CrashingFileSystem> EveryCrash(const CrashingFileSystem& before, int next, const std::string& trace) {
        const int found = LevelIn(before);
        // If nothing were found, -1 would count as an acceptable result below and a lost save
        // would pass unnoticed.
        EXPECT_GT(found, 0) << trace;
        // A run that is never killed gives the number of steps. With 6 steps, the loop kills at 0
        // to 5 in both ways and returns 12 disks.
        const int steps = StartAndSave(before, next, -1, false).steps;
        std::vector<CrashingFileSystem> out;
        for (int k = 0; k < steps; ++k)
            for (bool powerCut : {false, true}) {
                Run run = StartAndSave(before, next, k, powerCut);
                EXPECT_TRUE(run.killed);
                int after = LevelIn(run.disk);
                // Both outcomes are right: the old level if the crash came before the new save
                // took effect, the new one if it came after.
                EXPECT_TRUE(after == found || after == next)
                    << trace << ", then killed at step " << k << (powerCut ? " by a power cut" : "") << ": found "
                    << found << " before, " << after << " after";
                // The disk is moved away here, so its level has to be read before this line.
                out.push_back(std::move(run.disk));
            }
        EXPECT_EQ(LevelIn(StartAndSave(before, next, -1, false).disk), next) << trace;
        return out;
    }
};

TEST_F(SaveSurvivesCrashesTest, TwoCrashesInARowNeverLoseTheLevelAStartFound) {
    // The first 20 bytes of a real save: a file that exists but does not read. Level 9 is used
    // nowhere else, so it would stand out if it loaded.
    const std::string broken = Bytes(9).substr(0, 20);
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        bool saveUnreadable = false;
    } cases[] = {
        {"a save committed normally", {{"save.dat", Bytes(2)}, {"save.dat.bak", Bytes(1)}}},
        {"killed between the renames", {{"save.dat.tmp", Bytes(2)}, {"save.dat.bak", Bytes(1)}}},
        {"a broken save and a good backup", {{"save.dat", broken}, {"save.dat.bak", Bytes(1)}}},
        {"a half-written temporary and a good backup", {{"save.dat.tmp", ""}, {"save.dat.bak", Bytes(1)}}},
        {"an unreadable save and a good backup", {{"save.dat", Bytes(5)}, {"save.dat.bak", Bytes(1)}}, true},
    };
    for (auto& c : cases) {
        CrashingFileSystem start;
        for (auto& [name, bytes] : c.files) start.Put(name, bytes);
        if (c.saveUnreadable) start.unreadable.insert("save.dat");
        // Levels 10, 11 and 12 mark the first save, the second and the final one. Each disk left
        // by a first crash is crashed again at each step, because a recovery that is interrupted
        // can do harm that a single crash does not show.
        for (auto& first : EveryCrash(start, 10, c.name)) {
            for (auto& second : EveryCrash(first, 11, std::string(c.name) + ", a first crash")) {
                if (c.saveUnreadable) {
                    // This save cannot be loaded, so its bytes are inspected directly: two crashed
                    // starts must not have touched it.
                    ASSERT_NE(second.Peek("save.dat"), nullptr);
                    EXPECT_EQ(*second.Peek("save.dat"), c.files.at("save.dat")) << "kept byte for byte";
                }
                // However the two crashes fell, an undisturbed start must still be able to commit.
                EXPECT_EQ(LevelIn(StartAndSave(second, 12, -1, false).disk), 12) << c.name;
            }
            if (::testing::Test::HasFailure()) return;  // one broken sequence says enough
        }
    }
}

TEST_F(SaveSurvivesCrashesTest, WhereACommitPutsTheNewFileAndWhatBecomesTheBackup) {
    const std::string broken = Bytes(9).substr(0, 20);
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        // `unreadable` names files whose reading fails, and `renameFailsTo` names the targets to
        // which a file cannot be moved.
        std::set<std::string> unreadable, renameFailsTo;
        int loaded;
        std::map<std::string, std::string> after;  // every file of the folder after one commit of level 3
        const char* logged = nullptr;
    } cases[] = {
        {"a good save", {{"save.dat", Bytes(2)}, {"save.dat.bak", Bytes(1)}}, {}, {}, 2,
         {{"save.dat", Bytes(3)}, {"save.dat.bak", Bytes(2)}}},
        // The broken file is dropped instead of becoming the only backup beside the new save.
        {"restored from the backup", {{"save.dat", broken}, {"save.dat.bak", Bytes(1)}}, {}, {}, 1,
         {{"save.dat", Bytes(3)}, {"save.dat.bak", Bytes(1)}}},
        {"restored from the temporary", {{"save.dat.tmp", Bytes(2)}, {"save.dat.bak", Bytes(1)}}, {}, {}, 2,
         {{"save.dat", Bytes(3)}, {"save.dat.bak", Bytes(2)}}},
        // Never read, so never replaced nor rotated: new saves go where the next start falls back to.
        {"an unreadable save", {{"save.dat", Bytes(5)}, {"save.dat.bak", Bytes(1)}}, {"save.dat"}, {}, 1,
         {{"save.dat", Bytes(5)}, {"save.dat.bak", Bytes(3)}}},
        {"an unreadable save and no backup", {{"save.dat", Bytes(5)}}, {"save.dat"}, {}, -1,
         {{"save.dat", Bytes(5)}, {"save.dat.bak", Bytes(3)}}},
        {"a backup that cannot be replaced", {{"save.dat", Bytes(2)}, {"save.dat.bak", Bytes(1)}}, {}, {"save.dat.bak"},
         2, {{"save.dat", Bytes(3)}, {"save.dat.bak", Bytes(1)}}, "the older backup is kept"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrashingFileSystem disk;
        for (auto& [name, bytes] : c.files) disk.Put(name, bytes);
        disk.unreadable = c.unreadable;
        disk.renameFailsTo = c.renameFailsTo;
        // This looks at a copy. The disk itself is still as the case describes it when the worker
        // below loads and commits.
        EXPECT_EQ(LevelIn(disk), c.loaded);

        LocalSaveWorker saves(kFolder, disk);
        engine::LogCapture log;
        pipeline.GetSaveModel(saves);
        EXPECT_TRUE(saves.Write(Bytes(3), {}));
        for (auto* name : {"save.dat", "save.dat.tmp", "save.dat.bak"}) {
            auto expected = c.after.find(name);
            const std::string* actual = disk.Peek(name);
            if (expected == c.after.end()) {
                // A name missing from `after` means that the file must be gone, so a leftover
                // temporary fails the case.
                EXPECT_EQ(actual, nullptr) << name;
            } else {
                ASSERT_NE(actual, nullptr) << name;
                // The unpacked contents are compared, so the test does not rely on equal saves
                // being packed into equal bytes.
                EXPECT_EQ(packer.Unpack(*actual), packer.Unpack(expected->second)) << name;
                if (c.unreadable.count(name)) {
                    // An unreadable file must be the very same bytes, not just the same content.
                    EXPECT_EQ(*actual, c.files.at(name)) << name << " kept byte for byte";
                }
            }
        }
        if (c.logged) {
            EXPECT_EQ(log.CountContaining(c.logged), 1);
        }
        // Wherever the commit put the new save, the next start has to find level 3, even when
        // save.dat still holds the unreadable level 5.
        EXPECT_EQ(LevelIn(disk), 3);
    }
}

TEST_F(SaveSurvivesCrashesTest, ARestoredSaveThatCannotBeSettledIsNeverWrittenOver) {
    const std::string two = Bytes(2);
    CrashingFileSystem disk;
    disk.Put("save.dat.tmp", two);
    disk.Put("save.dat.bak", Bytes(1));
    // The load restores level 2 from the temporary but cannot move it to save.dat, so the
    // temporary stays the one file with that level.
    disk.renameFailsTo = {"save.dat"};
    LocalSaveWorker saves(kFolder, disk);
    engine::LogCapture log;
    ASSERT_TRUE(pipeline.GetSaveModel(saves).Model);
    // A commit would need the temporary for the new save, which would destroy level 2. It has to
    // fail and leave the file as it was.
    EXPECT_FALSE(saves.Write(Bytes(3), {}));
    EXPECT_EQ(*disk.Peek("save.dat.tmp"), two);
    EXPECT_EQ(LevelIn(disk), 2);
    EXPECT_GE(log.CountContaining("Cannot move"), 2);

    disk.renameFailsTo.clear();  // the next commit settles it first
    EXPECT_TRUE(saves.Write(Bytes(3), {}));
    EXPECT_EQ(LevelIn(disk), 3);
    // The backup holds level 2 and not 1: the restored save was first settled as save.dat and then
    // rotated by the commit.
    EXPECT_EQ(packer.Unpack(*disk.Peek("save.dat.bak")), packer.Unpack(Bytes(2)));
}

TEST(SaveFileSystemTest, ReadErrorsAreReportedAndNotTakenForAnEmptyFile) {
    savetest::TempFolder folder;
    // A missing file gives no value while a failed read throws, so a caller can tell "no save yet"
    // from "a save that could not be read".
    EXPECT_EQ(ReadWholeFile(folder / "missing"), std::nullopt);
    EXPECT_THROW(ReadWholeFile(folder.path()), std::system_error);  // a folder cannot be read as a file
    // The explicit length keeps the NUL in the text and shows that the file is handled as bytes,
    // not as a C string.
    WriteWholeFileSynced(folder / "a", std::string("x\0y", 3));
    EXPECT_EQ(ReadWholeFile(folder / "a"), std::string("x\0y", 3));
}

}  // namespace
