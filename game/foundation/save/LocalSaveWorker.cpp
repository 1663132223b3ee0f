#include "game/foundation/save/LocalSaveWorker.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

namespace {

std::string Failure(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(Failure("Cannot open", path, errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error(Failure("Cannot read", path, errno));
    return bytes;
}

void WriteWholeFileSynced(const fs::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error(Failure("Cannot create", path, errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            throw std::runtime_error(Failure("Cannot write", path, e));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        throw std::runtime_error(Failure("Cannot sync", path, e));
    }
    if (::close(fd) != 0) throw std::runtime_error(Failure("Cannot close", path, errno));
}

fs::path LocalSaveWorker::Folder() const { return folder_ ? *folder_ : engine::Files::PersistentDataPath(); }
fs::path LocalSaveWorker::SavePath() const { return Folder() / FileName; }
fs::path LocalSaveWorker::TempPath() const { return Folder() / (std::string(FileName) + ".tmp"); }
fs::path LocalSaveWorker::BackupPath() const { return Folder() / (std::string(FileName) + ".bak"); }

std::optional<std::string> LocalSaveWorker::Read(std::string_view) { return ReadWholeFile(SavePath()); }

std::vector<std::pair<std::string, std::string>> LocalSaveWorker::ReadFallbacks() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& path : {TempPath(), BackupPath()}) {
        try {
            if (auto bytes = ReadWholeFile(path)) out.emplace_back(path.filename().string(), std::move(*bytes));
        } catch (const std::exception& e) {
            engine::Log::Error("{}", e.what());
        }
    }
    return out;
}

void LocalSaveWorker::Replace(const fs::path& source, const fs::path& destination, fs::path backup) {
    if (source.empty()) throw std::invalid_argument("sourceFileName is null");
    if (destination.empty()) throw std::invalid_argument("destinationFileName is null");
    if (backup.empty()) backup = fs::path(destination.string() + ".bak");
    std::error_code ec;
    // With no current file (a crash between two renames) the backup is the only older copy: keep it.
    if (fs::exists(destination, ec)) {
        if (fs::exists(backup, ec) && !fs::remove(backup, ec))
            throw std::runtime_error("Cannot delete " + backup.string() + ": " + ec.message());
        fs::rename(destination, backup, ec);
        if (ec) throw std::runtime_error("Cannot move " + destination.string() + " to " + backup.string() + ": " + ec.message());
    }
    fs::rename(source, destination, ec);
    if (ec) {
        std::error_code ignored;
        if (fs::exists(backup, ignored)) fs::rename(backup, destination, ignored);
        throw std::runtime_error("Cannot move " + source.string() + " to " + destination.string() + ": " + ec.message());
    }
}

void LocalSaveWorker::Commit(std::string_view bytes) {
    WriteWholeFileSynced(TempPath(), bytes);
    Replace(TempPath(), SavePath(), BackupPath());
    SyncFolder(Folder());
}

bool LocalSaveWorker::Write(std::string_view bytes, std::string_view) {
    try {
        Commit(bytes);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        return false;
    }
}

void LocalSaveWorker::DeleteAll() {
    std::error_code ec;
    for (const auto& path : {SavePath(), TempPath(), BackupPath()}) {
        fs::remove(path, ec);
        if (ec) engine::Log::Error("Cannot delete {}: {}", path.string(), ec.message());
    }
}

}  // namespace game
