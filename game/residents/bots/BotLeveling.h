#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/construction/zones/BuyingZoneState.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Text;
namespace di {
class SignalBus;
}
}  // namespace engine

namespace game {

class Bot;
class KeyBuyZoneFactory;
class KeysBuyZoneContainer;
class Timer;
class UnitMovementStatsRegulator;

// One row of a worker's speed table: what the upgrade to this level costs and how fast it then walks.
struct BotStats {
    int Money = 0;
    int Keys = 0;
    float MoveSpeed = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Money", &BotStats::Money).Field("Keys", &BotStats::Keys).Field("MoveSpeed", &BotStats::MoveSpeed);
    }
};

// A hired worker's speed levels. Row 0 of Stats is the speed right after the hire; row i the price and
// speed of the upgrade to level i, sold by upgrade zone i-1. The zones stand at one spot and are shown
// one at a time, each a while after the one before was bought.
class BotLeveling : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BotLeveling::KeyBuyZoneFactory_);
        r.Field("Stats", &BotLeveling::Stats)
            .Field("movementStatsRegulator", &BotLeveling::movementStatsRegulator)
            .Field("initialKeyBuyZone", &BotLeveling::initialKeyBuyZone)
            .Field("buyingZonesParent", &BotLeveling::buyingZonesParent)
            .Field("keyBuyZonePrefab", &BotLeveling::keyBuyZonePrefab)
            .Field("delayBeforeUpgradeZonesAppearance", &BotLeveling::delayBeforeUpgradeZonesAppearance);
    }

    KeyBuyZoneFactory* KeyBuyZoneFactory_ = nullptr;
    int CurrentLevel = 0;
    engine::Event<> LevelUp;
    engine::Event<> BeforeZoneActivation;
    engine::Event<> AfterZoneActivation;
    engine::Event<> OnBotBuy;
    bool BotActivated = false;

    std::vector<BotStats> Stats;
    engine::Ref<UnitMovementStatsRegulator> movementStatsRegulator;
    engine::Ref<KeysBuyZoneContainer> initialKeyBuyZone;
    engine::Ref<engine::GameObject> buyingZonesParent;
    engine::TemplateRef keyBuyZonePrefab;
    float delayBeforeUpgradeZonesAppearance = 1;

    // Once, by the bot's saveable when it starts: builds the zones, takes the level and shows the zone
    // that sells the next one (at once: a loaded bot has no hire to wait for).
    void Initialize(int level, bool isBought);
    // Ignored at or beyond the number of rows.
    void SetLevel(int level);
    void UpLevel();

    int MaxLevel() const { return static_cast<int>(Stats.size()) - 1; }
    const std::vector<engine::Ref<KeysBuyZoneContainer>>& KeysBuyZones() const { return keyBuyZones_; }
    bool AnyZoneShown() const;
    // Whether a zone's appearance is still on its way.
    bool ZonePending() const { return appearance_ != nullptr; }

    void OnDestroy() override;

private:
    void InitializeBuyZones();
    void OnBuy();
    void ActivateNextBuyZone(size_t bought);
    void ShowZone(size_t index);
    void AfterDelay(std::function<void()> then);

    std::vector<engine::Ref<KeysBuyZoneContainer>> keyBuyZones_;
    engine::Connections connections_;
    std::shared_ptr<Timer> appearance_;
    bool initialized_ = false;
};

// "Speed Upgrade LVL {0}" over the upgrade spot while a zone is offered; empty otherwise.
class BotLevelingView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &BotLevelingView::text).Field("icon", &BotLevelingView::icon).Field("botLeveling", &BotLevelingView::botLeveling);
    }

    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<BotLeveling> botLeveling;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void Refresh();

private:
    void Show(int level);
    void Hide();
    engine::Connections connections_;
};

struct BotState : LevelSaveableState {
    bool Bought = false;
    int Level = 0;
    std::vector<BuyZoneData> BuyingZoneStates;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Bought", &BotState::Bought).Field("Level", &BotState::Level).Field("BuyingZoneStates", &BotState::BuyingZoneStates);
    }
};

// Keeps a worker's hire, its level and every upgrade zone's partial payment in the level's record. It
// sits beside the bot, not on it: the bot stays hidden until it is hired.
class BotSaveable : public LevelSaveable<BotState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Inject(&BotSaveable::LevelParent).Inject(&BotSaveable::SignalBus);
        r.Field("keyBuyZone", &BotSaveable::keyBuyZone).Field("bot", &BotSaveable::bot).Field("botLeveling", &BotSaveable::botLeveling);
    }

    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<KeysBuyZoneContainer> keyBuyZone;
    engine::Ref<game::Bot> bot;
    engine::Ref<BotLeveling> botLeveling;

    BotState Serialize() override;
    void Deserialize(const BotState& state) override { state_ = state; }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    void OnBuy();

    std::optional<BotState> state_;
    engine::Connections connections_;
    bool started_ = false;
};

}  // namespace game
