/*
 * Listens for rewarded advert requests on the signal bus and opens a prompt window for those that
 * could not be served. Initialize must run first, since it makes the subscription.
 */
#include "game/ads/VideoAvailabilityPromptSystem.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AdsSignals.h"
#include "game/ads/VideoAvailabilityPromptWindow.h"
#include "game/ui/windows/IUIFactory.h"

namespace game {

void VideoAvailabilityPromptSystem::Initialize() {
    // A check assigned before Initialize is kept; the platform's own is only the default.
    if (!HasInternet) HasInternet = [] { return engine::InternetReachable(); };
    requested_ = SignalBus->Subscribe<RewardedAdRequested>([this](const RewardedAdRequested& r) { OnRequested(r); });
}

void VideoAvailabilityPromptSystem::OnRequested(const RewardedAdRequested& request) {
    if (request.isAdAvailable) return;
    auto* window = UIFactory->CreateWindow<VideoAvailabilityPromptWindow>(UIRootType::Global, false);
    // Reachability is asked at the moment of refusal: online means no advert, offline means no
    // internet.
    if (window) window->Initialize(HasInternet() ? VideoNotAvailableReason::NoAds : VideoNotAvailableReason::NoInternet);
}

void BindVideoAvailabilityPrompt(engine::di::Container& container) {
    container.BindInterfacesAndSelfTo<VideoAvailabilityPromptSystem, engine::di::IInitializable>().AsSingle();
}

}  // namespace game
