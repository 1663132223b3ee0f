/*
 * Follows a save through memory, from a service's request to the snapshot given to the worker, and
 * back from a loaded save into the services. Services register with a SaveableRegistry.
 * SaveScheduler gathers their requests and, on LateTick, has Saver take a snapshot unless
 * SaveContext blocks it. Loading runs the other way: Saver gives each service its stored record
 * or, when there is none, an initial one. A worker that just collects writes stands in for the
 * disk, except in the test of the start commands, which uses real files.
 */
#include "SaveTestSupport.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveCommands.h"
#include "game/foundation/save/SaveContext.h"
#include "game/foundation/save/SaveInjector.h"
#include "game/foundation/save/SaveScheduler.h"
#include "game/foundation/save/Saver.h"
#include "game/foundation/save/Serialization.h"

#include <fstream>

using namespace game;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A service over the test record that remembers what happened to it.
class ProgressService : public SaveableComponent<savetest::ProgressRecord> {
public:
    // With failOnLoad set, the service rejects a stored record but still accepts a fresh one, so
    // the recovery after a failed load can be observed.
    explicit ProgressService(std::string name, bool failOnLoad = false) : name_(std::move(name)), fail_(failOnLoad) {}
    savetest::ProgressRecord Serialize() override { return live; }
    void Deserialize(const savetest::ProgressRecord& r, SaveTime) override {
        // Level 1 is the level of an initial record. Letting it through keeps the fallback from
        // failing in the same way as the load did.
        if (fail_ && r.Level != 1) throw std::runtime_error("broken record for " + name_);
        live = r;
        ++deserialized;
    }
    savetest::ProgressRecord PrepareInitialSave() override {
        // Counts how often the initial state was asked for, which tells a service that was
        // restored from one that started afresh.
        ++prepared;
        return {};
    }
    // The optional stays empty until the hook runs, so a test can tell "not called" from "called
    // with zero time".
    void OnPostLoad(std::chrono::milliseconds since, SaveTime) override { postLoadSince = since; }
    std::string SaveableName() const override { return name_; }

    savetest::ProgressRecord live;
    int prepared = 0, deserialized = 0;
    std::optional<std::chrono::milliseconds> postLoadSince;

private:
    std::string name_;
    bool fail_;
};

// A second record type, used for the case where a loaded save has no record for a registered
// service.
class StatesService : public SaveableComponent<savetest::StatesRecord> {
public:
    savetest::StatesRecord Serialize() override { return live; }
    void Deserialize(const savetest::StatesRecord& r, SaveTime) override { live = r; }
    std::string SaveableName() const override { return "StatesService"; }
    savetest::StatesRecord live;
};

// Keeps what the scheduler hands over, so a test can count the writes and look into the snapshots
// later.
class CountingWorker : public ISaveWorker {
public:
    void Write(std::shared_ptr<const SaveData> data) override { writes.push_back(std::move(data)); }
    std::vector<std::shared_ptr<const SaveData>> writes;
};

class SaveSchedulingTest : public ::testing::Test {
protected:
    SaveSchedulingTest() {
        // The override is global state, so the destructor must reset it or it would leak into
        // other tests of the same process.
        Serialization::Override(1, 1);
        injector.AutoRegisterSaves();
    }
    ~SaveSchedulingTest() override { Serialization::Reset(); }
    template <class S>
    S& Add(S& service) {
        // Sets by hand what the game would inject. Both pointers go in before Initialize, as
        // nothing else here registers the service.
        service.SaveableRegistry = &registry;
        service.SaveScheduler = &scheduler;
        service.Initialize();
        return service;
    }
    std::shared_ptr<LocalSaveData> Loaded(int level, std::chrono::milliseconds age) {
        auto model = std::make_shared<SaveModel>();
        // Setting the header's time back by `age` imitates a save made that long ago; post-load
        // receives the difference.
        model->Header = {SaveNow() - age, 1};
        auto record = std::make_shared<savetest::ProgressRecord>();
        record->Level = level;
        model->Components = {record};
        return std::make_shared<LocalSaveData>(model, false);
    }

    // The saver and the scheduler hold references to members declared above them. Members are
    // built in declaration order, so moving these lines would hand out objects that do not exist
    // yet.
    SaveContext context;
    SaveableRegistry registry;
    SaveInjector injector;
    Saver saver{registry, injector};
    CountingWorker worker;
    SaveScheduler scheduler{context, worker, saver};
};

TEST_F(SaveSchedulingTest, RequestsOfOneFrameMakeOneSaveAndBlockedSavesAreDropped) {
    ProgressService progress("Progress");
    Add(progress);
    progress.live.Level = 4;

    LogCapture log;
    scheduler.ScheduleSave();
    scheduler.LateTick();
    // A fresh context is blocked by Initial, so the first request is refused and logged instead of
    // written.
    EXPECT_TRUE(worker.writes.empty());
    EXPECT_EQ(log.CountContaining("Save was not performed - Initial"), 1);
    scheduler.LateTick();  // the refused request is not kept
    EXPECT_EQ(log.CountContaining("Save was not performed"), 1);

    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    // Lifting the block must not bring the refused request back: without a new request this tick
    // writes nothing.
    scheduler.LateTick();
    EXPECT_TRUE(worker.writes.empty());
    // Ten requests and two ticks give one write: the requests merge, and the first tick uses them
    // up.
    for (int i = 0; i < 10; ++i) scheduler.ScheduleSave();
    scheduler.LateTick();
    scheduler.LateTick();
    ASSERT_EQ(worker.writes.size(), 1u);
    auto& written = *worker.writes[0]->Result;
    EXPECT_EQ(written.Header.Version, 1);
    ASSERT_EQ(written.Components.size(), 1u);
    EXPECT_EQ(dynamic_cast<const savetest::ProgressRecord&>(*written.Components[0]).Level, 4);

    // The snapshot does not follow later changes.
    progress.live.Level = 9;
    EXPECT_EQ(dynamic_cast<const savetest::ProgressRecord&>(*written.Components[0]).Level, 4);

    context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
    context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    scheduler.ScheduleSave();
    scheduler.LateTick();
    // The reasons are listed in the order in which they were added, and Initial is gone since it
    // was lifted above.
    EXPECT_EQ(log.CountContaining("Save was not performed - Debug,Tutorial"), 1);
}

TEST_F(SaveSchedulingTest, RemovingAContextThatIsNotBlockingLogsAndKeepsTheListEmpty) {
    LogCapture log;
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    // The first call lifts the block a new context starts with. The second finds nothing to
    // remove, so it logs once and changes nothing.
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    EXPECT_EQ(log.CountContaining("trying to remove Initial blocking context when it wasn't blocking!"), 1);
    EXPECT_FALSE(context.IsBlocked());
}

TEST_F(SaveSchedulingTest, LoadingGivesMissingRecordsTheirInitialStateAndPostLoadsEveryService) {
    ProgressService progress("Progress");
    StatesService states;
    Add(progress);
    Add(states);
    // The save holds a progress record but none for StatesService, so the load has to cope with
    // one record present and one missing.
    saver.LoadFromSaves(*Loaded(6, std::chrono::hours(2)));
    EXPECT_EQ(progress.live.Level, 6);
    EXPECT_EQ(progress.prepared, 0);
    ASSERT_TRUE(progress.postLoadSince);
    // Two hours are 7200 seconds; the tolerance of five covers the time that passes between making
    // the save and reading the clock.
    EXPECT_NEAR(std::chrono::duration<double>(*progress.postLoadSince).count(), 7200.0, 5.0);

    ProgressService fresh("Fresh");
    // A registry of its own keeps this service apart from the two loaded above, so its counter
    // reflects the initial save alone.
    SaveableRegistry other;
    fresh.SaveableRegistry = &other;
    fresh.Initialize();
    Saver otherSaver(other, injector);
    otherSaver.LoadFromSaves(InitialSaveData());
    EXPECT_EQ(fresh.prepared, 1);
    // With an initial save there is no earlier session to measure from, and the post-load hook is
    // not called.
    EXPECT_FALSE(fresh.postLoadSince);
}

TEST_F(SaveSchedulingTest, AServiceThatCannotTakeItsRecordAndTheLaterOnesStartFromInitialState) {
    // Two services of one record type: both receive the one stored record.
    ProgressService first("First"), failing("Failing", true), last("Last");
    // The services are added in the order in which they are expected to load, so the failure falls
    // between one that succeeds and one not yet reached.
    Add(first);
    Add(failing);
    Add(last);
    LogCapture log;
    SaveHolder holder;
    WaitAndApplySaveCommand apply;
    apply.holder_ = &holder;
    apply.saver_ = &saver;
    apply.Apply(*Loaded(5, std::chrono::seconds(1)));  // reports the failure and lets the start go on
    // The service loaded before the failure keeps its stored level; it is not rolled back.
    EXPECT_EQ(first.live.Level, 5);
    EXPECT_EQ(log.CountContaining("Error during deserializing: broken record for Failing"), 1);
    std::vector<std::string> errors;
    for (auto& line : log.Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    // Guards the `end() - 2` below, which would point before the start of a shorter list.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(errors.end() - 2, errors.end()),
              (std::vector<std::string>{"Critical error occured during save applying", "Could not insert into Failing"}));
    EXPECT_EQ(failing.prepared, 1);
    EXPECT_EQ(failing.live.Level, 1);
    EXPECT_EQ(last.prepared, 1);
    // One call in total, and with level 1: the service after the failing one was given the initial
    // record and never the stored level 5.
    EXPECT_EQ(last.deserialized, 1);
    EXPECT_EQ(last.live.Level, 1);
    // An interrupted load post-loads nobody.
    EXPECT_FALSE(first.postLoadSince || failing.postLoadSince || last.postLoadSince);
}

TEST_F(SaveSchedulingTest, StartCommandsReadApplyAndUnblock) {
    savetest::TempFolder folder;
    SavePacker packer;
    SaveParser parser;
    SaveConverter converter;
    SavePipeline pipeline(packer, converter, parser);
    LocalSaveWorker files(folder.path());
    ProgressService progress("Progress");
    Add(progress);

    // Level 1 stands for a fresh start and empty bytes for no file at all. A corrupt file without
    // a backup must end up exactly like a missing one.
    struct Case {
        const char* name;
        std::string bytes;
        int level;
        int prepared;
    } cases[] = {
        {"no file", "", 1, 1},
        {"corrupt file", "not a save", 1, 1},
        {"saved level", packer.Pack(parser.ToJson(*Loaded(3, std::chrono::seconds(0))->Result)), 3, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.DeleteAll();
        if (!c.bytes.empty()) std::ofstream(folder / "save.dat", std::ios::binary) << c.bytes;
        // The same service is used in each case, so its counter and record are reset, or a level
        // from an earlier case could pass for a loaded one.
        progress.prepared = 0;
        progress.live = {};
        LogCapture log;
        SaveHolder holder;

        StartProcessingSavesCommand read;
        read.pipeline_ = &pipeline;
        read.files_ = &files;
        read.holder_ = &holder;
        read.ReadNow();
        auto save = holder.RetrieveAsync();
        // ReadNow has finished by the time it returns, so the result must be waiting in the holder
        // without any ticking.
        ASSERT_TRUE(save.ready());
        EXPECT_EQ(save.value()->IsInitial(), c.level == 1);
        WaitAndApplySaveCommand apply;
        apply.holder_ = &holder;
        apply.saver_ = &saver;
        apply.Apply(*save.value());
        EXPECT_EQ(progress.live.Level, c.level);
        EXPECT_EQ(progress.prepared, c.prepared);
        EXPECT_FALSE(holder.RetrieveAsync().ready());  // each save is handed over once
    }
}

// The start log names each record type as written in the code, never its mangled form.
TEST(SaveRegistrationLog, NamesEveryRecordTypeByItsOwnName) {
    LogCapture log;
    SaveInjector fresh;
    fresh.AutoRegisterSaves();
    EXPECT_TRUE(log.Contains("ProgressRecord save are successfully registered"));
    EXPECT_TRUE(log.Contains("LevelSave save are successfully registered"));
    // Mangled names spell a namespace as its length and then its text, so "N4game" in the log
    // would mean that a raw type name got through, and "N8savetest" likewise.
    EXPECT_FALSE(log.Contains("N4game"));
    EXPECT_FALSE(log.Contains("N8savetest"));
    EXPECT_EQ(SaveRecordTypes::Of<savetest::ProgressRecord>()->typeName, "ProgressRecord");
}

}  // namespace
