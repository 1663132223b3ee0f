/*
 * Decides whether an offer can be shown and tells listeners when that may have changed.
 * ResolveReferences turns the stored paths into pointers and has to run before Initialize, which
 * subscribes to the resolved items and skips null ones. Each purchase then raises Changed, the cue
 * to ask Available again.
 */
#include "game/economy/shop/ShopItemsOffer.h"

#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/ShopAssets.h"

namespace game {

// One item at its limit exhausts the whole offer; with no limited item this stays false.
bool ShopItemsOffer::Exhausted() const {
    for (auto& choice : Items)
        if (choice.Item && choice.Item->BoughtLimitExhausted()) return true;
    return false;
}

bool ShopItemsOffer::Available() const {
    if (Exhausted()) return false;
    bool anyItem = false;
    for (auto& choice : Items) anyItem = anyItem || (choice.Item && choice.Item->Available());
    if (!anyItem) return false;
    if (linkedOffer && !linkedOffer->Exhausted()) return false;
    return !linkedItem || !linkedItem->BoughtLimitExhausted();
}

void ShopItemsOffer::Initialize() {
    // Clearing first keeps a repeated Initialize from raising Changed twice per purchase.
    listeners_.Clear();
    for (auto& choice : Items)
        if (choice.Item) listeners_ += choice.Item->ItemBoughtSucceeded.Subscribe([this] { Changed.Invoke(); });
}

void ShopItemsOffer::ResolveReferences(ShopAssets& assets, engine::LoadContext& ctx) {
    for (size_t i = 0; i < Items.size(); ++i)
        Items[i].Item =
            assets.Reference<ShopItem, LShopItem>(Items[i].ItemPath, ctx, "Items[" + std::to_string(i) + "].Item");
    linkedOffer = assets.Reference<ShopItemsOffer>(linkedOfferPath, ctx, "linkedOffer");
    // A self-link would need the offer exhausted and not exhausted at once, so it could never be
    // available.
    if (linkedOffer == this) {
        ctx.Error("an offer cannot wait for itself; the link is dropped");
        linkedOffer = nullptr;
    }
    linkedItem = assets.Reference<ShopItem, LShopItem>(linkedItemPath, ctx, "linkedItem");
}

}  // namespace game
