#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The few file operations a save commit is made of. The commit's safety rests on their order, so
// tests replace this with a file system that can fail or stop the process at any one of them.
class ISaveFileSystem {
public:
    virtual ~ISaveFileSystem() = default;
    // The whole file, or nothing when it does not exist. Throws std::system_error on any other failure.
    virtual std::optional<std::string> Read(const std::filesystem::path& path) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Creates or truncates the file, writes it and syncs it; throws on failure.
    virtual void WriteSynced(const std::filesystem::path& path, std::string_view bytes) = 0;
    // Moves a file over another in one step; throws on failure, leaving both as they were.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Throws on failure; a missing file is no failure.
    virtual void Remove(const std::filesystem::path& path) = 0;
    // Makes the folder's names (creations and renames) survive a power cut.
    virtual void SyncFolder(const std::filesystem::path& folder) = 0;
};

// The real one, on POSIX calls.
class SaveFileSystem : public ISaveFileSystem {
public:
    static SaveFileSystem& Instance();

    std::optional<std::string> Read(const std::filesystem::path& path) override;
    bool Exists(const std::filesystem::path& path) override;
    void WriteSynced(const std::filesystem::path& path, std::string_view bytes) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& path) override;
    void SyncFolder(const std::filesystem::path& folder) override;
};

// Reads a whole file; nothing when it does not exist; throws on a read error.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Writes, flushes and syncs a file, replacing any earlier one; throws on failure.
void WriteWholeFileSynced(const std::filesystem::path& path, std::string_view bytes);

}  // namespace game
