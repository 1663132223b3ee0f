/*
 * Keeps a table from class name to binding function and uses it to bind each file of the config
 * folder. Registrations must be in the table before BindConfigs runs.
 */
#include "game/foundation/app/Config.h"

#include "engine/core/Log.h"

namespace game {

namespace {
std::map<std::string, ConfigTypes::Bind, std::less<>>& Types() {
    // Local to the function so that it is constructed on first use: static registrations in other
    // source files may call Add before this file's own statics exist.
    static std::map<std::string, ConfigTypes::Bind, std::less<>> types;
    return types;
}
}  // namespace

void ConfigTypes::Add(std::string name, Bind bind) { Types()[std::move(name)] = std::move(bind); }

const ConfigTypes::Bind* ConfigTypes::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

std::vector<std::string> ResourcesConfigsSearcher::BindConfigs(engine::di::Container& container) {
    std::vector<std::string> bound;
    std::string folder = ConfigsPath;
    // Drops the trailing slash, so "Configs/" is listed as "Configs".
    folder.pop_back();
    for (auto& path : engine::Resources::List(folder)) {
        const engine::Json* json = engine::Resources::LoadJson(path);
        if (!json) continue;
        // "Configs/LevelsOrder" gives "LevelsOrder", which stands unless the file has a "$type"
        // string.
        std::string type = path.substr(path.find_last_of('/') + 1);
        if (auto it = json->find("$type"); it != json->end() && it->is_string()) type = it->get<std::string>();
        const ConfigTypes::Bind* bind = ConfigTypes::Find(type);
        if (!bind) {
            engine::Log::Warning("{}: no config class \"{}\"; the file is skipped", path, type);
            continue;
        }
        if ((*bind)(container, path)) bound.push_back(path);
    }
    return bound;
}

}  // namespace game
