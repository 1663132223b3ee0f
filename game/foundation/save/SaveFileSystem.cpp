/*
 * Wraps the POSIX file calls that saving relies on, turning failures into std::system_error with
 * the path in the message. A durable replacement takes three calls in order: WriteSynced to a
 * temporary name, Rename over the target, then SyncFolder.
 */
#include "game/foundation/save/SaveFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace game {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + path.string());
}

// Owns one file descriptor and closes it on scope exit, including when Fail throws; copying is
// disabled so it is not closed twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

}  // namespace

SaveFileSystem& SaveFileSystem::Instance() {
    static SaveFileSystem instance;
    return instance;
}

std::optional<std::string> SaveFileSystem::Read(const fs::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Only a missing file counts as "nothing"; other failures throw, so the caller can tell an
        // absent save from an unreadable one.
        if (errno == ENOENT) return std::nullopt;
        Fail("Cannot open", path, errno);
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot read", path, errno);
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

bool SaveFileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling symbolic link counts as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

void SaveFileSystem::WriteSynced(const fs::path& path, std::string_view bytes) {
    // O_TRUNC empties an existing file at once, so a failure later on leaves its old contents
    // lost.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) Fail("Cannot create", path, errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", path, errno);
        }
        // A write may take fewer bytes than asked: after 4096 of 10000, the next round offers the
        // remaining 5904.
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) Fail("Cannot sync", path, errno);
    // Released first so the destructor does not close the descriptor again; closing here lets an
    // error be reported.
    if (::close(fd.release()) != 0) Fail("Cannot close", path, errno);
}

void SaveFileSystem::Rename(const fs::path& from, const fs::path& to) {
    // An existing target is replaced in one step; both paths must be on the same file system.
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot move " + from.string() + " to", to, errno);
}

void SaveFileSystem::Remove(const fs::path& path) {
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Cannot delete", path, errno);
}

void SaveFileSystem::SyncFolder(const fs::path& folder) {
    // An empty folder means the working directory, which open needs spelled as ".".
    const fs::path& name = folder.empty() ? fs::path(".") : folder;
    Descriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) Fail("Cannot open", name, errno);
    // Some file systems cannot sync a folder at all; that is no reason to refuse the save.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) Fail("Cannot sync", name, errno);
}

std::optional<std::string> ReadWholeFile(const fs::path& path) { return SaveFileSystem::Instance().Read(path); }

void WriteWholeFileSynced(const fs::path& path, std::string_view bytes) {
    SaveFileSystem::Instance().WriteSynced(path, bytes);
}

}  // namespace game
