#pragma once

#include <filesystem>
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

// "save.dat" in the persistent data folder, committed through "save.dat.tmp" and "save.dat.bak". The
// temporary file is synced before the renames, and both companions are read back when "save.dat" is
// missing or broken, so a crash in the middle of a commit loses nothing. The key is ignored.
class LocalSaveWorker : public ISaveIoWorker {
public:
    static constexpr const char* FileName = "save.dat";

    // The folder is the persistent data folder at the time of each call.
    LocalSaveWorker() = default;
    explicit LocalSaveWorker(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> Read(std::string_view key) override;
    std::vector<std::pair<std::string, std::string>> ReadFallbacks() override;
    std::string Name() const override { return "LocalSaveWorker"; }
    bool Write(std::string_view bytes, std::string_view key) override;

    // Throws std::runtime_error with the failure; Write logs it.
    void Commit(std::string_view bytes);
    // Deletes "save.dat" and its companions.
    void DeleteAll();

    std::filesystem::path SavePath() const;
    std::filesystem::path TempPath() const;
    std::filesystem::path BackupPath() const;

    // Moves source over destination keeping the replaced file as the backup (named destination +
    // ".bak" when empty); a failed last move puts the backup back.
    static void Replace(const std::filesystem::path& source, const std::filesystem::path& destination,
                        std::filesystem::path backup);

private:
    std::filesystem::path Folder() const;
    std::optional<std::filesystem::path> folder_;
};

// Reads a whole file; nothing when it does not exist; throws on a read error.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Writes, flushes and syncs a file, replacing any earlier one; throws on failure.
void WriteWholeFileSynced(const std::filesystem::path& path, std::string_view bytes);

}  // namespace game
