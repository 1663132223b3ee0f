/*
 * Decides when the builder bot and the building booster can be offered, and grants them after a
 * rewarded advert. Once Initialize has subscribed, signals about floors, bots and closed windows
 * lead to Check, at once or after a delay, and Check publishes the answer through
 * AvailabilityChanged. In the other direction, the WatchAd methods test that the reward can be
 * given and pass a grant to the shared WatchAdToGrant. Both grants lead back to Check: the bot's
 * through the signal it fires, the booster's by a direct call.
 */
#include "game/offers/ConstructionOffers.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/construction/offers/IOfferTargets.h"
#include "game/construction/onestorey/OneStoryBuilding.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ads/IAdvertiser.h"
#include "game/residents/bots/BotSetup.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/IBotsFactory.h"
#include "game/screens/gamewindows/OfferWindows.h"

namespace game {

namespace {

RewardedConstructionOffer::Dependencies Resolve(engine::di::Container& c) {
    return {c.Resolve<IAdvertiser>(), c.Resolve<engine::di::SignalBus>(), c.Resolve<ICoroutineProvider>(),
            c.Resolve<IOfferTargets>()};
}

bool HasBot(const BuildingLevel& floor) {
    auto* setup = floor.gameObject().GetComponent<BotSetup>();
    return setup && setup->Bot;
}

// A floor made without a bot place has nowhere for a bot to appear.
bool HasBotPlace(const BuildingLevel& floor) {
    auto* setup = floor.gameObject().GetComponent<BotSetup>();
    return setup && setup->BotPlace;
}

}  // namespace

// The pending call holds a plain pointer to this offer, so it must be stopped before the offer
// goes.
RewardedConstructionOffer::~RewardedConstructionOffer() { checkDelay_.Kill(); }

void RewardedConstructionOffer::DelayedCheck() {
    // Restarting the wait merges bursts of signals: requests at 0 s and 3 s give one check at 8 s,
    // not two at 5 s and 8 s.
    checkDelay_.Kill();
    checkDelay_ = engine::Tweens::DelayedCall(CheckDelay, [this] { Check(); }, true);
}

engine::Future<bool> RewardedConstructionOffer::WatchAdToGrant(const std::string& placement,
                                                               std::function<void()> grant) {
    if (!d_.Advertiser.HasRewardedVideoAndNotCapped(placement)) return NothingGranted();
    engine::Future<bool> result;
    // The lambda captures nothing and takes all it needs by value: parameters are copied into the
    // coroutine and last while it is suspended, whereas captures would go with the lambda when
    // this function returns.
    auto watch = [](std::weak_ptr<bool> alive, engine::Future<AdWatchResult> advert, std::function<void()> grant,
                    engine::Future<bool> result) -> engine::Routine {
        AdWatchResult watched = co_await advert;
        // The offer is tested before grant runs, because grant may use it. Both refusals still set
        // the result, so whoever awaits it gets an answer.
        if (alive.expired() || !ShouldReceivedReward(watched)) {
            result.Set(false);
            co_return;
        }
        grant();
        result.Set(true);
    };
    d_.CoroutineProvider.StartCoroutine(watch(alive_, d_.Advertiser.ShowRewardedAd(placement), std::move(grant), result));
    return result;
}

bool RewardedConstructionOffer::OneStoreyFloorFree() {
    // The first visible unfinished floor settles the answer and later ones are not looked at. With
    // floors finished, unfinished with a bot, unfinished without one, the second decides and the
    // result is false.
    for (BuildingLevel* floor : d_.Targets.OneStoreyFloors())
        if (floor && floor->gameObject().activeInHierarchy() && !floor->Completed) return !HasBot(*floor);
    return false;
}

AutoBuilderProvider::AutoBuilderProvider(engine::di::Container& c) : AutoBuilderProvider(Resolve(c)) {}

void AutoBuilderProvider::Initialize() {
    signals_ += d_.SignalBus.Subscribe<SpawnBuilderBot>([this] { Check(); });
    signals_ += d_.SignalBus.Subscribe<AutoBuilderWindowClosed>([this] { DelayedCheck(); });
    signals_ += d_.SignalBus.Subscribe<BuildingLevelCompleted>([this] { Check(); });
    signals_ += d_.SignalBus.Subscribe<OneStoreyBuildingLevelCompleted>([this] { Check(); });
    signals_ += d_.SignalBus.Subscribe<InitializedBuildingLevelFromSave>([this] { DelayedCheck(); });
}

// A negative answer is published too, so listeners learn when the offer ends.
void AutoBuilderProvider::Check() { availabilityChanged_.Invoke(MultiStoreyBuildingCheck() || OneStoreyBuildingsCheck()); }

bool AutoBuilderProvider::BotsCanCome() {
    IBotsFactory* factory = d_.Targets.BotsFactory();
    return factory && factory->CanCreate(BotType::Builder);
}

bool AutoBuilderProvider::MultiStoreyBuildingCheck() {
    BuildingLevel* floor = d_.Targets.LastFloor();
    return BotsCanCome() && floor && HasBotPlace(*floor) && !HasBot(*floor) && !floor->Completed;
}

bool AutoBuilderProvider::OneStoreyBuildingsCheck() { return BotsCanCome() && OneStoreyFloorFree(); }

engine::Future<bool> AutoBuilderProvider::WatchAdToSpawnBuilder() {
    // Tested before the advert, so nobody watches one for a bot that cannot come.
    if (!BotsCanCome()) return NothingGranted();
    auto* bus = &d_.SignalBus;
    return WatchAdToGrant(Placement, [bus] { bus->Fire(SpawnBuilderBot{}); });
}

BuildingBoosterProvider::BuildingBoosterProvider(engine::di::Container& c) : BuildingBoosterProvider(Resolve(c)) {}

void BuildingBoosterProvider::Initialize() {
    signals_ += d_.SignalBus.Subscribe<BuildingBoosterActivateWindowClosed>([this] { DelayedCheck(); });
    signals_ += d_.SignalBus.Subscribe<BuildingLevelCompleted>([this] { Check(); });
    signals_ += d_.SignalBus.Subscribe<OneStoreyBuildingLevelCompleted>([this] { Check(); });
}

void BuildingBoosterProvider::Check() {
    ITimedBuildingBooster* booster = d_.Targets.PlayerBuildingBooster();
    if (!booster) {
        availabilityChanged_.Invoke(false);
        return;
    }
    availabilityChanged_.Invoke(!booster->Active() && (MultiStoreyBuildingCheck() || OneStoreyFloorFree()));
}

bool BuildingBoosterProvider::MultiStoreyBuildingCheck() {
    // Unlike the builder's check, a bot already on the last floor does not rule it out.
    BuildingLevel* floor = d_.Targets.LastFloor();
    return floor && !floor->Completed;
}

void BuildingBoosterProvider::ActivateBooster() {
    if (ITimedBuildingBooster* booster = d_.Targets.PlayerBuildingBooster()) booster->Activate();
    // Checks at once, so listeners hear of the change without waiting for the next signal.
    Check();
}

engine::Future<bool> BuildingBoosterProvider::WatchAdToActivateBooster() {
    if (!d_.Targets.PlayerBuildingBooster()) return NothingGranted();
    // The grant uses this provider after the advert, which relies on the alive_ test in
    // WatchAdToGrant.
    return WatchAdToGrant(Placement, [this] { ActivateBooster(); });
}

}  // namespace game
