#pragma once

#include "game/foundation/save/SaveFileSystem.h"

#include <cerrno>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>

namespace savetest {

// Thrown at the step where the process dies. Not a std::exception, so nothing in the game catches it.
struct Killed {};

// A folder in memory that can kill the process at any one step of a commit, and then show what a
// restarted process finds: everything done so far (a process kill), or only what was synced (a power
// cut: file data counts once the file was synced, names once the folder was). Truncation is taken as
// reaching the disk at once, the worst case.
class CrashingFileSystem : public game::ISaveFileSystem {
public:
    // The step that does not happen; -1 for none.
    int killAt = -1;
    int steps = 0;
    std::set<std::string> unreadable;  // file names whose reads fail with an I/O error
    std::set<std::string> renameFailsTo;

    // Puts a file in place as if it had been there, synced, for long.
    void Put(const std::string& name, const std::string& bytes) {
        auto inode = std::make_shared<Inode>(Inode{bytes, bytes});
        names_[name] = inode;
        syncedNames_[name] = inode;
    }
    const std::string* Peek(const std::string& name) const {
        auto it = names_.find(name);
        return it == names_.end() ? nullptr : &it->second->data;
    }

    CrashingFileSystem AfterKill() const { return Restarted(names_, false); }
    CrashingFileSystem AfterPowerCut() const { return Restarted(syncedNames_, true); }

    std::optional<std::string> Read(const std::filesystem::path& path) override {
        auto name = path.filename().string();
        if (unreadable.count(name) && names_.count(name))
            throw std::system_error(EIO, std::generic_category(), "Cannot read " + path.string());
        auto it = names_.find(name);
        if (it == names_.end()) return std::nullopt;
        return it->second->data;
    }
    bool Exists(const std::filesystem::path& path) override { return names_.count(path.filename().string()) > 0; }
    void WriteSynced(const std::filesystem::path& path, std::string_view bytes) override {
        auto name = path.filename().string();
        Step();
        auto& inode = names_[name];
        if (!inode) inode = std::make_shared<Inode>();
        inode->data.clear();
        inode->synced.clear();
        Step();
        inode->data = std::string(bytes);
        Step();
        inode->synced = inode->data;
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Step();
        auto source = names_.find(from.filename().string());
        if (source == names_.end())
            throw std::system_error(ENOENT, std::generic_category(), "Cannot move " + from.string());
        if (renameFailsTo.count(to.filename().string()))
            throw std::system_error(EPERM, std::generic_category(), "Cannot move " + from.string() + " to " + to.string());
        names_[to.filename().string()] = source->second;
        names_.erase(source);
    }
    void Remove(const std::filesystem::path& path) override {
        Step();
        names_.erase(path.filename().string());
    }
    void SyncFolder(const std::filesystem::path&) override {
        Step();
        syncedNames_ = names_;
    }

private:
    struct Inode {
        std::string data, synced;
    };
    using Names = std::map<std::string, std::shared_ptr<Inode>>;

    void Step() {
        if (steps == killAt) throw Killed{};
        ++steps;
    }
    CrashingFileSystem Restarted(const Names& names, bool syncedOnly) const {
        CrashingFileSystem out;
        out.unreadable = unreadable;
        out.renameFailsTo = renameFailsTo;
        for (auto& [name, inode] : names) out.Put(name, syncedOnly ? inode->synced : inode->data);
        return out;
    }

    Names names_, syncedNames_;
};

}  // namespace savetest
