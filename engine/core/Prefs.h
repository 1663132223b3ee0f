#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: text values kept in "prefs.json" in the persistent data folder.
// Writes are gathered and written at the end of the frame (and on Flush), replacing the file
// atomically; a corrupt file logs one error and the store starts empty.
class Prefs {
public:
    static void Open();  // reads the file of the current persistent data folder
    static bool HasKey(std::string_view key);
    static std::optional<std::string> Get(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Flush();  // writes now when anything changed
    static bool dirty();
    static const std::map<std::string, std::string, std::less<>>& All();
};

}  // namespace engine
