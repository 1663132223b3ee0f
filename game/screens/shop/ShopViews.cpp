/*
 * Builds and updates the shop's item views. A group factory makes a group from its template, the
 * group has the item factory make a view for each item it can still sell, and StackRows spreads
 * those views over the group's height. Each view then listens to its item: price, stock and button
 * are redrawn by Refresh when the item reports a change, while the timer text is checked in every
 * Update. CashBoostItemView changes the outcome by overriding availability and timer text, which
 * the base class calls virtually.
 */
#include "game/screens/shop/ShopViews.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "game/economy/boosters/CashBooster.h"
#include "game/economy/shop/Currency.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/Shop.h"
#include "game/economy/shop/ShopAssets.h"
#include "game/foundation/app/TemplateInstance.h"
#include "game/foundation/tools/TextFormat.h"
#include "game/screens/shop/ShopWindows.h"

#include <chrono>
#include <cmath>

namespace game {

static const engine::ComponentRegistration<ShopItemView> STOREYLINE_UNIQUE_NAME(itemViewRegistration)("ShopItemView");
static const engine::ComponentRegistration<CashBoostItemView> STOREYLINE_UNIQUE_NAME(cashBoostRegistration)("CashBoostItemView");
static const engine::ComponentRegistration<ShopGroupView> STOREYLINE_UNIQUE_NAME(groupViewRegistration)("ShopGroupView");

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void StackRows(const std::vector<engine::GameObject*>& rows, const std::vector<float>& weights, float gap) {
    float total = 0;
    for (float w : weights) total += w;
    // Covers empty lists too, and keeps the division below from dividing by zero.
    if (total <= 0) return;
    float top = 1;
    for (size_t i = 0; i < rows.size() && i < weights.size(); ++i) {
        // Anchors run from 1 at the top to 0 at the bottom. Weights 1, 1 and 2 total 4, so the
        // rows span 1 to 0.75, 0.75 to 0.5 and 0.5 to 0.
        const float bottom = top - weights[i] / total;
        if (auto* rect = rows[i] ? rows[i]->GetComponent<engine::RectTransform>() : nullptr) {
            rect->anchorMin = {0, bottom};
            rect->anchorMax = {1, top};
            // With the anchors stretched, the size is relative to the row's share: a share 100
            // high with a gap of 10 gives a row 90 high.
            rect->sizeDelta = {0, -gap};
            rect->SetAnchoredPosition({0, 0});
        }
        // Moves on even when the row is null or has no rect, so such a row leaves its share empty
        // instead of shifting the others.
        top = bottom;
    }
}

namespace {

std::string ClockText(double seconds) {
    // Rounded down to whole seconds first: 65.9 becomes 65 and reads 01:05.
    return FormatTime(TimeSpan::FromSeconds(std::floor(seconds)), "mm\\:ss");
}

}  // namespace

void ShopItemView::Initialize(LShopItem& item) {
    // Drops the listeners of an earlier item, so a view can be initialized again without reacting
    // to both.
    itemListeners_.Clear();
    shopItem_ = &item;
    if (auto* label = name.Get()) label->SetText(item.Name);
    // An item without a picture shows none rather than the template's.
    if (auto* image = icon.Get()) {
        image->sprite = ShopSpriteName(item.Icon);
        image->gameObject().SetActive(!item.Icon.empty());
    }
    if (auto* b = button.Get())
        itemListeners_.Add(b->onClick.Subscribe([this] {
            // The click only asks for the purchase; the view changes when the item reports success
            // or failure through the events below.
            if (shop_ && shopItem_) shop_->Buy(*shopItem_);
        }));
    itemListeners_.Add(item.PricingsChanged.Subscribe([this] { Refresh(); }));
    itemListeners_.Add(item.ItemBoughtSucceeded.Subscribe([this] {
        // Redrawn first, so that those who hear OnBuy find the view already showing the new stock
        // and availability.
        Refresh();
        OnBuy.Invoke(shopItem_);
    }));
    itemListeners_.Add(item.ItemBoughtFailed.Subscribe([this] { Refresh(); }));
    Refresh();
}

bool ShopItemView::GetAvailability() const {
    return shopItem_ && !shopItem_->BoughtLimitExhausted() && shopItem_->Available();
}

// Empty text means there is nothing to count down: no pricing is reloading, its next time was
// never set, or that time has passed.
std::string ShopItemView::GetTimerText() const {
    const Pricing* reloading = shopItem_ ? shopItem_->ReloadingPricing() : nullptr;
    if (!reloading || reloading->NextStackTime == kNeverSetShopTime) return {};
    const double seconds =
        std::chrono::duration<double>(reloading->NextStackTime - shopItem_->Now()).count();
    return seconds > 0 ? ClockText(seconds) : std::string();
}

void ShopItemView::Refresh() {
    if (!shopItem_) return;
    const bool available = GetAvailability();
    if (auto* b = button.Get()) {
        // Availability is applied before the pricing is looked at, so an item without a current
        // pricing still gets its button and objects switched.
        b->interactable = available;
        if (hideButton) b->gameObject().SetActive(available);
    }
    for (auto& object : hideIfNotAvailable) Show(object.Get(), available);
    const Pricing* pricing = shopItem_->CurrentPricing();
    // Without a current pricing the last price and stock stay as they were.
    if (!pricing) return;
    if (auto* label = price.Get(); label && pricing->Currency) label->SetText(pricing->Currency->GetPriceTextFor(*shopItem_));
    // The counter is shown only for pricings with a limited quantity, though its text is filled in
    // either way.
    Show(counter.Get(), pricing->LimitedQuantity);
    if (auto* label = counterText.Get()) label->SetText(std::to_string(pricing->CurrentStack()));
}

void ShopItemView::Update() {
    if (auto* label = timer.Get()) {
        std::string text = GetTimerText();
        // Update runs each frame but the clock changes once a second, so the label is set only
        // when its text differs.
        if (label->text() != text) label->SetText(std::move(text));
    }
}

void ShopItemView::OnDestroy() { itemListeners_.Clear(); }

void CashBoostItemView::Initialize(LShopItem& item) {
    // The booster's listeners have a list of their own because the base Initialize clears
    // itemListeners_ and would drop them.
    boosterListeners_.Clear();
    if (booster_) {
        boosterListeners_.Add(booster_->OnActivate.Subscribe([this] { Refresh(); }));
        boosterListeners_.Add(booster_->OnDeactivate.Subscribe([this] { Refresh(); }));
    }
    ShopItemView::Initialize(item);
}

bool CashBoostItemView::GetAvailability() const {
    // Both booster events lead to Refresh, which asks this again, so the item goes off sale when a
    // boost starts and can return when it ends.
    if (booster_ && booster_->Active()) return false;
    return ShopItemView::GetAvailability();
}

std::string CashBoostItemView::GetTimerText() const {
    // A running boost takes precedence over the item's refill time, which shows again once the
    // boost is over.
    if (booster_ && booster_->Active()) return ClockText(booster_->TimeLeft());
    return ShopItemView::GetTimerText();
}

void CashBoostItemView::OnDestroy() {
    boosterListeners_.Clear();
    // The base call is needed to release the item's own listeners.
    ShopItemView::OnDestroy();
}

ShopItemView* ShopItemViewsFactory::Create(LShopItem& item, const std::string& viewTemplate,
                                           engine::Transform& parent) {
    auto* view = InstantiateTemplateFor<ShopItemView>(container_, engine::TemplateRef{viewTemplate}, &parent,
                                                      "ShopItemViewsFactory");
    // Initialize comes after the template is instantiated because it reads injected members, such
    // as the cash boost view's booster.
    if (view) view->Initialize(item);
    return view;
}

void ShopGroupView::Initialize(const ShopItemViewTemplates& items) {
    if (!itemViewsFactory_) return;
    engine::Transform& parent = itemsParent ? itemsParent->transform() : transform();
    for (const auto& [item, view] : items) {
        // Null entries are accepted, as FindShopItem gives null for a path without a usable item.
        if (!item || item->BoughtLimitExhausted()) continue;
        // A view that could not be made is left out, so the stack below has no empty row for it.
        if (auto* made = itemViewsFactory_->Create(*item, view, parent)) ItemViews.emplace_back(made);
    }
    std::vector<engine::GameObject*> rows;
    for (auto& view : ItemViews) rows.push_back(&view->gameObject());
    // Equal weights give equal shares: each of four views gets a quarter of the height, less the
    // gap.
    StackRows(rows, std::vector<float>(rows.size(), 1.0f), kRowGap);
}

ShopGroupView* ShopGroupViewsFactory::Create(const std::string& groupTemplate, const ShopItemViewTemplates& items,
                                             engine::Transform& parent) {
    auto* view = InstantiateTemplateFor<ShopGroupView>(container_, engine::TemplateRef{groupTemplate}, &parent,
                                                       "ShopGroupViewsFactory");
    if (view) view->Initialize(items);
    return view;
}

// The plain pointer returned does not keep the item alive. Null comes back both for a missing item
// and for one of another type, but only the second is logged here.
LShopItem* FindShopItem(ShopAssets& assets, const std::string& path) {
    auto item = assets.Load<ShopItem>(path);
    auto* typed = dynamic_cast<LShopItem*>(item.get());
    if (item && !typed) engine::Log::Error("{}: is not one of the game's shop items; the shop leaves it out", path);
    return typed;
}

}  // namespace game
