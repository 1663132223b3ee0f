#pragma once

#include "engine/core/Reflection.h"
#include "game/foundation/save/SaveModel.h"

#include <memory>

namespace game {

class ISaveParser {
public:
    virtual ~ISaveParser() = default;
    virtual engine::Json ToJson(const SaveModel& model) const = 0;
    // Null for anything but an object; throws on a broken header or record.
    virtual std::shared_ptr<SaveModel> FromJson(const engine::Json& object) const = 0;
};

// The save's JSON object: "header" first, then one member per record under its save name, in the
// model's order. Reading ignores members that name no record type.
class SaveModelConverter {
public:
    static engine::Json Write(const SaveModel& model);
    static std::shared_ptr<SaveModel> Read(const engine::Json& object);

    static engine::Json WriteHeader(const SerializationHeader& header);
    static SerializationHeader ReadHeader(const engine::Json& header);
    // "serializationVersion" as an integer or as the decimal text converters write.
    static int ReadVersion(const engine::Json& header);
};

class SaveParser : public ISaveParser {
public:
    engine::Json ToJson(const SaveModel& model) const override { return SaveModelConverter::Write(model); }
    std::shared_ptr<SaveModel> FromJson(const engine::Json& object) const override {
        return SaveModelConverter::Read(object);
    }
};

}  // namespace game
