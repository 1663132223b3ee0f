#pragma once

#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SaveConverter.h"
#include "game/foundation/save/SaveModel.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"

#include <string_view>

namespace engine::di {
class Container;
}

namespace game {

// Reads the save once at start, synchronously: the current file, or, when it does not decode, the
// reader's older copies in turn.
class SavePipeline {
public:
    SavePipeline(const ISavePacker& packer, ISaveConverter& converter, const ISaveParser& parser)
        : packer_(packer), converter_(converter), parser_(parser) {}
    explicit SavePipeline(engine::di::Container& container);

    SaveParsingResult GetSaveModel(ISaveIoReader& reader, std::string_view key = {});
    // Unpack, convert and parse one file's bytes; throws on any failure.
    std::shared_ptr<SaveModel> Decode(std::string_view bytes);

private:
    const ISavePacker& packer_;
    ISaveConverter& converter_;
    const ISaveParser& parser_;
};

}  // namespace game
