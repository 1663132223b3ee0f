/*
 * Checks a resources folder by running it through the engine's own loaders and turning what goes
 * wrong into a list of problems. ReadAll parses the JSON files into entries; CheckContent sends
 * these to the settings loaders, then builds templates and scenes in a container started
 * beforehand. These steps run inside Checked, so a loader reports simply by logging an error. The
 * resources root and its cache are global state, so the root is switched and the caches cleared
 * before anything is loaded by name. CheckUnusedTypes builds nothing: it compares component types
 * named in the entries with the registry and a list of reasons.
 */
#include "ContentCheck.h"

#include "engine/audio/AudioClip.h"
#include "engine/camera/RigNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/levels/LevelsOrder.h"
#include "game/foundation/levelstate/LevelSaveablesRegistry.h"
#include "game/foundation/save/Serialization.h"
#include "game/ui/sound/SoundsSettings.h"
#include "game/unit/cameras/CameraSettings.h"
#include "game/input/CustomInputSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace storeyline::content {

namespace {

namespace fs = std::filesystem;

struct Entry {
    std::string file;      // "Templates/Player.json"
    std::string resource;  // "Templates/Player"
    engine::Json json;
};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Runs one step of the check with the log captured; every error line, and an escaping exception,
// becomes a problem of the file.
void Checked(CheckResult& result, const std::string& file, const std::function<void()>& step) {
    // Stands outside the try so that lines logged before a throw are still collected; the
    // exception's own problem comes ahead of them. Levels other than Error are ignored.
    engine::LogCapture log;
    try {
        step();
    } catch (const std::exception& e) {
        result.problems.push_back({file, fmt::format("failed: {}", e.what())});
    } catch (...) {
        result.problems.push_back({file, "failed with an unknown exception"});
    }
    for (auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) result.problems.push_back({file, line.text});
}

template <class T>
bool LoadRecord(const std::string& resource) {
    return engine::Resources::Load<T>(resource) != nullptr;
}

// A level whose area template is missing reads fine and fails only when the level is played.
bool LoadLevelConfig(const std::string& resource) {
    auto config = engine::Resources::Load<game::LevelConfig>(resource);
    if (!config) return false;
    const std::string& area = config->LevelArea.path;
    // The raw JSON is looked at as well, because an empty path alone does not show whether the
    // field was given. A field that is present with an empty path raises no error here.
    const engine::Json* json = engine::Resources::LoadJson(resource);
    if (json && json->is_object() && !json->contains("LevelArea"))
        engine::Log::Error("{}: field 'LevelArea': no level area template given", resource);
    else if (!area.empty() && !engine::Resources::Exists(area))
        engine::Log::Error("{}: field 'LevelArea': no template \"{}\"", resource, area);
    // True even after an error line: Checked captures that line, and false would add a second
    // problem saying the asset did not load.
    return true;
}

// Its clips load with it; a missing one has logged its line.
bool LoadSoundsSettings(const std::string& resource) {
    return engine::Resources::LoadJson(resource) && game::SoundsSettings::Load(resource);
}

using RecordLoader = bool (*)(const std::string&);

// Settings records by the "$type" an asset names.
const std::map<std::string, RecordLoader, std::less<>>& LoadersByType() {
    static const std::map<std::string, RecordLoader, std::less<>> loaders = {
        {"CameraNoise", &LoadRecord<game::CameraNoise>},
        {"CameraShake", &LoadRecord<game::CameraShake>},
        {"NoiseProfile", &LoadRecord<engine::NoiseProfile>},
        {"BuildingCameraSettings", &LoadRecord<game::BuildingCameraSettings>},
        {"CustomInputSettings", &LoadRecord<game::CustomInputSettings>},
    };
    return loaders;
}

// Settings records the game reads from a fixed place, without a "$type".
std::optional<RecordLoader> LoaderByPath(std::string_view resource) {
    if (resource == "Settings/Physics") return &LoadRecord<engine::PhysicsSettings>;
    if (resource == "Settings/SoundsSettings") return &LoadSoundsSettings;
    if (resource == "Settings/SerializationVersion") return &LoadRecord<game::SerializationVersion>;
    if (resource == "Configs/LevelsOrder") return &LoadRecord<game::LevelsOrder>;
    if (resource == "Configs/LevelDelays") return &LoadRecord<game::LevelDelays>;
    if (StartsWith(resource, "Levels/Configs/")) return &LoadLevelConfig;
    return std::nullopt;
}

bool IsScene(std::string_view resource) { return StartsWith(resource, "Scenes/"); }

bool IsTemplate(std::string_view resource) {
    // Must come before the folder list, whose "Levels/" would match these too.
    if (StartsWith(resource, "Levels/Configs/")) return false;  // level records, not object trees
    if (resource == "Sounds") return true;                        // the sound view
    for (std::string_view folder : {"Templates/", "Levels/", "UI/", "UIDefault/"})
        if (StartsWith(resource, folder)) return true;
    return false;
}

std::vector<Entry> ReadAll(const fs::path& root, CheckResult& result) {
    std::vector<fs::path> paths;
    std::error_code ec;
    // Listing errors go into ec instead of being thrown. Such an error ends the walk, and the
    // paths found up to then are still checked.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") paths.push_back(it->path());
    if (ec) result.problems.push_back({root.string(), fmt::format("cannot list the folder: {}", ec.message())});
    // The file system promises no order; sorting keeps the problems in the same order from run to
    // run.
    std::sort(paths.begin(), paths.end());

    std::vector<Entry> entries;
    for (auto& path : paths) {
        // Counted before reading, so files that cannot be read or parsed are part of the total.
        ++result.files;
        Entry entry;
        entry.file = path.lexically_relative(root).generic_string();
        // Drops the five characters of ".json", which the extension filter guarantees:
        // "Templates/Player.json" (21) becomes "Templates/Player" (16).
        entry.resource = entry.file.substr(0, entry.file.size() - 5);
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has the fail bit set but not the end-of-file bit, which
        // this test picks out; an empty file goes on to the parser.
        if (!in.good() && !in.eof()) {
            result.problems.push_back({entry.file, "cannot be read"});
            continue;
        }
        std::string error;
        auto json = engine::ParseJsonText<engine::Json>(text, &error);
        if (!json) {
            result.problems.push_back({entry.file, "not valid JSON: " + error});
            continue;
        }
        entry.json = std::move(*json);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A fixed path decides before "$type" does, and a file with neither is left alone and uncounted.
// The loader reads the asset again by its resource name, not from entry.json, so the resources
// root must already point at the folder under check.
void CheckSettings(const Entry& entry, CheckResult& result) {
    std::optional<RecordLoader> loader = LoaderByPath(entry.resource);
    if (!loader && entry.json.is_object()) {
        auto type = entry.json.find("$type");
        if (type != entry.json.end()) {
            if (!type->is_string()) {
                result.problems.push_back({entry.file, "field \"$type\": expected a type name"});
                return;
            }
            auto& loaders = LoadersByType();
            auto found = loaders.find(type->get<std::string>());
            if (found == loaders.end()) return;  // a record type this checker does not know
            loader = found->second;
        }
    }
    if (!loader) return;
    ++result.settings;
    Checked(result, entry.file, [&] {
        // Logged rather than pushed, as Checked collects error lines; a loader that has already
        // logged its reason yields this line in addition.
        if (!(*loader)(entry.resource)) engine::Log::Error("{}: the settings asset did not load", entry.resource);
    });
}

}  // namespace

CheckResult CheckContent(const fs::path& root, const fs::path& gameResources) {
    CheckResult result;
    std::vector<Entry> entries = ReadAll(root, result);

    // The container starts on the game's own settings; the folder under check may hold only a part.
    engine::World world;
    // Declared after the world, so it is destroyed first and the world it was started on outlives
    // it.
    game::Application app;
    engine::Resources::SetRoot(gameResources.empty() ? root : gameResources);
    engine::Resources::ClearCache();
    // Checked swallows exceptions, so this flag alone tells whether Start returned. Error lines
    // logged during a completed start become problems but do not stop the check.
    bool started = false;
    Checked(result, "(game start)", [&] {
        app.Start(world);
        started = true;
    });

    // From here on names resolve in the folder under check. Without clearing the caches, an asset
    // or clip loaded from the game's resources during the start could stand in for one missing
    // here.
    engine::Resources::SetRoot(root);
    engine::Resources::ClearCache();
    engine::AudioClip::ClearCache();
    // The settings loaders take no container, so they run even when the start failed.
    for (auto& entry : entries) CheckSettings(entry, result);
    if (!started) {
        result.problems.push_back({"(game start)", "the game's container did not start; templates and scenes not built"});
        return result;
    }
    auto& container = app.container();

    for (auto& entry : entries) {
        if (IsTemplate(entry.resource)) {
            // Counts attempts, so a template that fails to build is included.
            ++result.templates;
            Checked(result, entry.file, [&] {
                engine::GameObject* object = container.InstantiatePrefab(entry.resource);
                if (!object) {
                    engine::Log::Error("{}: the template did not build", entry.resource);
                    return;
                }
                // Needs the built tree, so it precedes the destruction, which also runs under
                // Checked and has its errors charged to this file.
                game::ReportSharedSaveableIds(*object, entry.resource);
                engine::DestroyImmediate(object);
            });
        } else if (IsScene(entry.resource)) {
            ++result.templates;
            Checked(result, entry.file, [&] {
                // Skips the seven characters of "Scenes/", so "Scenes/Main" is loaded as "Main".
                engine::Scene* scene = engine::LoadScene(entry.resource.substr(7), true, &container);
                if (!scene) {
                    engine::Log::Error("{}: the scene did not load", entry.resource);
                    return;
                }
                world.UnloadScene(*scene);
            });
        }
    }
    return result;
}

namespace {

// Every component type named in the "components" of an object (or an override of one) in the file.
void CollectPlacedTypes(const engine::Json& json, std::set<std::string, std::less<>>& placed) {
    // Descends through arrays and objects at any depth, so nested children need no case of their
    // own. Two shapes count: {"components": [{"type": "Brick"}]} and {"component": "Brick"}. Plain
    // values end the descent.
    if (json.is_array()) {
        for (auto& item : json) CollectPlacedTypes(item, placed);
        return;
    }
    if (!json.is_object()) return;
    if (auto list = json.find("components"); list != json.end() && list->is_array())
        for (auto& entry : *list)
            if (entry.is_object())
                if (auto type = entry.find("type"); type != entry.end() && type->is_string())
                    placed.insert(type->get<std::string>());
    if (auto component = json.find("component"); component != json.end() && component->is_string())
        placed.insert(component->get<std::string>());
    for (auto& [key, value] : json.items()) CollectPlacedTypes(value, placed);
}

// "- `Type`: reason" lines; anything else in the file is prose around the list.
std::map<std::string, std::string, std::less<>> ReadUnplacedList(const fs::path& file, std::vector<Problem>& problems) {
    std::map<std::string, std::string, std::less<>> reasons;
    std::ifstream in(file);
    if (!in) {
        problems.push_back({file.string(), "cannot be read: no reasons for unplaced component types"});
        return reasons;
    }
    // Has to match the whole line: "- `Brick`: laid by a tool" gives the type Brick and the reason
    // "laid by a tool".
    const std::regex entry(R"(^\s*- `([A-Za-z0-9_.:<>]+)`: *(.*)$)");
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        std::string reason = m[2].str();
        while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
        // An entry without a reason is not stored, so its type counts as unexplained later too. Of
        // two entries with reasons for one type, the first is kept.
        if (reason.empty())
            problems.push_back({fmt::format("{}:{}", file.generic_string(), number),
                                fmt::format("{}: the entry gives no reason", m[1].str())});
        else if (!reasons.emplace(m[1].str(), reason).second)
            problems.push_back({fmt::format("{}:{}", file.generic_string(), number),
                                fmt::format("{}: listed twice", m[1].str())});
    }
    return reasons;
}

}  // namespace

UnusedTypesResult CheckUnusedTypes(const fs::path& root, const fs::path& unplacedList) {
    UnusedTypesResult result;
    // Only a vessel for ReadAll's problems; its counts are dropped. A file that does not parse
    // contributes no placed types, so types used only there also turn up as unplaced.
    CheckResult read;
    std::set<std::string, std::less<>> placed;
    for (auto& entry : ReadAll(root, read)) CollectPlacedTypes(entry.json, placed);
    result.problems = std::move(read.problems);
    auto reasons = ReadUnplacedList(unplacedList, result.problems);

    std::set<std::string, std::less<>> registered;
    for (const engine::TypeInfoBase* info : engine::TypeRegistry::All()) registered.insert(info->name);
    const std::string list = unplacedList.filename().generic_string();
    for (auto& type : registered) {
        if (placed.contains(type)) continue;
        auto reason = reasons.find(type);
        if (reason == reasons.end()) {
            // Goes into both lists, while a type with a reason lands only among the unused ones
            // and does not fail the check.
            result.unused.push_back({type, ""});
            result.problems.push_back(
                {list, fmt::format("{}: no shipped level, template or settings asset places this component type, "
                                   "and the list gives no reason why",
                                   type)});
        } else {
            result.unused.push_back({type, reason->second});
        }
    }
    // The other direction finds stale entries. Registration is tested first, so an unregistered
    // type that some file still names gets just that one message.
    for (auto& [type, reason] : reasons) {
        if (!registered.contains(type))
            result.problems.push_back({list, fmt::format("{}: listed, but the game registers no such component type", type)});
        else if (placed.contains(type))
            result.problems.push_back({list, fmt::format("{}: listed as unplaced, but the content places it now", type)});
    }
    return result;
}

std::string FormatProblem(const Problem& problem) { return fmt::format("{}: {}", problem.file, problem.message); }

std::string FormatSummary(const CheckResult& result) {
    return fmt::format("{} files, {} templates and scenes, {} settings checked: {} problem{}", result.files,
                       result.templates, result.settings, result.problems.size(),
                       result.problems.size() == 1 ? "" : "s");
}

}  // namespace storeyline::content
