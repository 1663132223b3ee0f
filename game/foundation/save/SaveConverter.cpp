/*
 * Upgrades a save's JSON in place by running the registered converters in order of goal version.
 * Each converter is asked whether it applies to the object as the previous ones left it.
 */
#include "game/foundation/save/SaveConverter.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveParser.h"

#include <algorithm>

namespace game {

using engine::Json;

bool IncrementalSaveConverter::CanConvert(const Json& object) const {
    if (!object.is_object()) return false;
    auto it = object.find("header");
    if (it == object.end()) return false;
    return CanConvertFromVersion(SaveModelConverter::ReadVersion(*it));
}

void IncrementalSaveConverter::Convert(Json& object) {
    // The version is stamped before the conversion, so ConvertInternal sees the new one and may
    // still replace or remove the header.
    object["header"]["serializationVersion"] = std::to_string(GoalVersion());
    ConvertInternal(object);
}

void SaveConverter::AddConverter(std::shared_ptr<IncrementalSaveConverter> converter) {
    if (converter) converters_.push_back(std::move(converter));
}

Json& SaveConverter::ConvertToLatest(Json& object) {
    if (object.is_null()) return object;
    // A sorted copy leaves the registration order untouched.
    auto ordered = converters_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->GoalVersion() < b->GoalVersion(); });
    for (auto& c : ordered) {
        // Once DropOlderSavesConverter has emptied the object there is no header, so the
        // converters after it are skipped.
        if (!c->CanConvert(object)) continue;
        engine::Log::Info("Using <color=yellow>{0}</color> to convert save into <color=green>{1}</color> version",
                          c->Name(), c->GoalVersion());
        c->Convert(object);
    }
    return object;
}

void SaveFromNewVersionConverter::ConvertInternal(Json& object) {
    // Taken out first, because the next line discards every member.
    Json header = object["header"];
    object = Json::object();
    object["header"] = std::move(header);
}

}  // namespace game
