/*
 * Holds booster levels in a small list and turns it to and from a JSON object keyed by kind name.
 * Lookups scan the list, and Set keeps each kind to one entry, so loading and choosing can both
 * write through it without making duplicates. Reading carries on past bad entries and reports the
 * failure in its result.
 */
#include "game/economy/boosters/PermanentBoostersSaver.h"

#include "game/foundation/save/SaveRecords.h"

#include <algorithm>

namespace game {

static const SaveRecordRegistration<PermanentBoostersSave> STOREYLINE_UNIQUE_NAME(record)("PermanentBoosters");

const PermanentBoosterLevel* PermanentBoostersMap::Find(PermanentBoosterType type) const {
    for (const auto& [kind, level] : entries_)
        if (kind == type) return &level;
    return nullptr;
}

PermanentBoosterLevel* PermanentBoostersMap::Find(PermanentBoosterType type) {
    for (auto& [kind, level] : entries_)
        if (kind == type) return &level;
    return nullptr;
}

// Adding a kind may reallocate the list, so a pointer got from Find must not be used after it.
void PermanentBoostersMap::Set(PermanentBoosterType type, PermanentBoosterLevel level) {
    if (auto* existing = Find(type))
        *existing = level;
    else
        entries_.emplace_back(type, level);
}

PermanentBoostersSave PermanentBoostersSaver::PrepareInitialSave() {
    PermanentBoostersSave save;
    // This order becomes the entry order of a new save. As the kinds are already present at level
    // 1, the first choice of one takes it to level 2.
    for (auto type :
         {PermanentBoosterType::GarbageMoney, PermanentBoosterType::Building, PermanentBoosterType::MoveSpeed,
          PermanentBoosterType::ParkingMoney, PermanentBoosterType::GolfMoney})
        save.Boosters.Set(type, PermanentBoosterLevel{1, 0});
    return save;
}

}  // namespace game

namespace engine {

bool Codec<game::PermanentBoostersMap>::Read(const Json& j, game::PermanentBoostersMap& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an object");
        return false;
    }
    // Cleared only once the value is known to be an object; otherwise out keeps what it held.
    out = {};
    bool ok = true;
    // While an entry is read the path names it, so "Boosters" becomes "Boosters.GolfMoney"; it is
    // put back after the loop.
    std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.field = outer + "." + it.key();
        // Exact names only: a list of names would read as the kind whose number their bits make.
        auto named = std::find_if(game::kPermanentBoosterTypeNames.begin(), game::kPermanentBoosterTypeNames.end(),
                                  [&](const auto& entry) { return entry.first == it.key(); });
        if (named == game::kPermanentBoosterTypeNames.end()) {
            ctx.Error("no booster kind of that name");
            ok = false;
            continue;
        }
        game::PermanentBoosterType type = named->second;
        game::PermanentBoosterLevel level;
        // Read stands before "&& ok" so that it still runs after an earlier failure; the other way
        // round, short-circuiting would leave later kinds at their default level.
        ok = Codec<game::PermanentBoosterLevel>::Read(it.value(), level, ctx) && ok;
        out.Set(type, level);
    }
    ctx.field = outer;
    return ok;
}

Json Codec<game::PermanentBoostersMap>::Write(const game::PermanentBoostersMap& map) {
    Json out = Json::object();
    for (const auto& [type, level] : map.Entries())
        out[EnumToString(type)] = Codec<game::PermanentBoosterLevel>::Write(level);
    return out;
}

}  // namespace engine
