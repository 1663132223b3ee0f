#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/construction/zones/BuyingZoneState.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class JellyScaleAnimation;
class KeyBuyZoneFactory;
class KeysBuyZoneContainer;
class Plug;
class Timer;

// A row of plugs at the car park. It counts as used from the first time one of its plugs is handed on
// to a hold point that outranks a carrier's (a car's).
class Charger : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Plugs", &Charger::Plugs).Field("OnUsed", &Charger::OnUsed);
    }

    std::vector<engine::Ref<game::Plug>> Plugs;
    engine::EditorEvent OnUsed;
    // Raised with OnUsed, for code.
    engine::Event<> FirstUse;
    bool Used = false;

    void MarkUsed();

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    engine::Connections connections_;
};

struct ChargerPrice {
    template <class R>
    static void Reflect(R& r) {
        r.Field("Money", &ChargerPrice::Money).Field("Keys", &ChargerPrice::Keys);
    }
    int Money = 0;
    int Keys = 0;
};

// The charger's plug levels: level L makes plugs 0..L usable; each upgrade is a keys gate with a money
// zone in front of the charger, shown one at a time, the next a while after the last was bought.
class ChargerLeveling : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ChargerLeveling::ZoneFactory);
        r.Field("charger", &ChargerLeveling::charger)
            .Field("scaleAnimation", &ChargerLeveling::scaleAnimation)
            .Field("prices", &ChargerLeveling::prices)
            .Field("buyingZonesParent", &ChargerLeveling::buyingZonesParent)
            .Field("keyBuyZonePrefab", &ChargerLeveling::keyBuyZonePrefab)
            .Field("delayBeforeUpgradeZonesAppearance", &ChargerLeveling::delayBeforeUpgradeZonesAppearance);
    }

    game::KeyBuyZoneFactory* ZoneFactory = nullptr;
    int CurrentLevel = 0;
    engine::Event<> LevelUp;
    engine::Event<> BeforeZoneActivation;
    engine::Event<> AfterZoneActivation;

    engine::Ref<game::Charger> charger;
    engine::Ref<JellyScaleAnimation> scaleAnimation;
    std::vector<ChargerPrice> prices;
    engine::Ref<engine::GameObject> buyingZonesParent;
    engine::TemplateRef keyBuyZonePrefab;
    float delayBeforeUpgradeZonesAppearance = 5;

    // Builds the zones, sets the level and shows the zone that buys the next one.
    void Initialize(int level);
    // Ignored at or beyond the number of plugs.
    void SetLevel(int level);
    void UpLevel();
    void ActivateNextBuyZone(int index);
    void InitializeBuyZones();

    int MaxLevel() const;
    const std::vector<engine::Ref<game::Plug>>& Plugs() const;
    const std::vector<engine::Ref<KeysBuyZoneContainer>>& KeysBuyZones() const { return keyBuyZones_; }

    void OnDestroy() override;

private:
    std::vector<engine::Ref<KeysBuyZoneContainer>> keyBuyZones_;
    engine::Connections connections_;
    std::shared_ptr<Timer> appearance_;
    bool zonesBuilt_ = false;
};

// "Level {0}" for the next plug, empty at the top level and while the next zone is on its way.
class ChargerLevelingView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &ChargerLevelingView::text).Field("chargerLeveling", &ChargerLevelingView::chargerLeveling);
    }

    engine::Ref<engine::Text> text;
    engine::Ref<ChargerLeveling> chargerLeveling;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void Refresh();

private:
    void Clear();
    engine::Connections connections_;
};

struct ChargerState : LevelSaveableState {
    int Level = 0;
    bool Used = false;
    std::vector<BuyZoneData> BuyingZoneStates;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Level", &ChargerState::Level)
            .Field("Used", &ChargerState::Used)
            .Field("BuyingZoneStates", &ChargerState::BuyingZoneStates);
    }
};

// Keeps the charger's level, its first use and every upgrade zone's progress in the level's record.
class ChargerSaveable : public LevelSaveable<ChargerState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("chargerLeveling", &ChargerSaveable::chargerLeveling).Field("charger", &ChargerSaveable::charger);
    }

    engine::Ref<ChargerLeveling> chargerLeveling;
    engine::Ref<game::Charger> charger;

    ChargerState Serialize() override;
    void Deserialize(const ChargerState& state) override;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    void Initialize();

    std::optional<ChargerState> state_;
    engine::Connections connections_;
    bool initialized_ = false;
};

}  // namespace game
