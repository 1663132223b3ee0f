#include "fuzz/Targets.h"

#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveConverter.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/Serialization.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>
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
// must not crash. What it writes reads back as the same save: what was carried for a newer build, and
// what was refused, are kept unchanged.
void WriteBack(Decoder& d, const game::SaveModel& model) {
    engine::Json written;
    try {
        written = d.parser.ToJson(model);
        d.packer.Pack(written);
    } catch (const std::exception&) {
        return;
    }
    std::shared_ptr<game::SaveModel> again;
    try {
        again = d.parser.FromJson(written);
    } catch (const std::exception&) {
        Check(false, "a save the game wrote reads back");
    }
    Check(again != nullptr && d.parser.ToJson(*again) == written, "a save written back is written the same again");
}

// The save file in memory, as the start reads it.
struct MemoryReader : game::ISaveIoReader {
    std::string bytes;
    std::vector<std::string> keptAside;
    std::optional<std::string> Read(std::string_view) override { return bytes; }
    void KeepAside(const std::string& name, std::string_view kept) override {
        Check(kept == bytes, "the file kept aside is the file as read");
        keptAside.push_back(name);
    }
    std::string Name() const override { return "MemoryReader"; }
};

}  // namespace

int SaveDecode(const uint8_t* data, size_t size) {
    Decoder& d = TheDecoder();
    MemoryReader reader;
    reader.bytes.assign(reinterpret_cast<const char*>(data), size);
    game::SaveParsingResult result = d.pipeline.GetSaveModel(reader);
    // Whatever was refused, whole or in part, the file as read is kept before anything is written.
    if (result.HasErrors || (result.Model && result.Model->HasRefusals))
        Check(reader.keptAside.size() == 1, "a save not read whole is kept aside once");
    else
        Check(reader.keptAside.empty(), "a save read whole is not kept aside");
    if (!result.Model) return 0;
    WriteBack(d, *result.Model);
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
