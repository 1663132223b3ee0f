#include "app/autoplay/ShopTourVisit.h"

#include "app/autoplay/WindowTaps.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/FakeAdsWindow.h"
#include "game/economy/shop/LCurrency.h"
#include "game/economy/shop/LShopItem.h"
#include "game/screens/shop/ShopTutorial.h"
#include "game/screens/shop/ShopViews.h"
#include "game/screens/shop/ShopWindows.h"
#include "game/screens/tutorial/TutorialPointer.h"
#include "game/ui/gamewindows/GameWindows.h"

#include <optional>

namespace storeyline {

namespace {

using windowtaps::kPatienceFrames;
using windowtaps::Open;

// Frames a tap waits for what it should bring (the shop, a video) before the visit looks again.
constexpr long kSettle = 30;

// Where a tapping finger's tip is.
std::optional<engine::Vector2> TipOf(const game::ShopButtonTutorial& tour) {
    game::TutorialPointer* pointer = tour.Pointer();
    if (!pointer || !pointer->Tapping()) return std::nullopt;
    auto* rect = pointer->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    engine::Rect r = rect->screenRect();
    return engine::Vector2(r.x + rect->pivot.x * r.width, r.y + rect->pivot.y * r.height);
}

// The tour of a window: its finger, or none.
game::ShopButtonTutorial* TourIn(engine::GameObject& window) {
    for (auto* tour : window.GetComponentsInChildren<game::ShopButtonTutorial>())
        if (tour->TutorialStatus && tour->TutorialStatus->Active()) return tour;
    return nullptr;
}

}  // namespace

bool ShopTourVisit::Step(engine::World& world, const Tap& tap) {
    const long now = world.frameCount();
    if (tappedAt_ >= 0 && now - tappedAt_ < kSettle) return true;
    if (world.FindObjectOfType<game::FakeAdsWindow>()) return true;  // the video plays
    if (video_) {
        // The video came and went, or never came: either way it is not watched twice.
        video_ = false;
        if (watch_) watch_(false);
    }
    tappedAt_ = -1;

    engine::GameObject* window = nullptr;
    if (auto* shop = Open<game::TutorialShopWindow>(world)) window = shop->IsOpening() ? nullptr : &shop->gameObject();
    else if (auto* home = Open<game::HomeWindow>(world)) window = &home->gameObject();
    game::ShopButtonTutorial* tour = window ? TourIn(*window) : nullptr;
    if (!tour) {
        waitingSince_ = -1;
        auto* shop = Open<game::TutorialShopWindow>(world);
        if (!shop || shop->IsOpening()) return shop != nullptr;
        // The tour's item is not on offer (bought out): nothing to follow here, so the shop is closed.
        auto at = windowtaps::CentreOf(shop->gameObject(), "Close");
        if (!at) return false;
        engine::Log::Info("Autoplay: close the tour's shop, which points at nothing");
        tap(*at);
        tappedAt_ = now;
        return true;
    }
    auto tip = TipOf(*tour);
    if (!tip) {
        // The finger comes a moment after the screen; a player who has been shown one waits for it.
        if (waitingSince_ < 0) waitingSince_ = now;
        if (now - waitingSince_ < kPatienceFrames) return true;
        engine::Log::Error("Autoplay: the shop tour shows no pointer");
        return false;
    }
    waitingSince_ = -1;
    auto* view = tour->gameObject().GetComponent<game::ShopItemView>();
    auto* item = view ? view->Item() : nullptr;
    if (item && dynamic_cast<const game::AdCurrency*>(item->CurrentCurrency())) {
        video_ = true;
        if (watch_) watch_(true);
    }
    engine::Log::Info("Autoplay: tap where the shop tour points{}", view ? " in the shop" : "");
    tap(*tip);
    tappedAt_ = now;
    return true;
}

}  // namespace storeyline
