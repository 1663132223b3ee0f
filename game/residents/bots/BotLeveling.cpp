/*
 * Sells a hired worker's speed upgrades one after another, labels the current offer and saves the
 * progress. BotSaveable starts the chain: it corrects the loaded record, replays an earlier hire,
 * calls BotLeveling::Initialize and then restores partial payments into the zones built there.
 * From then on each purchase raises the level, and after a delay the next zone appears.
 * BotLevelingView follows the leveling's events, hiding its label when BeforeZoneActivation is
 * raised and working it out again on the others.
 */
#include "game/residents/bots/BotLeveling.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/timers/Timers.h"
#include "game/residents/bots/BotSignals.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovementStatsRegulator.h"

#include <fmt/format.h>

namespace game {

static const engine::ComponentRegistration<BotLeveling> STOREYLINE_UNIQUE_NAME(levelingRegistration)("BotLeveling");
static const engine::ComponentRegistration<BotLevelingView> STOREYLINE_UNIQUE_NAME(viewRegistration)("BotLevelingView");
static const engine::ComponentRegistration<BotSaveable> STOREYLINE_UNIQUE_NAME(saveableRegistration)("BotSaveable");
static const SaveTypeRegistration<LevelSaveableState, BotState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.BotState, Storeyline");

// --- levels

void BotLeveling::InitializeBuyZones() {
    keyBuyZones_.clear();
    // Row 0 has no price to sell, so a table needs at least two rows before there is an upgrade.
    if (Stats.size() < 2) return;
    if (!KeyBuyZoneFactory_) {
        engine::Log::Error("BotLeveling \"{}\" has no key buy zone factory; its speed upgrades are not offered",
                           gameObject().name());
        return;
    }
    engine::GameObject* parent = buyingZonesParent ? buyingZonesParent.Get() : &gameObject();
    std::vector<KeyBuyZoneFactory::Price> steps;
    // Row numbers run one ahead of zone numbers: four rows give three steps, and step 0 carries
    // the price of row 1.
    for (size_t row = 1; row < Stats.size(); ++row) steps.push_back({Stats[row].Keys, Stats[row].Money});
    keyBuyZones_ = KeyBuyZoneFactory_->CreateSteps(keyBuyZonePrefab, parent->transform(), steps, connections_, [this](size_t i) {
        UpLevel();
        // The last zone has no successor: with three zones, i = 2 tests 3 < 3 and nothing more is
        // scheduled. The label has hidden by then, because UpLevel raised LevelUp with
        // CurrentLevel at the maximum.
        if (i + 1 < keyBuyZones_.size()) ActivateNextBuyZone(i);
    });
}

void BotLeveling::Initialize(int level, bool isBought) {
    // A second run would build the zones again and add another listener to the hire zone.
    if (initialized_) return;
    initialized_ = true;
    InitializeBuyZones();
    if (auto* hire = initialKeyBuyZone.Get())
        if (auto* zone = hire->BuyZone.Get()) connections_ += zone->BuyEvent.AddListener([this](Player*) { OnBuy(); });
    SetLevel(level);
    const int zones = static_cast<int>(keyBuyZones_.size());
    if (level >= zones) return;
    if (isBought) {
        BotActivated = true;
        OnBotBuy.Invoke();
        if (level <= 0) {
            ShowZone(0);
            return;
        }
    }
    // The level doubles as the index of the next zone: at level 2, zone 2 is shown, and it sells
    // level 3.
    if (level > 0) ShowZone(static_cast<size_t>(level));
}

void BotLeveling::SetLevel(int level) {
    if (level < 0 || level >= static_cast<int>(Stats.size())) return;
    CurrentLevel = level;
    if (auto* regulator = movementStatsRegulator.Get()) regulator->SetSpeed(Stats[level].MoveSpeed);
}

void BotLeveling::UpLevel() {
    SetLevel(CurrentLevel + 1);
    LevelUp.Invoke();
}

bool BotLeveling::AnyZoneShown() const {
    for (auto& pair : keyBuyZones_)
        if (pair && pair->gameObject().activeInHierarchy()) return true;
    return false;
}

void BotLeveling::ShowZone(size_t index) {
    if (index < keyBuyZones_.size())
        if (auto* pair = keyBuyZones_[index].Get()) pair->gameObject().SetActive(true);
}

void BotLeveling::AfterDelay(std::function<void()> then) {
    // Only one appearance can be pending; a new request replaces the earlier one, whose action
    // then does not run.
    if (appearance_) appearance_->Cancel();
    // Owned by the leveling and cancelled with it: a level torn down within the delay shows nothing.
    appearance_ = Timers::Timer(
        delayBeforeUpgradeZonesAppearance,
        [this, then = std::move(then)] {
            // Cleared before the action runs, so ZonePending is already false for its listeners,
            // and a delay started from within the action keeps its own timer.
            appearance_ = nullptr;
            then();
        },
        {}, false, false, this);
}

void BotLeveling::OnBuy() {
    BeforeZoneActivation.Invoke();
    AfterDelay([this] {
        // The zone is shown and BotActivated set before the events, because the label's Refresh
        // checks both when they arrive.
        ShowZone(0);
        BotActivated = true;
        OnBotBuy.Invoke();
        AfterZoneActivation.Invoke();
    });
}

void BotLeveling::ActivateNextBuyZone(size_t bought) {
    BeforeZoneActivation.Invoke();
    AfterDelay([this, bought] {
        ShowZone(bought + 1);
        AfterZoneActivation.Invoke();
    });
}

void BotLeveling::OnDestroy() {
    // The listeners capture this, so they must be disconnected before the component goes.
    connections_.Clear();
    if (appearance_) appearance_->Cancel();
    appearance_ = nullptr;
}

// --- label

void BotLevelingView::Start() {
    if (auto* leveling = botLeveling.Get()) {
        connections_ += leveling->LevelUp.Subscribe([this] { Refresh(); });
        connections_ += leveling->OnBotBuy.Subscribe([this] { Refresh(); });
        connections_ += leveling->AfterZoneActivation.Subscribe([this] { Refresh(); });
        connections_ += leveling->BeforeZoneActivation.Subscribe([this] { Hide(); });
    }
    Refresh();
}

void BotLevelingView::Refresh() {
    auto* leveling = botLeveling.Get();
    // The label names the level on offer, not the one reached: at level 0 with a zone shown it
    // reads LVL 1.
    if (leveling && leveling->CurrentLevel != leveling->MaxLevel() && leveling->BotActivated && leveling->AnyZoneShown())
        Show(leveling->CurrentLevel + 1);
    else
        Hide();
}

void BotLevelingView::Show(int level) {
    if (auto* t = text.Get()) t->SetText(fmt::format("Speed Upgrade LVL {0}", level));
    if (auto* i = icon.Get()) i->SetActive(true);
}

void BotLevelingView::Hide() {
    if (auto* t = text.Get()) t->SetText("");
    if (auto* i = icon.Get()) i->SetActive(false);
}

// --- save

void BotSaveable::Start() {
    // With no record loaded, the worker starts from the defaults: not hired, level 0, no payments.
    if (!state_) state_.emplace();
    started_ = true;
    auto* leveling = botLeveling.Get();
    KeysBuyZoneContainer* hire = keyBuyZone.Get();
    BuyingZone* hireZone = hire ? hire->BuyZone.Get() : nullptr;
    // MaxLevel is -1 for an empty table, so it is raised to 0 to keep the range valid. With three
    // rows the top is 2, and a saved level of 5 becomes 2. Without a leveling only a negative
    // level is corrected.
    if (state_->Level < 0 || (leveling && state_->Level > std::max(leveling->MaxLevel(), 0))) {
        const int top = leveling ? std::max(leveling->MaxLevel(), 0) : 0;
        const int kept = std::clamp(state_->Level, 0, top);
        engine::Log::Error("Worker bot \"{}\": saved field 'Level' {} is outside 0 to {}; it is taken as {}", id,
                           state_->Level, top, kept);
        state_->Level = kept;
    }
    if (state_->Bought) {
        // The hire zone's own calls show the bot again, as on the day it was hired.
        if (hireZone) {
            auto* area = CurrentLevelArea(LevelParent);
            // This runs before Initialize connects the leveling to the same event, so the replay
            // does not start the delayed first offer; Initialize shows the zone itself. OnBuy is
            // not connected in this branch either, so BotBuy is not fired again.
            hireZone->BuyEvent.Invoke(area ? area->Player.Get() : nullptr);
        }
        if (hire) hire->gameObject().SetActive(false);
    } else if (hireZone) {
        connections_ += hireZone->BuyEvent.AddListener([this](Player*) { OnBuy(); });
    }
    if (!leveling) return;
    // The zones exist only after this call, so payments can be restored and listeners added only
    // below it.
    leveling->Initialize(state_->Level, state_->Bought);
    const auto& zones = leveling->KeysBuyZones();
    for (size_t i = 0; i < zones.size(); ++i) {
        BuyingZone* zone = zones[i] ? zones[i]->BuyZone.Get() : nullptr;
        if (!zone) continue;
        // The record may hold fewer entries than there are zones; the extra zones keep their fresh
        // state, as do those whose saved numbers are all zero.
        if (i < state_->BuyingZoneStates.size()) {
            const BuyZoneData& saved = state_->BuyingZoneStates[i];
            if (saved.PriceRemaining != 0 || saved.DurationRemaining != 0 || saved.TicksCount != 0)
                zone->ResumeFrom(saved.PriceRemaining, saved.DurationRemaining, saved.TicksCount);
        }
        connections_ += zone->BuyEvent.AddListener([this](Player*) { ScheduleSave(); });
        connections_ += zone->BuyerExit.Subscribe([this] { ScheduleSave(); });
        connections_ += zone->MoneyReturned.Subscribe([this] { ScheduleSave(); });
    }
}

void BotSaveable::OnBuy() {
    ScheduleSave();
    if (SignalBus && SignalBus->IsDeclared<BotBuy>()) SignalBus->Fire(BotBuy{bot});
}

BotState BotSaveable::Serialize() {
    if (!state_) state_.emplace();
    // Until it has started (or while it is off) the worker has nothing newer than its record.
    if (!started_ || !gameObject().activeInHierarchy()) return *state_;
    // A hire is never taken back: once Bought is true, the zone is no longer asked.
    if (!state_->Bought)
        if (auto* hire = keyBuyZone.Get())
            if (auto* zone = hire->BuyZone.Get()) state_->Bought = zone->Bought();
    auto* leveling = botLeveling.Get();
    if (!leveling) return *state_;
    state_->Level = leveling->CurrentLevel;
    state_->BuyingZoneStates = ZonesProgress(leveling->KeysBuyZones());
    return *state_;
}

}  // namespace game
