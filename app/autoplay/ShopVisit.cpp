#include "app/autoplay/ShopVisit.h"

#include "app/autoplay/WindowTaps.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/FakeAdsWindow.h"
#include "game/economy/shop/InGameCurrencyItem.h"
#include "game/economy/shop/LCurrency.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/Pricing.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/economy/wallets/GameCurrencyBalanceView.h"
#include "game/screens/shop/ShopWindows.h"
#include "game/ui/gamewindows/GameWindows.h"

#include <cctype>
#include <limits>

namespace storeyline {

namespace {

using windowtaps::CentreOf;
using windowtaps::kPatienceFrames;
using windowtaps::Open;

// Frames a video may take to come up after its tap before the visit tries again.
constexpr long kVideoFrames = 60;

// The buy button of a view, when it can be pressed now.
engine::GameObject* Pressable(game::ShopItemView& view) {
    auto* b = view.button.Get();
    if (!b || !b->interactable || !b->gameObject().activeInHierarchy()) return nullptr;
    return &b->gameObject();
}

// The gems the shop shows the player to have; a shortened figure ("1.2k") is more than any price here.
long ShownGems(game::ShopWindow& shop) {
    auto* view = shop.gameObject().GetComponentInChildren<game::GemsBalanceView>(true);
    auto* text = view ? view->text.Get() : nullptr;
    if (!text) return 0;
    long value = 0;
    for (char c : text->text()) {
        if (std::isdigit(static_cast<unsigned char>(c))) value = value * 10 + (c - '0');
        else if (std::isalpha(static_cast<unsigned char>(c))) return std::numeric_limits<long>::max();
        if (value > 1000000) break;
    }
    return value;
}

template <class CurrencyType>
bool PricedIn(const game::LShopItem& item) {
    return dynamic_cast<const CurrencyType*>(item.CurrentCurrency()) != nullptr;
}

}  // namespace

bool ShopVisit::Fail(const char* what) {
    engine::Log::Error("Autoplay: {}", what);
    if (video_ && watch_) watch_(false);
    stage_ = Stage::Done;
    done_ = true;
    return false;
}

bool ShopVisit::Waiting(engine::World& world, const char* what) {
    if (tappedAt_ < 0 || world.frameCount() - tappedAt_ < kPatienceFrames) return true;
    return Fail(what);
}

bool ShopVisit::Choose(engine::World& world, game::ShopWindow& shop, const Tap& tap) {
    const long now = world.frameCount();
    if (choosingSince_ < 0) choosingSince_ = now;
    if (now < retryAt_) return true;
    auto tapAt = [&](engine::GameObject* button, const char* what) {
        auto at = CentreOf(button);
        if (!at) return false;
        engine::Log::Info("Autoplay: {}", what);
        tap(*at);
        tappedAt_ = now;
        stage_ = Stage::AwaitPurchase;
        return true;
    };
    const long gems = ShownGems(shop);
    // As a player reads the shop: something the gems pay for first, then the free gems, then videos.
    for (int pass = 0; pass < 3; ++pass)
        for (auto& group : shop.GroupViews)
            for (auto& view : group->ItemViews) {
                auto* item = view ? view->Item() : nullptr;
                auto* button = item ? Pressable(*view) : nullptr;
                if (!button) continue;
                const bool gemsPack = dynamic_cast<const game::GemsItem*>(item) != nullptr;
                const auto* pricing = item->CurrentPricing();
                if (pass == 0 && !gemsPack && PricedIn<game::GemsCurrency>(*item) && pricing &&
                    pricing->Price <= static_cast<float>(gems)) {
                    if (tapAt(button, "buy an item for gems in the shop")) {
                        bought_ = true;
                        return true;
                    }
                }
                if (pass == 1 && gemsPack && PricedIn<game::FreeCurrency>(*item) &&
                    tapAt(button, "take the free gems in the shop"))
                    return true;
                if (pass == 2 && gemsPack && PricedIn<game::AdCurrency>(*item)) {
                    video_ = true;
                    if (watch_) watch_(true);
                    if (tapAt(button, "watch a video for gems in the shop")) return true;
                    video_ = false;
                    if (watch_) watch_(false);
                }
            }
    // The videos may not have come in yet; a player waits a little, then leaves the shop.
    if (now - choosingSince_ < 2 * kPatienceFrames) return true;
    engine::Log::Info("Autoplay: the shop gives no more gems for now; leave it unbought");
    stage_ = Stage::CloseShop;
    tappedAt_ = -1;
    return true;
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
                stage_ = Stage::Choose;
                tappedAt_ = -1;
                return true;
            }
            auto* home = Open<game::HomeWindow>(world);
            if (tappedAt_ >= 0) return Waiting(world, "the home screen's shop button opened no shop");
            if (!home) return false;
            if (home->IsOpening()) return true;
            auto at = CentreOf(home->gameObject(), "ShopButton");
            if (!at) return Fail("the home screen has no shop button");
            engine::Log::Info("Autoplay: open the shop from the home screen");
            tapAt(*at);
            return true;
        }
        case Stage::Choose:
            if (!shop) return Fail("the shop closed before anything was bought");
            if (shop->IsOpening()) return true;
            return Choose(world, *shop, tap);
        case Stage::AwaitPurchase: {
            if (!shop) return Fail("the shop closed before anything was bought");
            if (bought) {
                if (video_ && watch_) watch_(false);
                video_ = false;
                stage_ = Stage::Confirm;
                tappedAt_ = -1;
                return true;
            }
            if (world.FindObjectOfType<game::FakeAdsWindow>()) return true;  // the video plays
            if (video_ && world.frameCount() - tappedAt_ >= kVideoFrames) {
                // No video came (none loaded yet): try again a moment later.
                watch_(false);
                video_ = false;
                stage_ = Stage::Choose;
                retryAt_ = world.frameCount() + kVideoFrames;
                return true;
            }
            return Waiting(world, "a purchase in the shop opened no confirmation");
        }
        case Stage::Confirm: {
            if (!bought) {
                stage_ = bought_ ? Stage::CloseShop : Stage::Choose;
                choosingSince_ = -1;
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
