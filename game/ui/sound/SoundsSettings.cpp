/*
 * Builds the settings object from a JSON asset, choosing the class by the asset's "$type" from a
 * table of readers that subclasses fill through AddKind. A type has to be registered before Load
 * runs, or the asset is read as the base class and its extra fields have nowhere to go.
 */
#include "game/ui/sound/SoundsSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <map>

namespace game {

namespace {

std::map<std::string, SoundsSettings::Reader, std::less<>>& Kinds() {
    // Created on first call, so registrations made by static objects in other source files work
    // whatever order those files are initialised in.
    static std::map<std::string, SoundsSettings::Reader, std::less<>> kinds;
    return kinds;
}

}  // namespace

// A second registration under the same name replaces the first.
void SoundsSettings::AddKind(std::string name, Reader reader) { Kinds()[std::move(name)] = std::move(reader); }

std::shared_ptr<SoundsSettings> SoundsSettings::Load(std::string_view path) {
    const engine::Json* json = engine::Resources::LoadJson(path);
    if (!json) return std::make_shared<SoundsSettings>();  // the resources have named the path
    if (!json->is_object()) {
        engine::Log::Error("{}: expected an object; sound settings use their defaults", path);
        return std::make_shared<SoundsSettings>();
    }
    engine::LoadContext ctx;
    ctx.path = std::string(path);
    std::string type = "SoundsSettings";
    if (auto it = json->find("$type"); it != json->end() && it->is_string()) type = it->get<std::string>();
    std::shared_ptr<SoundsSettings> settings;
    if (auto kind = Kinds().find(type); kind != Kinds().end()) {
        settings = kind->second(*json, ctx);
    } else {
        if (type != "SoundsSettings") ctx.Error("unknown settings class '" + type + "'; read as SoundsSettings");
        settings = std::make_shared<SoundsSettings>();
        engine::ReadFields(*json, *settings, ctx);
    }
    // Work the readers put off runs only once the fields have been read, and before the caller
    // sees the object.
    for (auto& d : ctx.deferred) d();
    return settings;
}

}  // namespace game
