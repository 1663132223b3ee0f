#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/shop/ShopOffersStorage.h"
#include "game/screens/shop/ShopViews.h"
#include "game/ui/widgets/HudWidgets.h"
#include "game/ui/windows/Window.h"

#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

class ShopItemsOffer;
template <class T>
class IShopOfferSystem;

// The shop: its groups in list order, each bought-out group left out; a purchase from one of its views
// is announced so its confirmation opens.
class ShopWindow : public InputBlockingWindow {
public:
    std::vector<ShopGroup> groups;
    engine::Ref<engine::GameObject> viewsParent;
    std::vector<engine::Ref<ShopGroupView>> GroupViews;

    void Start() override;
    void OnDestroy() override { buys_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Field("groups", &ShopWindow::groups).Field("viewsParent", &ShopWindow::viewsParent);
        r.Inject(&ShopWindow::groupViewsFactory_).Inject(&ShopWindow::assets_);
        r.Method("Close", &ShopWindow::Close);
    }

protected:
    void OnWindowOpened() override;

private:
    ShopGroupViewsFactory* groupViewsFactory_ = nullptr;
    ShopAssets* assets_ = nullptr;
    engine::Connections buys_;
};

// The shop as the shop tutorial opens it; its template carries the tutorial's marks.
class TutorialShopWindow : public ShopWindow {};

// Confirms a purchase with the item's icon and its asset's name.
class ShopItemBoughtPopUp : public Window {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    LShopItem* ShopItem = nullptr;

    void Initialize(LShopItem& item);

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Field("icon", &ShopItemBoughtPopUp::icon).Field("name", &ShopItemBoughtPopUp::name);
        r.Inject(&ShopItemBoughtPopUp::assets_);
        r.Method("Close", &ShopItemBoughtPopUp::Close);
    }

private:
    ShopAssets* assets_ = nullptr;
};

class NotEnoughGemsWindow : public Window {
public:
    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Method("Close", &NotEnoughGemsWindow::Close);
    }
};

// Closes the shop window it sits in.
class CloseShopWindowButton : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    void Start() override;
    void OnDestroy() override { click_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("Button", &CloseShopWindowButton::Button);
    }

private:
    engine::Connection click_;
};

// Asks for the shop.
class ShopButton : public SignalButton<SwitchToShop> {};

// One offer of the rotation: its items with their own view templates; a purchase closes it.
class ShopItemOfferPopUp : public InputBlockingWindow {
public:
    engine::Event<> Denied;
    engine::Ref<engine::GameObject> viewsParent;
    ShopGroupView* shopGroupView = nullptr;

    void Initialize(ShopItemsOffer& offer, bool forced);
    void Deny();
    ShopItemsOffer* Offer() const { return offer_; }
    bool Forced() const { return forced_; }
    void OnDestroy() override { buys_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        InputBlockingWindow::Reflect(r);
        r.Field("viewsParent", &ShopItemOfferPopUp::viewsParent);
        r.Inject(&ShopItemOfferPopUp::groupViewsFactory_);
        r.Method("Deny", &ShopItemOfferPopUp::Deny);
    }

protected:
    void OnWindowOpened() override;

private:
    void AnnounceOpened();

    ShopGroupViewsFactory* groupViewsFactory_ = nullptr;
    bool announceOnInitialize_ = false;
    ShopItemsOffer* offer_ = nullptr;
    bool forced_ = false;
    engine::Connections buys_;
};

// Turns down the offer pop-up it sits in.
class DenyShopItemOfferButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    void Start() override;
    void OnDestroy() override { click_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("button", &DenyShopItemOfferButton::button);
    }

private:
    engine::Connection click_;
};

// Shown while its rotation has an offer on, with that offer's look; a tap opens the offer.
template <class T>
class ShopItemOfferButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Image> icon;

    void Start() override;
    void OnDestroy() override {
        click_.Disconnect();
        stateChanged_.Disconnect();
    }
    void Refresh();

    template <class R>
    static void Reflect(R& r) {
        r.Field("button", &ShopItemOfferButton::button).Field("buttonImage", &ShopItemOfferButton::buttonImage);
        r.Field("name", &ShopItemOfferButton::name).Field("icon", &ShopItemOfferButton::icon);
        r.Inject(&ShopItemOfferButton::System);
    }

    IShopOfferSystem<T>* System = nullptr;

private:
    engine::Connection click_;
    engine::Connection stateChanged_;
};

class OrdinaryOfferButton : public ShopItemOfferButton<OrdinaryShopOffersStorage> {};
class NoAdsOfferButton : public ShopItemOfferButton<NoAdsShopOffersStorage> {};

// A sprite path of the shop's assets ("Sprites/gem") as the images name sprites ("gem").
std::string ShopSpriteName(const std::string& path);

}  // namespace game
