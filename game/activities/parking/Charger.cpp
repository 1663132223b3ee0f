/*
 * Tracks a charger's first use, raises its level as upgrade zones are bought, and labels and saves
 * that progress. ChargerSaveable drives the start: its Initialize hands the saved level to
 * ChargerLeveling, which builds the zones, shows the plugs and opens the zone for the next level.
 * A purchase runs UpLevel and then, if another step remains, ActivateNextBuyZone, whose events
 * blank and refill the label. Zone i buys level i + 1, and both the leveling and the saveable
 * index the zones by that rule.
 */
#include "game/activities/parking/Charger.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/abilities/holding/Holdable.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/parking/Plug.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/timers/Timers.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<Charger> STOREYLINE_UNIQUE_NAME(chargerRegistration)("Charger");
static const engine::ComponentRegistration<ChargerLeveling> STOREYLINE_UNIQUE_NAME(levelingRegistration)("ChargerLeveling");
static const engine::ComponentRegistration<ChargerLevelingView> STOREYLINE_UNIQUE_NAME(viewRegistration)("ChargerLevelingView");
static const engine::ComponentRegistration<ChargerSaveable> STOREYLINE_UNIQUE_NAME(saveableRegistration)("ChargerSaveable");
static const SaveTypeRegistration<LevelSaveableState, ChargerState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.ChargerState, Storeyline");

// --- the charger

void Charger::Start() {
    for (auto& ref : Plugs) {
        Plug* plug = ref.Get();
        Holdable* holdable = plug ? plug->Holdable() : nullptr;
        if (!holdable) continue;
        // The holder is read at the moment the plug is taken away: having none, or one with a
        // priority of 0 or less, leaves the charger unused.
        connections_ += holdable->TakenAway.AddListener([this](game::Holdable& h) {
            Holder* next = h.GetHolder();
            if (!Used && next && next->giveAwayPriority > 0) MarkUsed();
        });
    }
}

void Charger::MarkUsed() {
    if (Used) return;
    // Set before the events, so a listener that calls back in stops at the guard and the events go
    // out once.
    Used = true;
    OnUsed.Invoke();
    FirstUse.Invoke();
}

// --- levels

const std::vector<engine::Ref<Plug>>& ChargerLeveling::Plugs() const {
    // The method returns a reference, so a lasting empty list stands in when no charger is set.
    static const std::vector<engine::Ref<Plug>> none;
    auto* c = charger.Get();
    return c ? c->Plugs : none;
}

// The size becomes an int before the subtraction, so three plugs give 2 and no plugs give -1
// instead of wrapping round. Callers that need a valid level raise -1 to 0 themselves.
int ChargerLeveling::MaxLevel() const { return static_cast<int>(Plugs().size()) - 1; }

void ChargerLeveling::InitializeBuyZones() {
    if (zonesBuilt_) return;
    // Set before the factory check, so a leveling without a factory logs its error once and is not
    // tried again.
    zonesBuilt_ = true;
    engine::GameObject* parent = buyingZonesParent.Get();
    if (!parent) parent = &gameObject();
    if (!ZoneFactory) {
        engine::Log::Error("ChargerLeveling \"{}\" has no key buy zone factory; its upgrades are not offered",
                           gameObject().name());
        return;
    }
    std::vector<KeyBuyZoneFactory::Price> steps;
    for (const ChargerPrice& price : prices) steps.push_back({price.Keys, price.Money});
    // Runs when step i is bought. With two zones, buying step 0 raises the level to 1 and
    // schedules zone 1; buying step 1 raises it to 2 and schedules nothing, since 2 is not below
    // the zone count.
    keyBuyZones_ = ZoneFactory->CreateSteps(keyBuyZonePrefab, parent->transform(), steps, connections_, [this](size_t i) {
        UpLevel();
        if (i + 1 < keyBuyZones_.size()) ActivateNextBuyZone(static_cast<int>(i));
    });
}

// The zones must be built before one can be shown. With two zones, level 1 shows zone 1, while
// level 2 is past the last zone and shows none.
void ChargerLeveling::Initialize(int level) {
    InitializeBuyZones();
    SetLevel(level);
    if (level >= 0 && level < static_cast<int>(keyBuyZones_.size()))
        if (auto* pair = keyBuyZones_[level].Get()) pair->gameObject().SetActive(true);
}

void ChargerLeveling::SetLevel(int level) {
    const auto& plugs = Plugs();
    if (level < 0 || level >= static_cast<int>(plugs.size())) return;
    CurrentLevel = level;
    // Every plug is hidden before plugs 0 to level are shown, so the method also works for going
    // down: from level 2 to level 0 only plug 0 stays.
    for (auto& ref : plugs)
        if (auto* plug = ref.Get()) plug->SetShown(false);
    for (int i = 0; i <= level; ++i)
        if (auto* plug = plugs[i].Get()) plug->SetShown(true);
}

void ChargerLeveling::UpLevel() {
    // The level changes before LevelUp goes out, because the label's Refresh reads CurrentLevel
    // when it hears the event.
    SetLevel(CurrentLevel + 1);
    LevelUp.Invoke();
    if (auto* jelly = scaleAnimation.Get()) jelly->Shake();
}

void ChargerLeveling::ActivateNextBuyZone(int index) {
    BeforeZoneActivation.Invoke();
    // A pending appearance is dropped, so at most one timer is waiting to show a zone.
    if (appearance_) appearance_->Cancel();
    // Owned by the leveling: a level torn down within the delay shows nothing afterwards.
    appearance_ = Timers::Timer(
        delayBeforeUpgradeZonesAppearance,
        [this, index] {
            // The index is that of the zone just bought, so index 0 shows zone 1.
            // AfterZoneActivation is raised even if there is no zone to show, which lets the label
            // return.
            const size_t next = static_cast<size_t>(index) + 1;
            if (next < keyBuyZones_.size())
                if (auto* pair = keyBuyZones_[next].Get()) pair->gameObject().SetActive(true);
            AfterZoneActivation.Invoke();
        },
        {}, false, false, this);
}

void ChargerLeveling::OnDestroy() {
    connections_.Clear();
    if (appearance_) appearance_->Cancel();
}

// --- label

void ChargerLevelingView::Start() {
    if (auto* leveling = chargerLeveling.Get()) {
        connections_ += leveling->LevelUp.Subscribe([this] { Refresh(); });
        connections_ += leveling->AfterZoneActivation.Subscribe([this] { Refresh(); });
        connections_ += leveling->BeforeZoneActivation.Subscribe([this] { Clear(); });
    }
    Refresh();
}

void ChargerLevelingView::Clear() {
    if (auto* t = text.Get()) t->SetText("");
}

// With three plugs, level 0 reads "Level 1", level 1 reads "Level 2", and level 2 equals MaxLevel,
// so the label is blank.
void ChargerLevelingView::Refresh() {
    auto* leveling = chargerLeveling.Get();
    auto* t = text.Get();
    if (!leveling || !t) return;
    if (leveling->CurrentLevel == leveling->MaxLevel()) return t->SetText("");
    t->SetText(fmt::format("Level {0}", leveling->CurrentLevel + 1));
}

// --- save

void ChargerSaveable::Start() {
    // Restoring comes before the FirstUse subscription, so that listener hears only uses made
    // after the load.
    Initialize();
    if (auto* c = charger.Get()) connections_ += c->FirstUse.Subscribe([this] { ScheduleSave(); });
}

void ChargerSaveable::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (!state_) state_.emplace();
    auto* leveling = chargerLeveling.Get();
    if (!leveling) return;
    // A level no plug answers to would leave the plugs as authored beside a level of 0.
    if (state_->Level < 0 || state_->Level > std::max(leveling->MaxLevel(), 0)) {
        // For example, a saved level of 7 with three plugs becomes 2, and a negative one becomes
        // 0. Without plugs the upper bound is held at 0, since a clamp needs its low bound to be
        // no greater than its high one.
        const int kept = std::clamp(state_->Level, 0, std::max(leveling->MaxLevel(), 0));
        engine::Log::Error("Charger \"{}\": saved field 'Level' {} is outside 0 to {}; it is taken as {}", id,
                           state_->Level, std::max(leveling->MaxLevel(), 0), kept);
        state_->Level = kept;
    }
    leveling->Initialize(state_->Level);
    if (state_->Used)
        if (auto* c = charger.Get()) {
            // Used is set directly and only OnUsed is raised, so scene content catches up while
            // FirstUse stays silent.
            c->Used = true;
            c->OnUsed.Invoke();
        }
    const auto& zones = leveling->KeysBuyZones();
    for (size_t i = 0; i < zones.size(); ++i) {
        BuyingZone* zone = zones[i] ? zones[i]->BuyZone.Get() : nullptr;
        if (!zone) continue;
        // The record may hold fewer entries than there are zones; the rest keep the state they
        // were built with, as does a zone with no ticks recorded.
        if (i < state_->BuyingZoneStates.size()) {
            const BuyZoneData& saved = state_->BuyingZoneStates[i];
            if (saved.TicksCount > 0) zone->ResumeFrom(saved.PriceRemaining, saved.DurationRemaining, saved.TicksCount);
        }
        // The wallet is written as the money goes, so the purchase is saved in the same frame.
        connections_ += zone->BuyEvent.AddListener([this](Player*) { ScheduleSave(); });
        // A buyer who walks off or gets money back changes a zone's progress without buying it, so
        // these moments are saved as well.
        connections_ += zone->BuyerExit.Subscribe([this] { ScheduleSave(); });
        connections_ += zone->MoneyReturned.Subscribe([this] { ScheduleSave(); });
    }
}

ChargerState ChargerSaveable::Serialize() {
    if (!state_) state_.emplace();
    auto* leveling = chargerLeveling.Get();
    // Until it has built its zones (or while it is off) the charger has nothing newer than its record.
    if (!initialized_ || !leveling || !gameObject().activeInHierarchy()) return *state_;
    state_->Level = leveling->CurrentLevel;
    if (auto* c = charger.Get()) state_->Used = c->Used;
    state_->BuyingZoneStates = ZonesProgress(leveling->KeysBuyZones());
    return *state_;
}

void ChargerSaveable::Deserialize(const ChargerState& state) {
    state_ = state;
    // Before the start the record is only stored; Initialize applies it later.
    if (!initialized_) return;
    // A record that arrives after the start: the level it names is shown, and the zone that buys the next.
    if (auto* leveling = chargerLeveling.Get()) {
        leveling->SetLevel(state.Level);
        const auto& zones = leveling->KeysBuyZones();
        // The zone follows CurrentLevel and not the record, because SetLevel ignores a level
        // outside the plugs and keeps the old one.
        for (size_t i = 0; i < zones.size(); ++i)
            if (auto* pair = zones[i].Get()) pair->gameObject().SetActive(static_cast<int>(i) == leveling->CurrentLevel);
    }
    if (state.Used)
        if (auto* c = charger.Get()) c->Used = true;
}

}  // namespace game
