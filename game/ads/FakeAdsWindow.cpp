/*
 * Shows which placement asked for the advert and turns the tester's button press into the advert's
 * result.
 */
#include "game/ads/FakeAdsWindow.h"

#include "engine/core/GameObject.h"

namespace game {

static const engine::ComponentRegistration<FakeAdsWindow> STOREYLINE_UNIQUE_NAME(registration)("FakeAdsWindow");

void FakeAdsWindow::Start() {
    if (auto* label = placement.Get()) label->SetText(Placement);
    if (auto* marker = enableWhenRewarded.Get()) marker->SetActive(IsRewarded);
}

void FakeAdsWindow::End(AdWatchResult result) {
    // Once a result is set, a further press changes nothing.
    if (Tcs.ready()) return;
    Tcs.Set(result);
    engine::Destroy(&gameObject());
}

}  // namespace game
