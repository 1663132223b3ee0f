#include "game/foundation/save/LocalSaveWorker.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <exception>

namespace game {

namespace fs = std::filesystem;

fs::path LocalSaveWorker::Folder() const { return folder_ ? *folder_ : engine::Files::PersistentDataPath(); }
fs::path LocalSaveWorker::SavePath() const { return Folder() / FileName; }
fs::path LocalSaveWorker::TempPath() const { return Folder() / (std::string(FileName) + ".tmp"); }
fs::path LocalSaveWorker::BackupPath() const { return Folder() / (std::string(FileName) + ".bak"); }
fs::path LocalSaveWorker::Home() const { return currentUnreadable_ ? BackupPath() : SavePath(); }

std::optional<std::string> LocalSaveWorker::Read(std::string_view) {
    std::lock_guard lock(mutex_);
    restored_.reset();
    try {
        currentUnreadable_ = false;
        return files_->Read(SavePath());
    } catch (const std::exception&) {
        // Not read is not broken: it may hold the newest progress, so it stays as it is.
        currentUnreadable_ = true;
        throw;
    }
}

std::vector<std::pair<std::string, std::string>> LocalSaveWorker::ReadFallbacks() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& path : {TempPath(), BackupPath()}) {
        try {
            if (auto bytes = files_->Read(path)) out.emplace_back(path.filename().string(), std::move(*bytes));
        } catch (const std::exception& e) {
            engine::Log::Error("{}", e.what());
        }
    }
    return out;
}

void LocalSaveWorker::Restored(const std::string& name) {
    std::lock_guard lock(mutex_);
    for (const auto& path : {TempPath(), BackupPath()})
        if (path.filename() == name) restored_ = path;
    try {
        SettleRestored();
    } catch (const std::exception& e) {
        engine::Log::Error("The restored save stays {}: {}", name, e.what());
    }
}

fs::path LocalSaveWorker::AsidePath(const std::string& name) const { return Folder() / (name + ".damaged"); }

void LocalSaveWorker::KeepAside(const std::string& name, std::string_view bytes) {
    std::lock_guard lock(mutex_);
    const fs::path aside = AsidePath(name);
    try {
        files_->WriteSynced(aside, bytes);
        files_->SyncFolder(Folder());
        engine::Log::Warning("{} was not read whole; it is kept as {}", name, aside.filename().string());
    } catch (const std::exception& e) {
        // Without a copy aside, the file itself must stay as it is.
        if (name == FileName) currentUnreadable_ = true;
        engine::Log::Error("{} could not be kept aside ({}); it is left as it is", name, e.what());
    }
}

void LocalSaveWorker::SettleRestored() {
    if (!restored_) return;
    // After a restore from the backup, a broken "save.dat" is replaced here rather than kept as a backup.
    if (*restored_ != Home()) files_->Rename(*restored_, Home());
    files_->SyncFolder(Folder());
    restored_.reset();
}

void LocalSaveWorker::Commit(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    // Until the restored state sits where the next start reads it first, the temporary file may be its
    // only copy: nothing is written over it.
    SettleRestored();
    files_->WriteSynced(TempPath(), bytes);
    if (currentUnreadable_) {
        files_->Rename(TempPath(), BackupPath());
    } else {
        bool rotated = false;
        if (files_->Exists(SavePath())) {
            try {
                files_->Rename(SavePath(), BackupPath());
                rotated = true;
            } catch (const std::exception& e) {
                // The older backup is still whole; the new file still replaces the current one in one step.
                engine::Log::Error("{}; the older backup is kept", e.what());
            }
        }
        try {
            files_->Rename(TempPath(), SavePath());
        } catch (const std::exception&) {
            if (rotated) {
                try {
                    files_->Rename(BackupPath(), SavePath());
                } catch (const std::exception& e) {
                    engine::Log::Error("{}", e.what());
                }
            }
            throw;
        }
    }
    files_->SyncFolder(Folder());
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
    std::lock_guard lock(mutex_);
    restored_.reset();
    currentUnreadable_ = false;
    for (const auto& path : {SavePath(), TempPath(), BackupPath()}) {
        try {
            files_->Remove(path);
        } catch (const std::exception& e) {
            engine::Log::Error("{}", e.what());
        }
    }
}

}  // namespace game
