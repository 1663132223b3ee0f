#pragma once

#include "game/foundation/save/SaveFileSystem.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class ISaveIoReader {
public:
    virtual ~ISaveIoReader() = default;
    // The whole current file, or nothing when there is none. Throws on a read error.
    virtual std::optional<std::string> Read(std::string_view key) = 0;
    // Older copies to fall back on when the current file does not decode, in the order to try them,
    // each with the name to report.
    virtual std::vector<std::pair<std::string, std::string>> ReadFallbacks() { return {}; }
    // The running state came from the older copy of that name: it must outlive every later write.
    virtual void Restored(const std::string& name) { (void)name; }
    // The copy of that name, as read, was refused in full or in part: its bytes are kept under a name
    // no later write replaces. The current file's name is CurrentName().
    virtual void KeepAside(const std::string& name, std::string_view bytes) { (void)name, (void)bytes; }
    virtual std::string CurrentName() const { return "save"; }
    // The reader's type name, for error lines.
    virtual std::string Name() const = 0;
};

class ISaveIoWriter {
public:
    virtual ~ISaveIoWriter() = default;
    // True when the bytes were committed; failures are logged.
    virtual bool Write(std::string_view bytes, std::string_view key) = 0;
};

class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {};

// "save.dat" in the persistent data folder, committed through "save.dat.tmp" and "save.dat.bak": the
// new file is written and synced as the temporary, the current file becomes the backup, the temporary
// becomes the current file, and the folder is synced. Both companions are read back when "save.dat" is
// missing or broken. The key is ignored.
//
// Two rules keep every copy that matters through any run of crashes:
// - a state restored from a companion is first moved under the name it is read from next time (and
//   the folder synced), so no later write truncates or replaces the only copy of it;
// - a "save.dat" that exists but cannot be read is never touched: saves then go to the backup's name,
//   which is the copy read next when "save.dat" still cannot be read.
class LocalSaveWorker : public ISaveIoWorker {
public:
    static constexpr const char* FileName = "save.dat";

    // The folder is the persistent data folder at the time of each call.
    LocalSaveWorker() = default;
    explicit LocalSaveWorker(std::filesystem::path folder, ISaveFileSystem& files = SaveFileSystem::Instance())
        : folder_(std::move(folder)), files_(&files) {}

    std::optional<std::string> Read(std::string_view key) override;
    std::vector<std::pair<std::string, std::string>> ReadFallbacks() override;
    void Restored(const std::string& name) override;
    // "<name>.damaged" beside the save.
    void KeepAside(const std::string& name, std::string_view bytes) override;
    std::string CurrentName() const override { return FileName; }
    std::string Name() const override { return "LocalSaveWorker"; }
    bool Write(std::string_view bytes, std::string_view key) override;

    // Throws with the failure; Write logs it.
    void Commit(std::string_view bytes);
    // Deletes "save.dat" and its companions.
    void DeleteAll();

    std::filesystem::path SavePath() const;
    std::filesystem::path TempPath() const;
    std::filesystem::path BackupPath() const;
    std::filesystem::path AsidePath(const std::string& name) const;

private:
    std::filesystem::path Folder() const;
    // Where the next commit puts the new file.
    std::filesystem::path Home() const;
    // Moves a restored companion under Home; throws when it cannot.
    void SettleRestored();

    std::optional<std::filesystem::path> folder_;
    ISaveFileSystem* files_ = &SaveFileSystem::Instance();

    std::mutex mutex_;
    std::optional<std::filesystem::path> restored_;  // until it is settled under Home
    bool currentUnreadable_ = false;
};

}  // namespace game
