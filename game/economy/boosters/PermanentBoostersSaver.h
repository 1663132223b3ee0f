#pragma once

#include "engine/core/Reflection.h"
#include "game/economy/boosters/PermanentBoosterType.h"
#include "game/foundation/save/Saveable.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

struct PermanentBoosterLevel {
    int Level = 1;
    float Coefficient = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Level", &PermanentBoosterLevel::Level);
        r.Field("Coefficient", &PermanentBoosterLevel::Coefficient);
    }
};

// The chosen boosters by kind, kept in the order they were first added (the order of the saved object).
class PermanentBoostersMap {
public:
    using Entry = std::pair<PermanentBoosterType, PermanentBoosterLevel>;

    const PermanentBoosterLevel* Find(PermanentBoosterType type) const;
    PermanentBoosterLevel* Find(PermanentBoosterType type);
    // Adds the kind at the end, or overwrites it in place.
    void Set(PermanentBoosterType type, PermanentBoosterLevel level);
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

// "PermanentBoosters".
struct PermanentBoostersSave : ISaveComponent {
    PermanentBoostersMap Boosters;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Boosters", &PermanentBoostersSave::Boosters);
    }
};

// Keeps the chosen boosters across runs; level resets never touch them.
class PermanentBoostersSaver : public SaveableComponent<PermanentBoostersSave> {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableComponent<PermanentBoostersSave>::Reflect(r);
    }

    // Every kind at level 1 without any boost.
    PermanentBoostersSave PrepareInitialSave() override;
    // A copy: the record is encoded on another thread while a choice may change the live one.
    PermanentBoostersSave Serialize() override { return save_; }
    void Deserialize(const PermanentBoostersSave& record, SaveTime) override { save_ = record; }
    std::string SaveableName() const override { return "PermanentBoostersSaver"; }

    PermanentBoostersSave& Save() { return save_; }

private:
    PermanentBoostersSave save_;
};

}  // namespace game

namespace engine {

// An object keyed by the kind's name. A key that names no kind is reported and left out; the others load.
template <>
struct Codec<game::PermanentBoostersMap> {
    static bool Read(const Json& j, game::PermanentBoostersMap& out, LoadContext& ctx);
    static Json Write(const game::PermanentBoostersMap& map);
};

}  // namespace engine
