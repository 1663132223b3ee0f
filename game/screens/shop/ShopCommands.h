#pragma once

#include "engine/core/Event.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/foundation/commands/Command.h"
#include "game/screens/shop/ShopTutorial.h"
#include "game/ui/windows/IUIFactory.h"

namespace engine::di {
class Container;
class SignalBus;
}

namespace game {

class IShop;

// Opens the shop (the tutorial's when the shop tutorial runs) unless one is open.
class CreateShopWindow : public LockableCommand {
public:
    void Execute() override;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CreateShopWindow::UIFactory).Inject(&CreateShopWindow::TutorialStatus);
    }
    IUIFactory* UIFactory = nullptr;
    ShopTutorialStatus* TutorialStatus = nullptr;
};

class ShowItemBoughtCommand : public LockableCommand {
public:
    void Execute() override;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShowItemBoughtCommand::UIFactory).Inject(&ShowItemBoughtCommand::ItemBoughtSucceeded);
    }
    IUIFactory* UIFactory = nullptr;
    ShopItemBoughtSucceeded* ItemBoughtSucceeded = nullptr;
};

// Opens the offer pop-up; an offer pushed while one is open is dropped.
class ShowItemOfferCommand : public LockableCommand {
public:
    void Execute() override;
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShowItemOfferCommand::UIFactory).Inject(&ShowItemOfferCommand::Signal);
    }
    IUIFactory* UIFactory = nullptr;
    ShowItemOffer* Signal = nullptr;
};

// The answer kept ready for an item the wallet cannot pay: offer the pack that covers it and, once that
// is bought, buy the item. Nothing runs it yet; Execute does nothing.
class ShowAdditionalItemOffer : public LockableCommand {
public:
    void Execute() override {}
    // Follows the pop-up's denial and the shop's purchases of additionalItem.
    void Listen(class ShopItemOfferPopUp* popUp, engine::di::SignalBus& bus);

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ShowAdditionalItemOffer::Signal).Inject(&ShowAdditionalItemOffer::Shop);
        r.Inject(&ShowAdditionalItemOffer::UIFactory);
    }
    NotEnoughCurrencyForItem* Signal = nullptr;
    IShop* Shop = nullptr;
    IUIFactory* UIFactory = nullptr;

private:
    void OnDenied();
    void OnItemBought(ShopItem* item);
    engine::Connections listeners_;
};

// The shop's chains and its window services.
void BindShopWindows(engine::di::Container& container);

}  // namespace game
