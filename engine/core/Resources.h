#pragma once

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Content under the resources folder, loaded by path without extension
// ("Settings/Game/ElevatorSettings" is resources/Settings/Game/ElevatorSettings.json) and cached.
// A missing or malformed resource logs one error naming the path and returns nothing.
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    static bool Exists(std::string_view path);

    static const Json* LoadJson(std::string_view path);
    // A text resource with its extension ("Lockit.csv").
    static std::optional<std::string> LoadText(std::string_view pathWithExtension);
    // Resource paths (without extension) of the JSON files under a folder, recursively, sorted.
    static std::vector<std::string> List(std::string_view folder);

    // A settings record read through its field visitor. Every load of one path shares one record.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        auto key = std::string(path) + "#" + typeid(T).name();
        if (auto cached = FindRecord(key)) return std::static_pointer_cast<const T>(cached);
        const Json* json = LoadJson(path);
        if (!json) return nullptr;
        auto record = std::make_shared<T>();
        LoadContext ctx;
        ctx.path = std::string(path);
        Codec<T>::Read(*json, *record, ctx);
        for (auto& d : ctx.deferred) d();
        StoreRecord(key, record);
        return record;
    }

    // Every record of a type under a folder. Files that name another "$type" are skipped.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder, std::string_view typeName = {}) {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& path : List(folder)) {
            const Json* json = LoadJson(path);
            if (!json) continue;
            if (!typeName.empty()) {
                auto it = json->find("$type");
                if (it == json->end() || !it->is_string() || it->get<std::string>() != typeName) continue;
            }
            if (auto r = Load<T>(path)) out.push_back(r);
        }
        return out;
    }

    static void ClearCache();

private:
    static std::shared_ptr<const void> FindRecord(const std::string& key);
    static void StoreRecord(const std::string& key, std::shared_ptr<const void> record);
};

}  // namespace engine
