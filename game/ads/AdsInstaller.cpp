#include "game/ads/AdsInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ads/AdsSignals.h"
#include "game/ads/Advertiser.h"
#include "game/ads/FakeAdsProvider.h"

namespace game {

static const ModuleRegistration<AdsInstaller> adsRegistration(ModuleOrder::AdsPackage, "AdsInstaller");
static const ModuleRegistration<FakeAdsInstaller> fakeRegistration(ModuleOrder::FakeAds, "FakeAdsInstaller");
static const ConfigRegistration<AdsConfig> configRegistration("AdsConfig");

void AdsInstaller::InstallBindings() {
    auto& c = container();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<RewardedAdWatched>();
    bus.DeclareSignal<RewardedAdRequested>();
    bus.DeclareSignal<RewardedAdStarted>();
    bus.DeclareSignal<InterstitialAdWatched>();
    bus.DeclareSignal<InterstitialAdStarted>();
    bus.DeclareSignal<InterstitialAdRequested>();
    bus.DeclareSignal<BannerRequested>();
    bus.DeclareSignal<BannerStarted>();
    bus.DeclareSignal<BannerWatched>();

    c.BindInterfacesAndSelfTo<Advertiser, IAdvertiser, IAdEventTracker>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AdDisabler, IAdDisabler>().AsSingle();
    c.Bind<IAdsInfoProvider>().To<AdsInfoProvider>().AsSingle();
    c.Bind<IAdCapping>()
        .FromMethod([](engine::di::Container& cc) {
            static const AdsConfig defaults;
            auto* config = cc.TryResolve<AdsConfig>();
            return std::make_shared<AdCapping>(cc.Resolve<IAdsInfoProvider>(), config ? *config : defaults);
        })
        .AsSingle();
    c.BindInterfacesAndSelfTo<InterstitialAvailability, IInterstitialAvailability>()
        .FromMethod([](engine::di::Container& cc) {
            auto* config = cc.TryResolve<AdsConfig>();
            return std::make_shared<InterstitialAvailability>(config ? config->InterstitialEnabled : true);
        })
        .AsSingle();
    c.BindInterfacesAndSelfTo<RewardedAvailability, IRewardedAvailability>()
        .FromMethod([](engine::di::Container& cc) {
            auto* config = cc.TryResolve<AdsConfig>();
            return std::make_shared<RewardedAvailability>(config ? config->RewardedEnabled : true);
        })
        .AsSingle();
}

std::shared_ptr<IModuleInitializer> AdsInstaller::GetModuleInitializer() {
    // Its debug options would go to the debug panel, which keeps none in this game: nothing to prepare.
    struct Initializer : IModuleInitializer {
        void Prepare() override {}
    };
    return std::make_shared<Initializer>();
}

void FakeAdsInstaller::InstallBindings() {
    auto& c = container();
    if (c.HasBinding<IAdProvider>()) return;
    FromResourceSettings<FakeAdsSettings>(c);
    c.Bind<FakeAdsStatus>().AsSingle();
    c.BindInterfacesAndSelfTo<FakeAdsProvider, IAdProvider>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<FakeAdsProvider>(cc.Resolve<FakeAdsSettings>(), cc.Resolve<FakeAdsStatus>());
        })
        .AsSingle();
}

}  // namespace game
