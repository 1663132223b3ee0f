#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File operations, mostly in the persistent data folder. Errors are returned, never thrown.
class Files {
public:
    static void SetPersistentDataPath(const std::filesystem::path& path);
    static const std::filesystem::path& PersistentDataPath();
    static std::filesystem::path InData(std::string_view fileName);

    static std::optional<std::string> Read(const std::filesystem::path& path);
    // As Read; when it fails, why says what happened: "not found" for a file that is not there,
    // else the system's reason ("Permission denied", "Is a directory", ...).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& why);
    // Writes, flushes and syncs the file before returning true.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    // Writes beside the target, syncs, renames over it and syncs the folder, so a crash leaves the old
    // or the new file, and a power cut after it returns leaves the new one.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool Delete(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
};

}  // namespace engine
