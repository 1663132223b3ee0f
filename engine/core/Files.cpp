/*
 * Reads and writes whole files through POSIX calls and leaves renames, deletes and folder creation
 * to std::filesystem, turning failures into return values. One function-local path holds the data
 * folder that InData builds on. WriteAtomic chains the other steps: Write fills and syncs a
 * neighbouring file, Move renames it over the target, and SyncFile then syncs the folder. That
 * order matters, since the bytes must be on disk before the target's name points at them.
 */
#include "engine/core/Files.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
fs::path DefaultDataPath() {
    // An empty variable counts as unset, so the search falls through to HOME and then to the
    // temporary folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "storeyline";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/storeyline";
    return fs::temp_directory_path() / "storeyline";
}
fs::path& DataPath() {
    // The environment is read once, at the first call; later changes to it have no effect on the
    // path.
    static fs::path path = DefaultDataPath();
    return path;
}
// The system's reason for an error number, safe on any thread.
std::string Cause(int error) { return std::error_code(error, std::generic_category()).message(); }
bool SyncFile(const fs::path& path, int flags = O_RDONLY) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot open {} to sync it: {}", path.string(), Cause(errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
    // Logged before close, which could overwrite errno.
    if (!ok) Log::Error("Cannot sync {}: {}", path.string(), Cause(errno));
    ::close(fd);
    return ok;
}
}  // namespace

void Files::SetPersistentDataPath(const fs::path& path) { DataPath() = path; }
const fs::path& Files::PersistentDataPath() { return DataPath(); }
// fileName must be relative: with an absolute one, operator/ drops the data folder and returns
// fileName alone.
fs::path Files::InData(std::string_view fileName) { return DataPath() / fileName; }

std::optional<std::string> Files::Read(const fs::path& path) {
    std::string why;
    return Read(path, why);
}

// An empty file gives an empty string, not null; why is set only on failure.
std::optional<std::string> Files::Read(const fs::path& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? "not found" : Cause(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal arrived before any byte was read, so the same read is tried again.
            if (errno == EINTR) continue;
            why = Cause(errno);  // a folder opens, and says so at its first read
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool Files::Write(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // ec is not looked at: if the folder is still missing, the open below fails and logs the
    // reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // O_TRUNC empties an existing file at once, so a later failure leaves it short. WriteAtomic
    // avoids this by passing a different name.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", path.string(), Cause(errno));
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the bytes: if 4 of 10 go out, done is 4 and the next call
        // offers the last 6.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A count of 0 sets no errno, so EIO stands in for it.
            Log::Error("Cannot write {}: {}", path.string(), Cause(n < 0 ? errno : EIO));
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        Log::Error("Cannot sync {}: {}", path.string(), Cause(errno));
        ::close(fd);
        return false;
    }
    // Some file systems report a write error only at close.
    if (::close(fd) != 0) {
        Log::Error("Cannot write {}: {}", path.string(), Cause(errno));
        return false;
    }
    return true;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes) {
    fs::path tmp = path;
    // Appends to the name itself, so a/b.json becomes a/b.json.part in the same folder, where a
    // rename does not cross file systems.
    tmp += ".part";
    if (!Write(tmp, bytes)) return false;
    if (!Move(tmp, path)) return false;
    // Until the folder is synced, a power cut can bring back the file the rename replaced.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // The new file is in place either way; writing it again would not make the folder sync.
    if (!SyncFile(folder, O_RDONLY | O_DIRECTORY)) Log::Error("Cannot sync the folder {}", folder.string());
    return true;
}

bool Files::Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        Log::Error("Cannot move {} to {}: {}", from.string(), to.string(), ec.message());
        return false;
    }
    return true;
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // A file that was not there is no error, so deleting it counts as success.
    return !ec;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace engine
