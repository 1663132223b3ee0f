#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SaveModel.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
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

// Encodes and encrypts saves on worker threads, then commits them under LockingObject. Every save is
// numbered when handed over, and a save is never committed after a newer one: an older snapshot whose
// encoding finishes late is dropped. Outcomes come back to the main thread through DeliverResults.
class SaveWorker : public ISaveWorker, public engine::di::ILateTickable {
public:
    struct Result {
        unsigned long sequence = 0;
        bool committed = false;
        bool superseded = false;  // a newer save was committed first
    };

    SaveWorker(const ISaveParser& parser, const ISavePacker& packer, ISaveIoWriter& writer, int threads = 1);
    explicit SaveWorker(engine::di::Container& container);
    ~SaveWorker() override;  // finishes every write handed over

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
        unsigned long sequence;
        std::shared_ptr<const SaveData> data;
    };
    void Run();
    void Process(const Job& job);

    const ISaveParser& parser_;
    const ISavePacker& packer_;
    ISaveIoWriter& writer_;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<Result> results_;
    std::vector<std::thread> threads_;
    unsigned long lastSequence_ = 0;
};

}  // namespace game
