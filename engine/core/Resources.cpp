/*
 * Turns resource paths into files under one root folder and keeps the results in a single
 * process-wide cache. LoadJson checks the path, reads and parses the file, then stores either the
 * document or the fact that it failed. Typed records sit beside the documents as type-erased
 * pointers under a caller-made key. Changing the root or calling ClearCache empties all three maps
 * together.
 */
#include "engine/core/Resources.h"

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {
namespace fs = std::filesystem;

namespace {
struct Cache {
    fs::path root = "resources";
    // Each document has its own allocation, so pointers returned by LoadJson survive later
    // insertions. They dangle once ClearCache runs.
    std::map<std::string, std::unique_ptr<Json>, std::less<>> json;
    // A path that failed once returns null from then on, with no disk access and no second log
    // line, until the cache is cleared.
    std::map<std::string, bool, std::less<>> failed;
    std::map<std::string, std::shared_ptr<const void>> records;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// Resource paths never leave the resources folder.
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    fs::path p(path);
    // Whole path components are compared: "a/../b" is refused, while "a..b/c" passes.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetRoot(const fs::path& root) {
    auto& c = TheCache();
    c.root = root;
    // Cache keys do not include the root, so entries from the old folder would otherwise answer
    // for the new one.
    ClearCache();
}

const fs::path& Resources::Root() { return TheCache().root; }

bool Resources::Exists(std::string_view path) {
    return SafePath(path) && fs::exists(TheCache().root / (std::string(path) + ".json"));
}

const Json* Resources::LoadJson(std::string_view path) {
    auto& c = TheCache();
    if (auto it = c.json.find(path); it != c.json.end()) return it->second.get();
    if (c.failed.count(path)) return nullptr;
    auto fail = [&](const std::string& why) -> const Json* {
        Log::Error("Resource '{}': {}", path, why);
        c.failed[std::string(path)] = true;
        return nullptr;
    };
    if (!SafePath(path)) return fail("not a resource path");
    fs::path file = c.root / (std::string(path) + ".json");
    std::string why;
    auto text = Files::Read(file, why);
    if (!text) return fail(why == "not found" ? "not found (" + file.string() + ")" : "cannot be read (" + file.string() + "): " + why);
    std::string error;
    auto parsed = ParseJsonText<Json>(*text, &error);
    if (!parsed) return fail("is not valid JSON: " + error);
    auto json = std::make_unique<Json>(std::move(*parsed));
    const Json* raw = json.get();
    c.json[std::string(path)] = std::move(json);
    return raw;
}

// Text is not cached: each call reads the file again, and each failure logs again.
std::optional<std::string> Resources::LoadText(std::string_view pathWithExtension) {
    if (!SafePath(pathWithExtension)) {
        Log::Error("Resource '{}': not a resource path", pathWithExtension);
        return std::nullopt;
    }
    const fs::path file = TheCache().root / std::string(pathWithExtension);
    std::string why;
    auto text = Files::Read(file, why);
    if (!text) Log::Error("Resource '{}': {}", pathWithExtension, why == "not found" ? why : "cannot be read (" + file.string() + "): " + why);
    return text;
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> out;
    auto& c = TheCache();
    // An empty folder is let through on purpose here, though SafePath refuses it: it lists the
    // whole root.
    if (!folder.empty() && !SafePath(folder)) return out;
    fs::path dir = c.root / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Relative to the root, not to the folder, so each result can be passed straight to
        // LoadJson.
        fs::path rel = fs::relative(it->path(), c.root, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::ClearCache() {
    auto& c = TheCache();
    c.json.clear();
    c.failed.clear();
    c.records.clear();
}

std::shared_ptr<const void> Resources::FindRecord(const std::string& key) {
    auto& r = TheCache().records;
    auto it = r.find(key);
    return it == r.end() ? nullptr : it->second;
}

// Ownership is shared, so a record still held by a caller outlives ClearCache.
void Resources::StoreRecord(const std::string& key, std::shared_ptr<const void> record) {
    TheCache().records[key] = std::move(record);
}

}  // namespace engine
