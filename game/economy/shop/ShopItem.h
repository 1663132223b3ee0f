#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/di/Lifecycle.h"
#include "game/economy/shop/Pricing.h"
#include "game/economy/shop/ShopClock.h"
#include "game/foundation/values/StoredValue.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Currency;
class ShopAssets;

// Something the shop sells: a data asset under "Shop/Items" with one or more pricings. Its stacks and
// reload times are kept in the preference store under its Id, and written after every change to
// them, so a purchase or a refill survives the application being killed.
class ShopItem : public engine::di::ITickable, public engine::di::IInitializable, public engine::di::IDisposable {
public:
    ~ShopItem() override = default;

    virtual const std::string& Id() const { return id; }
    virtual void SetId(std::string value) { id = std::move(value); }

    bool LimitedBoughtCount = false;
    int MaxBoughtCount = 0;
    engine::Event<> PricingsChanged;
    std::vector<Pricing> Pricings;
    std::string Description;
    std::string Icon;
    engine::Event<> ItemBoughtSucceeded;
    engine::Event<> ItemBoughtFailed;

    int BoughtCount() const;
    void SetBoughtCount(int value);
    bool BoughtLimitExhausted() const { return LimitedBoughtCount && BoughtCount() >= MaxBoughtCount; }
    bool Available() const;
    const Pricing* CurrentPricing() const;
    Pricing* CurrentPricing();
    const game::Currency* CurrentCurrency() const;
    const Pricing* ReloadingPricing() const;
    std::vector<const game::Currency*> Currencies() const;
    bool AvailableFor(const game::Currency* currency) const;

    void Tick() override;
    void Initialize() override;
    void Dispose() override;

    // Run by the buyers.
    void OnItemBoughtSucceeded();
    void OnItemBoughtFailed();

    // Development: the current stacks become the stored ones and the bought count starts over.
    void ResetSavesToCurrentState();

    // The pricings as stored under the Id, and what the store holds for them (written first when it
    // holds nothing). A stored text that is not a list of pricings is reported and read as none.
    std::string Serialize() const;
    std::vector<engine::Json> Deserialize();
    void Save() const;

    void SetClock(const IShopClock* clock) { clock_ = clock; }
    ShopTime Now() const { return (clock_ ? *clock_ : SystemShopClock::Instance()).Now(); }

    virtual void ResolveReferences(ShopAssets& assets, engine::LoadContext& ctx);

    template <class R>
    static void Reflect(R& r) {
        r.Field("id", &ShopItem::id);
        r.Field("LimitedBoughtCount", &ShopItem::LimitedBoughtCount);
        r.Field("MaxBoughtCount", &ShopItem::MaxBoughtCount);
        r.Field("Pricings", &ShopItem::Pricings);
        r.Field("Description", &ShopItem::Description);
        r.Field("Icon", &ShopItem::Icon);
        r.Inject(&ShopItem::clock_);
    }

protected:
    // The item's effect, and what a failed purchase does.
    virtual void BoughtSucceeded() = 0;
    virtual void BoughtFailed() = 0;

    std::string id;

private:
    StoredValue<int>& BoughtCountValue() const;

    const IShopClock* clock_ = nullptr;
    mutable std::unique_ptr<StoredValue<int>> boughtCount_;
    engine::Connections pricingListeners_;
};

}  // namespace game
