/*
 * Turns the bytes of a save into a model and falls back to other copies when the main one cannot
 * be used. Decode unpacks, converts and parses in that order and throws on failure. GetSaveModel
 * catches that, keeps the bytes aside and goes on to the next copy in the order the reader gives.
 */
#include "game/foundation/save/SavePipeline.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace game {

SavePipeline::SavePipeline(engine::di::Container& container)
    : SavePipeline(container.Resolve<ISavePacker>(), container.Resolve<ISaveConverter>(), container.Resolve<ISaveParser>()) {}

std::shared_ptr<SaveModel> SavePipeline::Decode(std::string_view bytes) {
    engine::Json object = packer_.Unpack(bytes);
    // Checked before conversion, so the converter is given only objects.
    if (!object.is_object()) throw std::runtime_error("the save is not a JSON object");
    converter_.ConvertToLatest(object);
    auto model = parser_.FromJson(object);
    if (!model) throw std::runtime_error("the save is not a JSON object");
    return model;
}

SaveParsingResult SavePipeline::GetSaveModel(ISaveIoReader& reader, std::string_view key) {
    bool anyFile = false;
    std::optional<std::string> bytes;
    try {
        bytes = reader.Read(key);
    } catch (const std::exception& e) {
        // A failed read still counts as a file, so when no fallback decodes either, the result is
        // Corrupted and not Empty.
        anyFile = true;
        engine::Log::Error("Error while processing save by {0}: {1}", reader.Name(), e.what());
    }
    if (bytes) {
        anyFile = true;
        try {
            auto model = Decode(*bytes);
            // What was refused is gone from the next save: the file as it was stays beside it.
            if (model->HasRefusals) reader.KeepAside(reader.CurrentName(), *bytes);
            return {model, false};
        } catch (const std::exception& e) {
            engine::Log::Error("Error while processing save by {0}: {1}", reader.Name(), e.what());
            reader.KeepAside(reader.CurrentName(), *bytes);
        }
    }
    for (auto& [name, fallback] : reader.ReadFallbacks()) {
        anyFile = true;
        try {
            auto model = Decode(fallback);
            engine::Log::Warning("The save was restored from {0}", name);
            if (model->HasRefusals) reader.KeepAside(name, fallback);
            // Called only after this copy has decoded; the first one that does ends the search.
            reader.Restored(name);
            return {model, false};
        } catch (const std::exception& e) {
            engine::Log::Error("Error while processing save by {0}: {1}", reader.Name(), e.what() + (" (" + name + ")"));
            reader.KeepAside(name, fallback);
        }
    }
    // Both results have a null model; HasErrors tells a save that was there but unusable from no
    // save at all.
    return anyFile ? SaveParsingResult::Corrupted() : SaveParsingResult::Empty();
}

}  // namespace game
