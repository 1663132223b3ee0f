#include "game/foundation/save/SaveWorker.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/foundation/save/Bson.h"

#include <atomic>
#include <stdexcept>

namespace game {

namespace {
std::atomic<unsigned long> nextSequence{0};
unsigned long lastCommitted = 0;  // guarded by LockingObject
}  // namespace

std::mutex& LockingObject() {
    static std::mutex lock;
    return lock;
}

SaveWorker::SaveWorker(const ISaveParser& parser, const ISavePacker& packer, ISaveIoWriter& writer)
    : parser_(parser), packer_(packer), writer_(writer) {
    thread_ = std::thread([this] { Run(); });
}

SaveWorker::SaveWorker(engine::di::Container& container)
    : SaveWorker(container.Resolve<ISaveParser>(), container.Resolve<ISavePacker>(), container.Resolve<ISaveIoWorker>()) {}

SaveWorker::~SaveWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SaveWorker::Write(std::shared_ptr<const SaveData> data) {
    if (!data || !data->Result) return;
    unsigned long sequence = ++nextSequence;
    {
        std::lock_guard lock(mutex_);
        if (waiting_) results_.push_back({waiting_->sequence, false, true});
        waiting_ = Job{sequence, std::move(data)};
        lastSequence_ = sequence;
    }
    wake_.notify_one();
}

void SaveWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_; });
            if (!waiting_) return;  // stopping, and nothing left to write
            job = std::move(*waiting_);
            waiting_.reset();
            busy_ = true;
        }
        Process(job);
        job.data.reset();  // the snapshot goes before the thread waits again
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

void SaveWorker::Process(const Job& job) {
    Result result;
    result.sequence = job.sequence;
    std::string bytes;
    try {
        engine::Json object = parser_.ToJson(*job.data->Result);
        bytes = packer_.Pack(object);
        // The file must read back as what was meant: otherwise the next start would find a save it
        // cannot load, and the backup would soon be the same.
        if (bson::FromJson(packer_.Unpack(bytes)) != bson::FromJson(object))
            throw std::runtime_error("the encoded save does not read back the same");
    } catch (const std::exception& e) {
        engine::Log::Error("Save could not be encoded: {}", e.what());
        std::lock_guard lock(mutex_);
        results_.push_back(result);
        return;
    }
    {
        std::lock_guard commit(LockingObject());
        if (job.sequence < lastCommitted) {
            result.superseded = true;
        } else if (writer_.Write(bytes, {})) {
            lastCommitted = job.sequence;
            result.committed = true;
        }
    }
    std::lock_guard lock(mutex_);
    results_.push_back(result);
}

size_t SaveWorker::DeliverResults() {
    std::vector<Result> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(results_);
    }
    for (auto& r : done) Completed.Invoke(r);
    return done.size();
}

void SaveWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !busy_; });
}

}  // namespace game
