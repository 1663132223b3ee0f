#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/di/Lifecycle.h"
#include "engine/tween/Tween.h"
#include "game/construction/offers/IAutoBuilderProvider.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class IAdvertiser;
class ICoroutineProvider;
class IOfferTargets;

// What both offers share: their advert and when they look again.
class RewardedConstructionOffer {
public:
    struct Dependencies {
        IAdvertiser& Advertiser;
        engine::di::SignalBus& SignalBus;
        ICoroutineProvider& CoroutineProvider;
        IOfferTargets& Targets;
    };
    static constexpr float CheckDelay = 5;

    explicit RewardedConstructionOffer(Dependencies dependencies) : d_(dependencies) {}
    virtual ~RewardedConstructionOffer();

    engine::Event<bool>& AvailabilityChanged() { return availabilityChanged_; }
    virtual void Check() = 0;
    // Looks again after CheckDelay seconds of real time; a newer request replaces a pending one.
    void DelayedCheck();

protected:
    // Without an advert for the placement: false at once. Otherwise the advert, and grant when its
    // result pays a reward; the answer is whether it was granted.
    engine::Future<bool> WatchAdToGrant(const std::string& placement, std::function<void()> grant);
    // The first one-storey floor on show and unfinished, when it has no bot.
    bool OneStoreyFloorFree();

    Dependencies d_;
    engine::Event<bool> availabilityChanged_;
    engine::Connections signals_;

private:
    engine::Tween checkDelay_;
    // An advert still playing checks this before it grants: the offer may be gone by then.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AutoBuilderProvider : public RewardedConstructionOffer,
                            public IAutoBuilderProvider,
                            public engine::di::IInitializable {
public:
    static constexpr const char* Placement = "AutoBuilder";

    using RewardedConstructionOffer::RewardedConstructionOffer;
    explicit AutoBuilderProvider(engine::di::Container& container);

    void Initialize() override;
    void Check() override;

    engine::Future<bool> WatchAdToSpawnBuilder() override;
    engine::Event<bool>& AvailabilityChanged() override { return availabilityChanged_; }
    bool MultiStoreyBuildingCheck() override;
    bool OneStoreyBuildingsCheck() override;

private:
    // No bot can come without a bots factory that has a builder template; the offer is never made then.
    bool BotsCanCome();
};

class BuildingBoosterProvider : public RewardedConstructionOffer,
                                public IBuildingBoosterProvider,
                                public engine::di::IInitializable {
public:
    static constexpr const char* Placement = "BuildingBooster";

    using RewardedConstructionOffer::RewardedConstructionOffer;
    explicit BuildingBoosterProvider(engine::di::Container& container);

    void Initialize() override;
    void Check() override;

    // A player without a booster is offered nothing, so no advert is shown for it.
    engine::Future<bool> WatchAdToActivateBooster() override;
    void ActivateBooster() override;
    engine::Event<bool>& AvailabilityChanged() override { return availabilityChanged_; }

private:
    bool MultiStoreyBuildingCheck();
};

}  // namespace game
