/*
 * Gives the targets their failure check, a silent log, scratch folders and a way to replace one
 * resource file. Replacement works on a per-process mirror of the shipped resources, made of
 * symbolic links. ResourceOverride swaps a link for a real file and points Resources at the
 * mirror, and its destructor undoes both.
 */
#include "fuzz/Targets.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

namespace fuzz {

// Aborting makes libFuzzer report the input as a crash. Unlike assert, this stays active when
// NDEBUG is defined.
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void UseShippedResources() {
    // Runs on the first call only, so later calls do not move a root that a ResourceOverride has
    // set.
    static const bool once = [] {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        return true;
    }();
    (void)once;
}

namespace fs = std::filesystem;

// Makes one folder per name and process, emptied only when first made, so files persist between
// inputs. The returned reference stays valid because map entries do not move.
const fs::path& ScratchDir(std::string_view name) {
    struct Made {
        std::map<std::string, fs::path, std::less<>> dirs;
        ~Made() {
            // The error_code overload keeps a failed removal from throwing out of a destructor at
            // exit.
            std::error_code ignored;
            for (auto& [_, dir] : dirs) fs::remove_all(dir, ignored);
        }
    };
    static Made made;
    auto at = made.dirs.find(name);
    if (at != made.dirs.end()) return at->second;
    auto dir = fs::temp_directory_path() / ("storeyline-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return made.dirs.emplace(std::string(name), dir).first->second;
}

namespace {

// Links to every shipped file and folder, down the folders the targets replace files in.
void Mirror(const fs::path& from, const fs::path& to, int depth) {
    fs::create_directories(to);
    for (auto& entry : fs::directory_iterator(from)) {
        auto target = to / entry.path().filename();
        if (depth > 0 && entry.is_directory())
            Mirror(entry.path(), target, depth - 1);
        else
            fs::create_symlink(entry.path(), target);
    }
}

const fs::path& MirrorRoot() {
    static const fs::path root = [] {
        const fs::path& dir = ScratchDir("resources");
        // Depth 2 makes Settings and Settings/Game real folders, while a folder inside
        // Settings/Game is a link.
        Mirror(STOREYLINE_RESOURCES_DIR, dir, 2);
        fs::create_directories(dir / "Fuzz");
        return dir;
    }();
    return root;
}

// Folders deeper than the mirror goes are links to the shipped ones, and writing through one would
// replace a shipped file: each linked folder on the way becomes a real folder of links first.
void MirrorFoldersOf(const fs::path& file) {
    fs::path at = MirrorRoot();
    for (const auto& part : file.parent_path()) {
        at /= part;
        if (!fs::is_symlink(at)) continue;
        // The target is read before the link is removed, since the new folder is filled from it.
        // Depth 0 opens one level, and the loop opens the next if the path goes deeper.
        const fs::path shipped = fs::read_symlink(at);
        fs::remove(at);
        Mirror(shipped, at, 0);
    }
}

}  // namespace

ResourceOverride::ResourceOverride(std::string_view file, const uint8_t* data, size_t size) : file_(file) {
    MirrorFoldersOf(file_);
    auto path = MirrorRoot() / file_;
    // The link has to go first, or the write would follow it into the shipped file.
    fs::remove(path);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Resources::SetRoot(MirrorRoot());
}

// Sets the root back to the shipped folder even if another override is alive, so overrides must
// not overlap. A file with no shipped counterpart is simply removed.
ResourceOverride::~ResourceOverride() {
    auto path = MirrorRoot() / file_;
    fs::remove(path);
    auto shipped = fs::path(STOREYLINE_RESOURCES_DIR) / file_;
    if (fs::exists(shipped)) fs::create_symlink(shipped, path);
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
}

void QuietLog() {
    static const bool once = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

}  // namespace fuzz
