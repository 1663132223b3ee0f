#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/design/DesignSelection.h"
#include "game/construction/design/DesignSelectionSaver.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levelstate/LevelStateSaver.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveConverter.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveParser.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/Serialization.h"

#include <exception>
#include <limits>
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
    // Compared as the bytes the file holds: a number kept as it was read may be NaN, which is never equal
    // to itself as a value.
    Check(again != nullptr && game::bson::FromJson(d.parser.ToJson(*again)) == game::bson::FromJson(written),
          "a save written back is written the same again");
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

// What the start then does with the values that are bounded where they are read: the level and the
// attempts go to their providers, and each money pile's and design spot's state of every level to a
// pile and a spot of two looks. Whatever the save held, the counts stay where the next play can add to
// them, a pile holds no more than its room, and a bought spot shows one look.
void Apply(const game::SaveModel& model) {
    constexpr int kMost = std::numeric_limits<int>::max();
    engine::World world;
    for (const auto& record : model.Components) {
        if (auto* level = dynamic_cast<const game::LevelSave*>(record.get())) {
            game::LevelProvider provider;
            provider.Deserialize(*level, game::SaveNow());
            const int reached = provider.ReachedLevelNumber();
            Check(reached >= 1 && reached < kMost, "the saved level is one the next can follow");
        } else if (auto* attempts = dynamic_cast<const game::LastAttemptSave*>(record.get())) {
            game::AttemptProvider provider;
            provider.Deserialize(*attempts, game::SaveNow());
            Check(provider.CurrentAttempt() >= 0 && provider.CurrentAttempt() < kMost &&
                      provider.OverallStartedLevels() >= 0 && provider.OverallStartedLevels() < kMost,
                  "the saved attempts are counts the next play can add to");
        } else if (auto* levels = dynamic_cast<const game::LevelStateSave*>(record.get())) {
            for (const auto& [number, level] : levels->LevelsState)
                for (const auto& [id, state] : level.SaveableStates) {
                    if (auto* pile = dynamic_cast<const game::CollectablesPaletteState*>(state.get())) {
                        auto* go = engine::GameObject::Create("Pile");
                        go->SetActive(false);
                        auto* palette = go->AddComponent<game::CollectablesPalette>();
                        palette->Deserialize(*pile);
                        const int32_t sum = palette->Serialize().Sum;
                        Check(sum >= 0 && sum <= palette->maxSum, "a saved pile holds no more than its room");
                    } else if (auto* spot = dynamic_cast<const game::DesignSelectionState*>(state.get())) {
                        auto* go = engine::GameObject::Create("Spot");
                        // The looks start hidden, as the shipped spot's template has them: a spot that is
                        // not bought leaves them so.
                        for (const char* look : {"Look0", "Look1"}) {
                            auto* variant = engine::GameObject::Create(look, &go->transform());
                            variant->AddComponent<game::DesignVariant>();
                            variant->SetActive(false);
                        }
                        auto* selection = go->AddComponent<game::DesignSelection>();
                        auto* saver = go->AddComponent<game::DesignSelectionSaver>();
                        saver->designSelection = engine::Ref<game::DesignSelection>(selection);
                        saver->Deserialize(*spot);
                        world.Step(0.02f);
                        int shown = 0;
                        for (auto& variant : selection->DesignVariants) shown += variant->gameObject().activeSelf() ? 1 : 0;
                        Check(shown == (spot->Bought && spot->SelectedDesignIndex >= 0 ? 1 : 0),
                              "a bought and chosen spot shows one look, any other none");
                        engine::DestroyImmediate(go);
                    }
                }
        }
    }
}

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
    Apply(*result.Model);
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
