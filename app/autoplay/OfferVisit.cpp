/*
 * Opens a shop offer from the heads-up display and turns it down again, one tap at a time over
 * many frames. Step returns true while the visit is under way and false when there is nothing to
 * do or it has failed. tappedAt_ holds the frame of the last tap, negative before the first, and
 * done_ ends the visit.
 */
#include "app/autoplay/OfferVisit.h"

#include "app/autoplay/WindowTaps.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/screens/shop/ShopWindows.h"
#include "game/ui/gamewindows/GameWindows.h"

namespace storeyline {

namespace {

using windowtaps::CentreOf;
using windowtaps::kPatienceFrames;
using windowtaps::Open;

// The first offer button the heads-up display shows now.
engine::GameObject* ShownOfferButton(engine::World& world) {
    for (auto* b : world.FindObjectsOfType<game::OrdinaryOfferButton>())
        if (b->gameObject().activeInHierarchy()) return &b->gameObject();
    for (auto* b : world.FindObjectsOfType<game::NoAdsOfferButton>())
        if (b->gameObject().activeInHierarchy()) return &b->gameObject();
    return nullptr;
}

}  // namespace

bool OfferVisit::Step(engine::World& world, const Tap& tap, bool curious) {
    if (auto* popUp = Open<game::ShopItemOfferPopUp>(world)) {
        if (popUp->IsOpening()) return true;
        // The wait applies only after a deny tap, which sets done_; the tap that opened the offer
        // does not delay it. If the pop-up is still open after kPatienceFrames, deny is tapped
        // again.
        if (tappedAt_ >= 0 && world.frameCount() - tappedAt_ < kPatienceFrames && done_) return true;
        auto at = CentreOf(popUp->gameObject(), "Deny");
        if (!at) {
            engine::Log::Error("Autoplay: the offer pop-up has no deny button");
            return false;
        }
        engine::Log::Info("Autoplay: turn down the shop offer");
        tap(*at);
        tappedAt_ = world.frameCount();
        done_ = true;
        return true;
    }
    // Curiosity is needed only to begin: once the button has been tapped, the visit is followed
    // through even if curious turns false.
    if (done_ || (!curious && tappedAt_ < 0)) return false;
    if (tappedAt_ >= 0) {
        if (world.frameCount() - tappedAt_ < kPatienceFrames) return true;
        engine::Log::Error("Autoplay: the shop offer's button opened no offer");
        done_ = true;
        return false;
    }
    auto* hud = Open<game::GameWindow>(world);
    if (!hud || hud->IsOpening()) return false;
    auto at = CentreOf(ShownOfferButton(world));
    if (!at) return false;
    engine::Log::Info("Autoplay: look at the shop offer on the heads-up display");
    tap(*at);
    tappedAt_ = world.frameCount();
    return true;
}

}  // namespace storeyline
