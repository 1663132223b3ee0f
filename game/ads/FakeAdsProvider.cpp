/*
 * Stands in for an advert network: readiness is a timer on unscaled time, and a show opens a
 * window that ends the advert later. Start must run before an advert can count as ready. The
 * future returned to the caller is also put in the window, which sets the result.
 */
#include "game/ads/FakeAdsProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

FakeAdsStatus* FakeAdsStatus::EditorInstance = nullptr;

void FakeAdsStatus::Start() {
    startedAt_ = engine::Time::unscaledTime();
    EditorInstance = this;
}

// Not ready until Start has run. With the default delay of 4, a start at 10 s gives true from 14 s
// on.
bool FakeAdsStatus::IsReady() const { return startedAt_ && engine::Time::unscaledTime() - *startedAt_ >= initDelay; }

engine::Future<AdWatchResult> FakeAdsProvider::ShowPlaceholder(const std::string& placement, bool rewarded) {
    engine::Future<AdWatchResult> result;
    engine::GameObject* go = engine::Instantiate(settings_.FakeAdsWindowPrefab);
    auto* window = go ? go->GetComponent<FakeAdsWindow>() : nullptr;
    if (!window) {
        // Nothing to watch: the advert did not run, and no reward may follow from it.
        engine::Log::Error("FakeAdsProvider: \"{}\" has no FakeAdsWindow; advert {} is not available",
                           settings_.FakeAdsWindowPrefab.path, placement);
        if (go) engine::Destroy(go);
        result.Set(AdWatchResult::NotAvailable);
        return result;
    }
    engine::Log::Info("FakeAdsProvider: placeholder {} advert \"{}\"", rewarded ? "rewarded" : "interstitial",
                      placement);
    // Filled in right after creation, because the window's Start reads both values to set its
    // label and marker.
    window->Placement = placement;
    window->IsRewarded = rewarded;
    window->Tcs = result;
    window_ = engine::Ref<FakeAdsWindow>(window);
    return result;
}

}  // namespace game
