#include "game/foundation/save/SaveWorker.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"

#include <atomic>

namespace game {

namespace {
std::atomic<unsigned long> nextSequence{0};
unsigned long lastCommitted = 0;  // guarded by LockingObject
}  // namespace

std::mutex& LockingObject() {
    static std::mutex lock;
    return lock;
}

SaveWorker::SaveWorker(const ISaveParser& parser, const ISavePacker& packer, ISaveIoWriter& writer, int threads)
    : parser_(parser), packer_(packer), writer_(writer) {
    for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) threads_.emplace_back([this] { Run(); });
}

SaveWorker::SaveWorker(engine::di::Container& container)
    : SaveWorker(container.Resolve<ISaveParser>(), container.Resolve<ISavePacker>(), container.Resolve<ISaveIoWorker>()) {}

SaveWorker::~SaveWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void SaveWorker::Write(std::shared_ptr<const SaveData> data) {
    if (!data || !data->Result) return;
    unsigned long sequence = ++nextSequence;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({sequence, std::move(data)});
        lastSequence_ = sequence;
    }
    wake_.notify_one();
}

void SaveWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to write
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
        }
        Process(job);
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

void SaveWorker::Process(const Job& job) {
    Result result;
    result.sequence = job.sequence;
    std::string bytes;
    try {
        bytes = packer_.Pack(parser_.ToJson(*job.data->Result));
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
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

}  // namespace game
