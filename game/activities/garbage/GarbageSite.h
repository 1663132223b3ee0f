#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/activities/common/ActivityPoolable.h"
#include "game/construction/flow/ILevelActivityZone.h"
#include "game/economy/piles/StackSettings.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/residents/activity/ActivitySites.h"
#include "game/residents/activity/ActivityZone.h"

#include <optional>
#include <vector>

namespace game {

class ActivitiesPool;
class BuyingZone;
class GarbageBag;
class GarbageCarDropper;
class HoldableDropZone;
class HoldableReturnZone;
class JointableReturnZone;

// The grid of garbage bags residents leave at the site: places fill in grid order, the first free one
// first, and a bag that lands on the car frees its own place.
class GarbageStack : public engine::Component, public IResidentGarbageStack {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GarbageStack::pool_);
        r.Field("stackSettings", &GarbageStack::stackSettings).Field("poolableId", &GarbageStack::poolableId);
        r.Method("TryPutNextBagVoid", &GarbageStack::TryPutNextBagVoid).Method("CleanUp", &GarbageStack::CleanUp);
    }

    void Awake() override { BuildGrid(); }
    void OnDestroy() override;

    bool SpaceAvailable() const;
    bool HasSpace() const override { return SpaceAvailable(); }
    bool TryPutNextBag() override;
    void TryPutNextBagVoid() { TryPutNextBag(); }
    void CleanUp();

    const std::vector<engine::Ref<GarbageBag>>& Bags() const { return bags_; }
    int PlacesCount() const { return static_cast<int>(places_.size()); }
    // The place a bag holds, or -1.
    int PlaceOf(const GarbageBag& bag) const;

    engine::Event<GarbageBag&> OnBagAdded;
    engine::Event<GarbageBag&> OnBagDroppedToCar;
    engine::Event<> OnBagTaken;
    StackSettings stackSettings;
    ActivityPoolableId poolableId = ActivityPoolableId::Of(ActivityPoolableType::GarbageBag);

private:
    struct Place {
        ActivityPoolableReinitializingInfo info;
        engine::Ref<GarbageBag> bag;
        engine::Connection taken;
        engine::Connection dropped;
    };
    void BuildGrid();
    void OnDropped(GarbageBag& bag);

    ActivitiesPool* pool_ = nullptr;
    std::vector<Place> places_;
    std::vector<engine::Ref<GarbageBag>> bags_;
};

// The garbage site as the level sees it: its bag grid, the car's dropper, the bot's spot, the zone that
// opens it and the drop zone at the car.
class GarbageZone : public ActivityZone, public ILevelActivityZone {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("GarbageStack", &GarbageZone::GarbageStack_)
            .Field("CarDropper", &GarbageZone::CarDropper)
            .Field("BotPlace", &GarbageZone::BotPlace)
            .Field("BuyingZone", &GarbageZone::BuyingZone_)
            .Field("DropZone", &GarbageZone::DropZone);
    }

    LevelActivityZoneKind ZoneKind() const override { return LevelActivityZoneKind::Garbage; }
    BuyingZone* ZoneBuyingZone() const override { return BuyingZone_.Get(); }
    engine::GameObject* ZoneDropZone() const override;
    // Garbage money is worth offering while the bag grid stands in the level.
    bool SiteActive() const override;

    engine::Ref<GarbageStack> GarbageStack_;
    engine::Ref<GarbageCarDropper> CarDropper;
    engine::Ref<engine::GameObject> BotPlace;
    engine::Ref<BuyingZone> BuyingZone_;
    engine::Ref<HoldableDropZone> DropZone;
};

struct GarbageState : LevelSaveableState {
    bool Bought = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Bought", &GarbageState::Bought);
    }
};

// The site's purchase, kept with the level. The record is saved as soon as it is paid for, since the
// money left the wallet at once.
class GarbageZoneInitializer : public LevelSaveable<GarbageState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<GarbageState>::Reflect(r);
        r.Field("buyingZone", &GarbageZoneInitializer::buyingZone).Field("garbageZone", &GarbageZoneInitializer::garbageZone);
    }

    void Start() override;
    void OnDestroy() override { bought_.Disconnect(); }
    GarbageState Serialize() override;
    void Deserialize(const GarbageState& state) override;
    bool Bought() const { return state_ && state_->Bought; }

    engine::Ref<BuyingZone> buyingZone;
    engine::Ref<GarbageZone> garbageZone;

private:
    void Show();
    std::optional<GarbageState> state_;
    engine::Connection bought_;
};

// Brings a bag to the grid now and then, for a site that has no residents.
class GarbageDummyBringer : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("delay", &GarbageDummyBringer::delay).Field("garbageStack", &GarbageDummyBringer::garbageStack);
    }
    void Start() override;

    engine::Vector2 delay{3, 6};
    engine::Ref<GarbageStack> garbageStack;
};

// Sends a carried bag back to its grid place when it leaves the return zone without reaching the car.
class GarbageHoldableTracker : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("garbageStack", &GarbageHoldableTracker::garbageStack)
            .Field("holdableReturnZone", &GarbageHoldableTracker::holdableReturnZone);
    }
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<GarbageStack> garbageStack;
    engine::Ref<HoldableReturnZone> holdableReturnZone;

private:
    engine::Connections connections_;
};

}  // namespace game

namespace game {

// The same for bags carried on a joint.
class GarbageJointableTracker : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("garbageStack", &GarbageJointableTracker::garbageStack)
            .Field("jointableReturnZone", &GarbageJointableTracker::jointableReturnZone);
    }
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<GarbageStack> garbageStack;
    engine::Ref<JointableReturnZone> jointableReturnZone;

private:
    engine::Connections connections_;
};

}  // namespace game
