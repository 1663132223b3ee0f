/*
 * Fills the shop and offer windows with item views, turns taps on those views into signals, and
 * wires the buttons that close, deny or reopen them. Both windows take the same path: pair items
 * with view templates, let the group factory build the views under a parent, stack the rows, then
 * subscribe to each view's OnBuy. The handlers do no accounting of their own; they announce the
 * purchase on the signal bus, and an offer then closes. Connections are kept in members that the
 * components release in OnDestroy, since the handlers capture the component.
 */
#include "game/screens/shop/ShopWindows.h"

#include "engine/core/Log.h"

#include <algorithm>
#include "engine/di/SignalBus.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/ShopAssets.h"
#include "game/economy/shop/ShopItemsOffer.h"
#include "game/economy/shop/ShopOfferSystem.h"

namespace game {

static const engine::ComponentRegistration<ShopWindow> STOREYLINE_UNIQUE_NAME(shopRegistration)("ShopWindow");
static const engine::ComponentRegistration<TutorialShopWindow> STOREYLINE_UNIQUE_NAME(tutorialRegistration)("TutorialShopWindow");
static const engine::ComponentRegistration<ShopItemBoughtPopUp> STOREYLINE_UNIQUE_NAME(boughtRegistration)("ShopItemBoughtPopUp");
static const engine::ComponentRegistration<NotEnoughGemsWindow> STOREYLINE_UNIQUE_NAME(gemsRegistration)("NotEnoughGemsWindow");
static const engine::ComponentRegistration<CloseShopWindowButton> STOREYLINE_UNIQUE_NAME(closeRegistration)("CloseShopWindowButton");
static const engine::ComponentRegistration<ShopButton> STOREYLINE_UNIQUE_NAME(buttonRegistration)("ShopButton");
static const engine::ComponentRegistration<ShopItemOfferPopUp> STOREYLINE_UNIQUE_NAME(offerRegistration)("ShopItemOfferPopUp");
static const engine::ComponentRegistration<DenyShopItemOfferButton> STOREYLINE_UNIQUE_NAME(denyRegistration)("DenyShopItemOfferButton");
static const engine::ComponentRegistration<OrdinaryOfferButton> STOREYLINE_UNIQUE_NAME(ordinaryRegistration)("OrdinaryOfferButton");
static const engine::ComponentRegistration<NoAdsOfferButton> STOREYLINE_UNIQUE_NAME(noAdsRegistration)("NoAdsOfferButton");

// A path without the prefix comes back unchanged, and only a match at the very start is cut, so
// "UI/Sprites/gem" stays whole.
std::string ShopSpriteName(const std::string& path) {
    constexpr std::string_view prefix = "Sprites/";
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

void ShopWindow::Start() {
    // Without the injected factory or assets the window stays empty and subscribes to nothing.
    if (!groupViewsFactory_ || !assets_) return;
    engine::Transform& parent = viewsParent ? viewsParent->transform() : transform();
    for (const auto& group : groups) {
        ShopItemViewTemplates items;
        bool anyLeft = false;
        for (const auto& path : group.ShopItems)
            if (auto* item = FindShopItem(*assets_, path)) {
                items.emplace_back(item, group.ShopItemViewPrefab);
                // Exhausted items still go into the list, so they are shown beside the others as
                // long as one item of the group can be bought.
                anyLeft = anyLeft || !item->BoughtLimitExhausted();
            }
        // Also drops a group whose paths resolved to no item, because anyLeft then stays false.
        if (!anyLeft) continue;
        if (auto* view = groupViewsFactory_->Create(group.ShopGroupViewPrefab, items, parent))
            GroupViews.emplace_back(view);
    }
    std::vector<engine::GameObject*> rows;
    std::vector<float> weights;
    for (auto& group : GroupViews) {
        rows.push_back(&group->gameObject());
        // A row weighs as much as the number of its item views, with 1 as the floor so an empty
        // group never gets weight zero: groups of 3, 1 and 0 views weigh 3, 1 and 1.
        weights.push_back(static_cast<float>(std::max<size_t>(group->ItemViews.size(), 1)));
    }
    StackRows(rows, weights, 2 * kRowGap);
    // Done after the layout, over the views that were really created; a group the factory returned
    // null for is not in GroupViews.
    for (auto& group : GroupViews)
        for (auto& view : group->ItemViews)
            buys_.Add(view->OnBuy.Subscribe([this](LShopItem* item) {
                if (signalBus_ && signalBus_->IsDeclared<ShopItemBoughtSucceeded>())
                    signalBus_->Fire(ShopItemBoughtSucceeded{item});
            }));
}

void ShopWindow::OnWindowOpened() {
    InputBlockingWindow::OnWindowOpened();
    if (signalBus_ && signalBus_->IsDeclared<ShopWindowOpened>()) signalBus_->Fire(ShopWindowOpened{});
}

void ShopItemBoughtPopUp::Initialize(LShopItem& item) {
    // Kept as a plain pointer, not owned: the item must outlive the pop-up's use of it.
    ShopItem = &item;
    if (auto* image = icon.Get()) image->sprite = ShopSpriteName(item.Icon);
    // The asset's own name: the last part of its resource path.
    if (auto* label = name.Get()) {
        // Without assets the path is empty and the label is cleared.
        std::string asset = assets_ ? assets_->PathOf(static_cast<const game::ShopItem*>(&item)) : std::string();
        // With no slash, find_last_of returns npos and adding 1 wraps to 0, so the whole path is
        // shown; "Shop/Items/gem" gives "gem".
        label->SetText(asset.substr(asset.find_last_of('/') + 1));
    }
}

void CloseShopWindowButton::Start() {
    if (!Button) Button = gameObject().GetComponent<engine::Button>();
    auto* window = gameObject().GetComponentInParent<ShopWindow>(true);
    if (!window || !Button) return;
    // The handler holds a Ref and asks it again at each click, so a window that is gone by then is
    // passed over.
    engine::Ref<ShopWindow> target(window);
    click_ = Button->onClick.Subscribe([target] {
        if (auto* w = target.Get()) w->Close();
    });
}

void ShopItemOfferPopUp::Initialize(ShopItemsOffer& offer, bool forced) {
    // Both fields must be set before AnnounceOpened, which puts them into the signal.
    offer_ = &offer;
    forced_ = forced;
    // Set when the window opened before it had an offer; the opening is then announced here, late
    // but with the offer in it.
    if (announceOnInitialize_) AnnounceOpened();
    ShopItemViewTemplates items;
    for (const auto& choice : offer.Items) items.emplace_back(choice.Item, choice.View);
    if (!groupViewsFactory_) return;
    engine::Transform& parent = viewsParent ? viewsParent->transform() : transform();
    shopGroupView = groupViewsFactory_->Create(offer.GroupView, items, parent);
    if (!shopGroupView) return;
    StackRows({&shopGroupView->gameObject()}, {1.0f}, 0);
    for (auto& view : shopGroupView->ItemViews)
        buys_.Add(view->OnBuy.Subscribe([this](LShopItem* item) {
            // Ignores taps during the closing, which would otherwise announce a second purchase
            // and close again.
            if (IsClosing()) return;
            if (signalBus_ && signalBus_->IsDeclared<OfferItemBoughtSucceeded>())
                signalBus_->Fire(OfferItemBoughtSucceeded{item, forced_});
            // Closes without invoking Denied, so listeners can tell a purchase from a refusal.
            Close();
        }));
}

// The opening is announced by whichever comes second, this call or Initialize.
void ShopItemOfferPopUp::OnWindowOpened() {
    InputBlockingWindow::OnWindowOpened();
    // A window without a fader opens as it is made, before the command hands it its offer.
    if (offer_) AnnounceOpened();
    else announceOnInitialize_ = true;
}

void ShopItemOfferPopUp::AnnounceOpened() {
    // Cleared so that a later Initialize does not repeat the announcement.
    announceOnInitialize_ = false;
    if (signalBus_ && signalBus_->IsDeclared<OfferWindowOpened>()) signalBus_->Fire(OfferWindowOpened{offer_, forced_});
}

void ShopItemOfferPopUp::Deny() {
    if (IsClosing()) return;
    // Listeners hear the refusal before the closing starts, and the check above keeps a double tap
    // from raising it twice.
    Denied.Invoke();
    Close();
}

void DenyShopItemOfferButton::Start() {
    if (!button) button = gameObject().GetComponent<engine::Button>();
    auto* popUp = gameObject().GetComponentInParent<ShopItemOfferPopUp>(true);
    if (!popUp || !button) return;
    engine::Ref<ShopItemOfferPopUp> target(popUp);
    click_ = button->onClick.Subscribe([target] {
        if (auto* p = target.Get()) p->Deny();
    });
}

template <class T>
void ShopItemOfferButton<T>::Start() {
    if (!System) return;
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([this] { System->ShowOffer(false); });
    // The connection lasts until OnDestroy, not until the object is switched off; that lets
    // Refresh bring a hidden button back when an offer starts.
    stateChanged_ = System->OfferStateChanged().Subscribe([this] { Refresh(); });
    // Picks up the state that was already in place before the subscription.
    Refresh();
}

template <class T>
void ShopItemOfferButton<T>::Refresh() {
    // Both are asked because the code below dereferences the active offer.
    const bool on = System && System->HaveActiveOffer() && System->ActiveOffer();
    gameObject().SetActive(on);
    if (!on) return;
    ShopItemsOffer& offer = *System->ActiveOffer();
    if (auto* image = buttonImage.Get()) image->sprite = ShopSpriteName(offer.Button);
    if (auto* label = name.Get()) label->SetText(offer.Name);
    if (auto* image = icon.Get()) image->sprite = ShopSpriteName(offer.Icon);
}

// The template's bodies are in this source file and not in the header, so each storage type the
// button is used with needs its own instantiation here, or other sources fail to link.
template class ShopItemOfferButton<OrdinaryShopOffersStorage>;
template class ShopItemOfferButton<NoAdsShopOffersStorage>;

}  // namespace game
