/*
 * Runs a purchase in the shop as a chain of stages, from the home screen to the closed shop. Each
 * step does at most one tap and moves on when the expected window appears or goes, not when the
 * tap is made. tappedAt_ belongs to the current stage: it is set by a tap and put back to -1 on
 * moving on, so that the next stage may tap. A missing button, or a wait that runs out, ends the
 * visit.
 */
#include "app/autoplay/ShopVisit.h"

#include "app/autoplay/WindowTaps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/screens/shop/ShopWindows.h"
#include "game/ui/gamewindows/GameWindows.h"

namespace storeyline {

namespace {

using windowtaps::CentreOf;
using windowtaps::kPatienceFrames;
using windowtaps::Open;

// The buy button of the first view whose item is priced in gems and can be bought now.
engine::GameObject* GemsItemButton(game::ShopWindow& shop) {
    // First in display group order, not the cheapest; null when nothing qualifies.
    for (auto& group : shop.GroupViews)
        for (auto& view : group->ItemViews) {
            auto* item = view->Item();
            auto* b = view->button.Get();
            if (!item || !b || !b->interactable || !b->gameObject().activeInHierarchy()) continue;
            // The cast gives null for another currency and for an item with none, so both are
            // passed over.
            if (dynamic_cast<const game::GemsCurrency*>(item->CurrentCurrency())) return &b->gameObject();
        }
    return nullptr;
}

}  // namespace

// Ends the visit for good and returns false, so that a stage can return the call's result as its
// own.
bool ShopVisit::Fail(const char* what) {
    engine::Log::Error("Autoplay: {}", what);
    stage_ = Stage::Done;
    done_ = true;
    return false;
}

bool ShopVisit::Waiting(engine::World& world, const char* what) {
    // With no tap made there is nothing to time out. After a tap on frame 100 it holds until frame
    // 100 + kPatienceFrames, and then fails.
    if (tappedAt_ < 0 || world.frameCount() - tappedAt_ < kPatienceFrames) return true;
    return Fail(what);
}

bool ShopVisit::Step(engine::World& world, const Tap& tap) {
    if (done_) return false;
    auto* shop = Open<game::ShopWindow>(world);
    auto* bought = Open<game::ShopItemBoughtPopUp>(world);
    auto tapAt = [&](engine::Vector2 at) {
        tap(at);
        tappedAt_ = world.frameCount();
    };
    switch (stage_) {
        case Stage::OpenShop: {
            if (shop) {
                stage_ = Stage::Buy;
                tappedAt_ = -1;
                return true;
            }
            auto* home = Open<game::HomeWindow>(world);
            // Asked before the home screen is looked at, so a home screen that goes away after the
            // tap does not cut the wait short.
            if (tappedAt_ >= 0) return Waiting(world, "the home screen's shop button opened no shop");
            if (!home) return false;
            if (home->IsOpening()) return true;
            auto at = CentreOf(home->gameObject(), "ShopButton");
            if (!at) return Fail("the home screen has no shop button");
            // Asked only once the button is found and just before the tap; later frames stop at
            // the wait above, so the gift is not given twice.
            if (gift_ && !gift_()) {
                stage_ = Stage::Done;
                done_ = true;
                return false;
            }
            engine::Log::Info("Autoplay: open the shop from the home screen");
            tapAt(*at);
            return true;
        }
        case Stage::Buy: {
            if (!shop) return Fail("the shop closed before anything was bought");
            if (shop->IsOpening()) return true;
            // Looked at before the wait below, so a confirmation that arrives late still counts.
            if (bought) {
                stage_ = Stage::Confirm;
                tappedAt_ = -1;
                return true;
            }
            if (tappedAt_ >= 0) return Waiting(world, "a purchase in the shop opened no confirmation");
            auto* button = GemsItemButton(*shop);
            auto at = CentreOf(button);
            if (!at) return Fail("the shop shows no item the gems can buy");
            engine::Log::Info("Autoplay: buy an item for gems in the shop");
            tapAt(*at);
            return true;
        }
        case Stage::Confirm: {
            // The pop-up being gone is what ends this stage, whatever closed it.
            if (!bought) {
                stage_ = Stage::CloseShop;
                tappedAt_ = -1;
                return true;
            }
            if (bought->IsOpening()) return true;
            if (tappedAt_ >= 0) return Waiting(world, "the purchase's confirmation took no tap");
            auto at = CentreOf(bought->gameObject(), "Ok");
            if (!at) return Fail("the purchase's confirmation has no button");
            tapAt(*at);
            return true;
        }
        case Stage::CloseShop: {
            if (!shop) {
                stage_ = Stage::Done;
                done_ = true;
                return false;
            }
            if (tappedAt_ >= 0) return Waiting(world, "the shop's close button closed nothing");
            auto at = CentreOf(shop->gameObject(), "Close");
            if (!at) return Fail("the shop has no close button");
            engine::Log::Info("Autoplay: close the shop");
            tapAt(*at);
            return true;
        }
        case Stage::Done: break;
    }
    return false;
}

}  // namespace storeyline
