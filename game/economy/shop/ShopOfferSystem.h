/*
 * Runs the offer rotation as a coroutine over the offers of a storage. Initialize only waits for
 * GameSceneLoaded; Begin then starts Rotate and listens to the offers. Rotate turns offers on and
 * off by time, while a change in an offer can turn the active one off early. Both go through
 * SetActive, so listeners of OfferStateChanged hear of either.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/SignalBus.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/ShopOffersStorage.h"
#include "game/foundation/app/AppSignals.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/foundation/values/StoredValue.h"

#include <vector>

namespace game {

template <class T>
class IShopOfferSystem {
public:
    virtual ~IShopOfferSystem() = default;
    virtual ShopItemsOffer* ActiveOffer() const = 0;
    virtual bool HaveActiveOffer() const = 0;
    virtual engine::Event<>& OfferStateChanged() = 0;
    virtual void ShowOffer(bool forced) = 0;
    virtual engine::Event<>& OnInitialized() = 0;
};

// Keeps one offer of the storage T on at a time, once the game scene is up: each available offer in
// turn is on for DelayBetweenOffers seconds, then the rotation rests DelayNotActive seconds. Where the
// rotation stands survives restarts.
template <class T>
class ShopOfferSystem : public IShopOfferSystem<T>, public engine::di::IInitializable {
public:
    explicit ShopOfferSystem(engine::di::Container& c)
        : ShopOfferSystem(c.Resolve<T>(), c.Resolve<ShopOfferSettings<T>>(), c.Resolve<engine::di::SignalBus>(),
                          c.Resolve<ICoroutineProvider>()) {}
    // The index key is built from the storage's path, for example "Shop/Offers/OrdinaryIndex", so
    // rotations with different paths keep separate positions. The references are held, not copied,
    // and must outlive the system.
    ShopOfferSystem(T& storage, const ShopOfferSettings<T>& settings, engine::di::SignalBus& bus,
                    ICoroutineProvider& routines)
        : OfferIndex(storage.Path() + "Index", 0),
          storage_(storage),
          settings_(settings),
          bus_(bus),
          routines_(routines) {}
    // Rotate uses members of this object, so it must not resume after destruction.
    ~ShopOfferSystem() override { routine_.Stop(); }

    ShopItemsOffer* ActiveOffer() const override { return activeOffer_; }
    bool HaveActiveOffer() const override { return haveActiveOffer_; }
    engine::Event<>& OfferStateChanged() override { return offerStateChanged_; }
    engine::Event<>& OnInitialized() override { return onInitialized_; }

    void ShowOffer(bool forced) override {
        if (haveActiveOffer_) bus_.Fire(ShowItemOffer{activeOffer_, forced});
    }

    void Initialize() override {
        sceneLoaded_ = bus_.Subscribe<GameSceneLoaded>([this] { Begin(); });
    }

    // What GameSceneLoaded starts; once per run.
    void Begin() {
        // A second scene load would otherwise start a second rotation and subscribe to the offers
        // twice.
        if (begun_) return;
        begun_ = true;
        routine_ = routines_.StartCoroutine(Rotate());
        for (auto& offer : storage_.Offers) offerListeners_ += offer->Changed.Subscribe([this] { OnOfferChanged(); });
        onInitialized_.Invoke();
    }

    StoredValue<int> OfferIndex;

private:
    void UpdateAvailableOffers() {
        availableOffers_.clear();
        for (auto& offer : storage_.Offers)
            if (offer->Available()) availableOffers_.push_back(offer.get());
    }

    // Turning the offer off does not shorten the running wait. With 5 seconds on and 5 off, an
    // offer used up after 2 seconds leaves a gap of 3 + 5 = 8 seconds before the next.
    void OnOfferChanged() {
        UpdateAvailableOffers();
        if (haveActiveOffer_ && activeOffer_ && !activeOffer_->Available()) SetActive(false);
    }

    void SetActive(bool active) {
        haveActiveOffer_ = active;
        offerStateChanged_.Invoke();
    }

    engine::Routine Rotate() {
        // Durations as they were when the rotation started.
        const float on = settings_.DelayBetweenOffers;
        const float off = settings_.DelayNotActive;
        for (;;) {
            UpdateAvailableOffers();
            if (!availableOffers_.empty()) {
                int count = static_cast<int>(availableOffers_.size());
                // The stored index can be past the end, after the last offer's turn or because
                // fewer offers are available now. With three offers it runs 0, 1, 2, is stored as
                // 3, and returns to 0 here.
                if (OfferIndex.Value() >= count || OfferIndex.Value() < 0) OfferIndex.SetValue(0);
                activeOffer_ = availableOffers_[static_cast<size_t>(OfferIndex.Value())];
                // Stored before the wait, so a restart during this offer goes on with the next
                // one.
                OfferIndex.SetValue(OfferIndex.Value() + 1);
                SetActive(true);
            }
            // The wait is outside the branch, so an empty list also waits before it is checked
            // again.
            co_await engine::WaitForSeconds{on};
            // Without a rest the offer stays on until the next pass replaces it.
            if (off > 0) {
                SetActive(false);
                co_await engine::WaitForSeconds{off};
            }
        }
    }

    T& storage_;
    const ShopOfferSettings<T>& settings_;
    engine::di::SignalBus& bus_;
    ICoroutineProvider& routines_;
    // Keeps the last offer after it is turned off, so check HaveActiveOffer before relying on
    // ActiveOffer.
    ShopItemsOffer* activeOffer_ = nullptr;
    bool haveActiveOffer_ = false;
    bool begun_ = false;
    std::vector<ShopItemsOffer*> availableOffers_;
    engine::Event<> offerStateChanged_;
    engine::Event<> onInitialized_;
    engine::Connection sceneLoaded_;
    engine::Connections offerListeners_;
    engine::RoutineHandle routine_;
};

}  // namespace game
