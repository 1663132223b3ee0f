/*
 * Turns shop signals into windows and pop-ups. BindShopWindows ties each signal to a chain of
 * commands; a command receives the UI factory and the signal's data through its injected pointers,
 * and its Execute opens the matching window. The commands treat these pointers as optional and do
 * nothing when one they cannot work without is null. The same function binds the tour's status and
 * the view factories, which are registered even where the shop's signals are not declared.
 */
#include "game/screens/shop/ShopCommands.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/Shop.h"
#include "game/economy/shop/ShopSignals.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/flow/WaitCommands.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/screens/shop/ShopWindows.h"
#include "game/ui/windows/WindowCommands.h"

namespace game {

void CreateShopWindow::Execute() {
    if (!UIFactory || UIFactory->IsOpen<ShopWindow>()) return;
    // A missing status counts as no tour running, so the ordinary window opens.
    if (TutorialStatus && TutorialStatus->Active())
        UIFactory->CreateWindow<TutorialShopWindow>(UIRootType::Global, false);
    else
        UIFactory->CreateWindow<ShopWindow>(UIRootType::Global, false);
}

void ShowItemBoughtCommand::Execute() {
    // No check for an open pop-up here, unlike the offer below: every purchase that names its item
    // asks for a pop-up of its own.
    if (!UIFactory || !ItemBoughtSucceeded || !ItemBoughtSucceeded->ShopItem) return;
    if (auto* popUp = UIFactory->CreateWindow<ShopItemBoughtPopUp>(UIRootType::Global, false))
        popUp->Initialize(*ItemBoughtSucceeded->ShopItem);
}

void ShowItemOfferCommand::Execute() {
    if (!UIFactory || !Signal || !Signal->Offer || UIFactory->IsOpen<ShopItemOfferPopUp>()) return;
    if (auto* popUp = UIFactory->CreateWindow<ShopItemOfferPopUp>(UIRootType::Local, false))
        popUp->Initialize(*Signal->Offer, Signal->Forced);
}

void ShowAdditionalItemOffer::Listen(ShopItemOfferPopUp* popUp, engine::di::SignalBus& bus) {
    listeners_.Clear();
    if (popUp) listeners_.Add(popUp->Denied.Subscribe([this] { OnDenied(); }));
    listeners_.Add(bus.Subscribe<ItemBoughtSucceeded>([this](ItemBoughtSucceeded& s) { OnItemBought(s.Item); }));
}

void ShowAdditionalItemOffer::OnDenied() { listeners_.Clear(); }

void ShowAdditionalItemOffer::OnItemBought(ShopItem* item) {
    if (!Signal || item != Signal->AdditionalItem) return;
    listeners_.Clear();
    if (UIFactory)
        for (auto* w : UIFactory->OpenedWindows())
            if (auto* popUp = dynamic_cast<ShopItemBoughtPopUp*>(w);
                popUp && static_cast<ShopItem*>(popUp->ShopItem) == Signal->AdditionalItem)
                popUp->Close();
    if (Shop && Signal->MainItem) Shop->Buy(*Signal->MainItem);
}

// Both conditions are tested while this runs, so the level provider must be bound and the shop's
// signals declared before the call; added later, they would leave out the tour's trigger or the
// chains.
void BindShopWindows(engine::di::Container& c) {
    c.Bind<ShopTutorialStatus>().AsSingle();
    // The shop tour starts at the first main level; a composition without levels has no tour to start.
    if (c.HasBinding<ILevelProvider>())
        c.BindInterfacesAndSelfTo<LevelShopTutorialTrigger>()
            .FromMethod([](engine::di::Container& cc) {
                return std::make_shared<LevelShopTutorialTrigger>(
                    cc.Resolve<ShopTutorialStatus>(), cc.Resolve<ILevelProvider>(), cc.Resolve<engine::di::SignalBus>());
            })
            .AsSingle()
            .NonLazy();
    // These stay above the early return below, so they can be resolved without the shop's signals.
    c.Bind<ShopItemViewsFactory>().AsSingle();
    c.Bind<ShopGroupViewsFactory>().AsSingle();
    // The chains follow the shop model's signals: a composition without the shop has no shop to open.
    if (!c.Resolve<engine::di::SignalBus>().IsDeclared<SwitchToShop>()) return;
    BindSignalToCommand<NotEnoughGems>(c).To<CreateGlobalWindow<NotEnoughGemsWindow>>();
    BindSignalToCommand<SwitchToShop>(c).To<CreateShopWindow>();
    BindSignalToCommand<ShopItemBoughtSucceeded>(c).To<ShowItemBoughtCommand>();
    // The offer waits a frame before it opens, and the check for an offer already open is made
    // only after that wait.
    BindSignalToCommand<ShowItemOffer>(c).To<WaitFrameCommand>().To<ShowItemOfferCommand>();
}

}  // namespace game
