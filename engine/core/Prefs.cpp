#include "engine/core/Prefs.h"

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
constexpr const char* kFileName = "prefs.json";

struct Store {
    std::map<std::string, std::string, std::less<>> values;
    bool dirty = false;
};
Store& TheStore() {
    static Store s;
    return s;
}
}  // namespace

void Prefs::Open() {
    auto& s = TheStore();
    s.values.clear();
    s.dirty = false;
    auto path = Files::InData(kFileName);
    auto text = Files::Read(path);
    if (!text) return;
    std::string error;
    auto json = ParseJsonText<nlohmann::json>(*text, &error);
    if (json && !json->is_object()) error = "not an object";
    if (!error.empty()) {
        Log::Error("Preferences file {} is corrupt ({}); starting with empty preferences", path.string(), error);
        return;
    }
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.value().is_string()) s.values[it.key()] = it.value().get<std::string>();
}

bool Prefs::HasKey(std::string_view key) { return TheStore().values.count(key) > 0; }

std::optional<std::string> Prefs::Get(std::string_view key) {
    auto& v = TheStore().values;
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    return it->second;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    auto& s = TheStore();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value) return;
    s.values[std::string(key)] = std::string(value);
    s.dirty = true;
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    TheStore().values.clear();
    TheStore().dirty = true;
}

bool Prefs::dirty() { return TheStore().dirty; }

void Prefs::Flush() {
    auto& s = TheStore();
    if (!s.dirty) return;
    nlohmann::json json = nlohmann::json::object();
    for (auto& [k, v] : s.values) json[k] = v;
    // JSON holds only UTF-8: a stray byte is written as U+FFFD rather than losing every preference.
    std::string text = json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (Files::WriteAtomic(Files::InData(kFileName), text)) s.dirty = false;
}

const std::map<std::string, std::string, std::less<>>& Prefs::All() { return TheStore().values; }

}  // namespace engine
