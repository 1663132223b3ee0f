#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SaveModel.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class ISaveWorker {
public:
    virtual ~ISaveWorker() = default;
    // Starts writing the save and returns at once.
    virtual void Write(std::shared_ptr<const SaveData> data) = 0;
};

// The one lock of the process under which save files are committed.
std::mutex& LockingObject();

// Encodes and encrypts saves on a worker thread, then commits them under LockingObject. Every save is
// numbered when handed over. Only the newest save waiting for the thread is kept: one handed over while
// another waits replaces it before it is encoded, so a burst of saves costs one encoding and one commit
// beyond the one in progress, and memory holds at most two snapshots. A save whose file would not read
// back is not committed. Outcomes come back to the main thread through DeliverResults.
class SaveWorker : public ISaveWorker, public engine::di::ILateTickable {
public:
    struct Result {
        unsigned long sequence = 0;
        bool committed = false;
        bool superseded = false;  // a newer save replaced it before it was encoded, or was committed first
    };

    SaveWorker(const ISaveParser& parser, const ISavePacker& packer, ISaveIoWriter& writer);
    explicit SaveWorker(engine::di::Container& container);
    ~SaveWorker() override;  // finishes the write in progress and the one waiting

    void Write(std::shared_ptr<const SaveData> data) override;

    // Main thread: raises Completed for each write finished since the last call.
    size_t DeliverResults();
    void LateTick() override { DeliverResults(); }
    engine::Event<const Result&> Completed;

    // Blocks until every write handed over so far has finished (tests, tools, quitting).
    void WaitIdle();
    unsigned long LastSequence() const { return lastSequence_; }

private:
    struct Job {
        unsigned long sequence = 0;
        std::shared_ptr<const SaveData> data;
    };
    void Run();
    void Process(const Job& job);

    const ISaveParser& parser_;
    const ISavePacker& packer_;
    ISaveIoWriter& writer_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<Result> results_;
    std::thread thread_;
    unsigned long lastSequence_ = 0;
};

}  // namespace game
