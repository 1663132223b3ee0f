#include "engine/core/Prefs.h"

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {
namespace {
constexpr const char* kFileName = "prefs.json";

struct Store {
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
};
Store& TheStore() {
    static Store s;
    return s;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// Writes the preference file off the main thread: a write syncs the file and its folder, which can
// stall a frame for tens of milliseconds. Only the newest snapshot waiting is written; each write
// replaces "prefs.json" atomically and then its backup "prefs.json.bak" the same way, so one of the two
// holds the last good preferences at any moment.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Hand(std::filesystem::path path, std::string text) {
        {
            std::lock_guard lock(mutex_);
            waiting_ = Job{std::move(path), std::move(text)};
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !waiting_ && !busy_; });
    }

    // A write failed since the last call: the store must be written again.
    bool TakeFailure() {
        std::lock_guard lock(mutex_);
        return std::exchange(failed_, false);
    }

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
    };

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || waiting_; });
                if (!waiting_) return;
                job = std::move(*waiting_);
                waiting_.reset();
                busy_ = true;
            }
            bool ok = Files::WriteAtomic(job.path, job.text) && Files::WriteAtomic(WithSuffix(job.path, ".bak"), job.text);
            {
                std::lock_guard lock(mutex_);
                busy_ = false;
                if (!ok) failed_ = true;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_;
};

Writer& TheWriter() {
    // Made after the log's own statics, so it is gone (and has finished writing) before them.
    Log::Level();
    static Writer writer;
    return writer;
}

// The text's preferences, or the reason it holds none.
std::optional<std::map<std::string, std::string, std::less<>>> ParsePrefs(const std::string& text, std::string& error) {
    auto json = ParseJsonText<nlohmann::json>(text, &error);
    if (json && !json->is_object()) error = "not an object";
    if (!error.empty()) return std::nullopt;
    std::map<std::string, std::string, std::less<>> values;
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.value().is_string()) values[it.key()] = it.value().get<std::string>();
    return values;
}
}  // namespace

void Prefs::Open() {
    auto& s = TheStore();
    TheWriter().WaitIdle();
    TheWriter().TakeFailure();
    s.values.clear();
    s.dirty = false;
    const auto path = Files::InData(kFileName);
    const auto backup = WithSuffix(path, ".bak");
    std::string readWhy;
    auto text = Files::Read(path, readWhy);
    // There but not readable (its permissions, a folder in its place): neither missing nor damaged.
    const bool unreadable = !text && readWhy != "not found";
    std::string error;
    if (text) {
        if (auto values = ParsePrefs(*text, error)) {
            s.values = std::move(*values);
            // A file from before backups were kept gets its backup at the next flush.
            if (!Files::Exists(backup)) s.dirty = true;
            return;
        }
    }
    // The wallets live here: a file that is gone or damaged is replaced by its last good copy, and a
    // damaged one is kept aside, never written over.
    std::string aside;
    const auto damaged = WithSuffix(path, ".damaged");
    if (text)
        aside = Files::Write(damaged, *text) ? "; it is kept as " + damaged.filename().string() : "; it could not be kept aside";
    else if (unreadable)
        aside = Files::Move(path, damaged) ? "; it is kept as " + damaged.filename().string() : "; it could not be kept aside";
    std::string backupError;
    auto backupText = Files::Exists(backup) ? Files::Read(backup) : std::nullopt;
    auto restored = backupText ? ParsePrefs(*backupText, backupError) : std::nullopt;
    const std::string what = text         ? "Preferences file " + path.string() + " is corrupt (" + error + ")" + aside
                             : unreadable ? "Preferences file " + path.string() + " cannot be read (" + readWhy + ")" + aside
                                          : "Preferences file " + path.string() + " is missing";
    if (restored) {
        s.values = std::move(*restored);
        s.dirty = true;  // written back as the current file at the next flush
        Log::Warning("{}; the last good preferences are restored from {}", what, backup.filename().string());
    } else if (text || unreadable) {
        Log::Error("{}; {}, starting with empty preferences", what,
                   backupText ? "its backup is damaged too (" + backupError + ")" : std::string("there is no backup"));
    }
    // A missing file without a backup is a first start: nothing to say.
}

bool Prefs::HasKey(std::string_view key) { return TheStore().values.count(key) > 0; }

std::optional<std::string> Prefs::Get(std::string_view key) {
    auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    return it->second;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    auto& s = TheStore();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) return;
    s.values[std::string(key)] = std::string(value);
    s.dirty = true;
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    // A write of the old values still under way must not land after they are gone (a test or a reset
    // that then removes the data folder would race it).
    TheWriter().WaitIdle();
    TheStore().values.clear();
    TheStore().dirty = true;
}

bool Prefs::dirty() {
    // A write that failed on the writer's thread leaves the store to be written again.
    if (TheWriter().TakeFailure()) TheStore().dirty = true;
    return TheStore().dirty;
}

void Prefs::FlushInBackground() {
    auto& s = TheStore();
    if (!dirty()) return;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [k, v] : s.values) json[k] = v;
    // JSON holds only UTF-8: a stray byte is written as U+FFFD rather than losing every preference.
    std::string text = json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    s.dirty = false;
    TheWriter().Hand(Files::InData(kFileName), std::move(text));
}

void Prefs::WaitForWrites() { TheWriter().WaitIdle(); }

void Prefs::Flush() {
    FlushInBackground();
    TheWriter().WaitIdle();
    if (TheWriter().TakeFailure()) TheStore().dirty = true;
}

const std::map<std::string, std::string, std::less<>>& Prefs::All() { return TheStore().values; }

}  // namespace engine
