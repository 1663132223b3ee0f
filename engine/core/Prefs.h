#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: text values kept in "prefs.json" in the persistent data folder,
// with "prefs.json.bak" beside it holding the same last good text. Writes are gathered and written
// from the end of the frame on a thread of their own (and at once on Flush), replacing each file
// atomically. A file that is missing or damaged is replaced by its backup (one line saying so); a
// damaged one is kept aside as "prefs.json.damaged"; without a good backup the store starts empty.
class Prefs {
public:
    static void Open();  // reads the file of the current persistent data folder
    static bool HasKey(std::string_view key);
    static std::optional<std::string> Get(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Flush();  // writes now when anything changed, and returns once it is on disk
    // Hands what changed to the writer's thread and returns at once; a later write replaces one that
    // has not started.
    static void FlushInBackground();
    // Returns once every write handed over so far is on disk.
    static void WaitForWrites();
    static bool dirty();
    static const std::map<std::string, std::string, std::less<>>& All();
};

}  // namespace engine
