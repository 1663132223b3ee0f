#include "fuzz/Targets.h"

#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveConverter.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/Serialization.h"

#include <exception>
#include <memory>
#include <string_view>

namespace fuzz {

namespace {

// The decoder as the game sets it up (the key is derived once: it is slow on purpose).
struct Decoder {
    game::SavePacker packer;
    game::SaveConverter converter;
    game::SaveParser parser;
    game::SavePipeline pipeline{packer, converter, parser};
    Decoder() {
        converter.AddConverter(std::make_shared<game::DropOlderSavesConverter>(game::Serialization::MinimumVersion()));
    }
};

Decoder& TheDecoder() {
    UseShippedResources();
    QuietLog();
    static Decoder d;
    return d;
}

// A model that decoded is written back the way the game writes it; that may refuse (and say so), but
// must not crash.
void WriteBack(Decoder& d, const game::SaveModel& model) {
    try {
        d.packer.Pack(d.parser.ToJson(model));
    } catch (const std::exception&) {
    }
}

}  // namespace

int SaveDecode(const uint8_t* data, size_t size) {
    Decoder& d = TheDecoder();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<game::SaveModel> model;
    try {
        model = d.pipeline.Decode(bytes);
    } catch (const std::exception&) {
        return 0;
    }
    Check(model != nullptr, "a decoded save has a model");
    WriteBack(d, *model);
    return 0;
}

int SaveRecords(const uint8_t* data, size_t size) {
    Decoder& d = TheDecoder();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<game::SaveModel> model;
    try {
        engine::Json object = game::bson::ToJson(bytes);
        d.converter.ConvertToLatest(object);
        model = d.parser.FromJson(object);
    } catch (const std::exception&) {
        return 0;
    }
    if (model) WriteBack(d, *model);
    return 0;
}

}  // namespace fuzz
