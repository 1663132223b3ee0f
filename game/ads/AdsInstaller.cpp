/*
 * Wires the advert services into the container: signals, the advertiser, the purchase flags, the
 * watch history, capping and the availability switches. Its initializer then resolves some of them
 * and, if a debug router exists, adds options that drive them. A second installer supplies a fake
 * advert provider when none is bound. Settings missing from the container fall back to defaults,
 * so the services can still be built.
 */
#include "game/ads/AdsInstaller.h"

#include "engine/di/Container.h"

#include "engine/di/SignalBus.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ads/AdsSignals.h"
#include "game/ads/AdAvailability.h"
#include "game/ads/Advertiser.h"
#include "game/ads/FakeAdsProvider.h"

namespace game {

static const ModuleRegistration<AdsInstaller> STOREYLINE_UNIQUE_NAME(adsRegistration)(ModuleOrder::AdsPackage, "AdsInstaller");
static const ModuleRegistration<FakeAdsInstaller> STOREYLINE_UNIQUE_NAME(fakeRegistration)(ModuleOrder::FakeAds, "FakeAdsInstaller");
static const ConfigRegistration<AdsConfig> STOREYLINE_UNIQUE_NAME(configRegistration)("AdsConfig");

void AdsInstaller::InstallBindings() {
    auto& c = container();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    // Signals are declared ahead of the bindings, so whatever those build finds them already on
    // the bus.
    bus.DeclareSignal<RewardedAdWatched>();
    bus.DeclareSignal<RewardedAdRequested>();
    bus.DeclareSignal<RewardedAdStarted>();
    bus.DeclareSignal<InterstitialAdWatched>();
    bus.DeclareSignal<InterstitialAdStarted>();
    bus.DeclareSignal<InterstitialAdRequested>();
    bus.DeclareSignal<BannerRequested>();
    bus.DeclareSignal<BannerStarted>();
    bus.DeclareSignal<BannerWatched>();

    // One advertiser serves both interfaces, and NonLazy has it created without waiting for
    // someone to ask.
    c.BindInterfacesAndSelfTo<Advertiser, IAdvertiser, IAdEventTracker>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AdDisabler, IAdDisabler>().AsSingle();
    c.Bind<IAdsInfoProvider>().To<AdsInfoProvider>().AsSingle();
    c.Bind<IAdCapping>()
        .FromMethod([](engine::di::Container& cc) {
            // AdCapping keeps a reference to its config, so the fallback is static: a local one
            // would be gone once this factory returned. Its interval is 30 seconds, so an advert
            // that ended 12 seconds ago still caps the next.
            static const AdsConfig defaults;
            auto* config = cc.TryResolve<AdsConfig>();
            return std::make_shared<AdCapping>(cc.Resolve<IAdsInfoProvider>(), config ? *config : defaults);
        })
        .AsSingle();
    // Bound under its own class as well as the interface, because the initializer resolves the
    // class; the debug toggle and the code asking the interface must share one switch.
    c.BindInterfacesAndSelfTo<InterstitialAvailability, IInterstitialAvailability>()
        .FromMethod([](engine::di::Container& cc) {
            auto* config = cc.TryResolve<AdsConfig>();
            // Without a config the switch starts on, which matches the default in AdsConfig.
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

std::shared_ptr<IModuleInitializer> AdsInstaller::GetModuleInitializer() { return std::make_shared<Initializer>(); }

// The router belongs to the debug panel's module; a container without it takes no options.
void AdsInstaller::Initializer::InjectDependencies(engine::di::Container& c) {
    // Each of these may come back null, which is why the debug actions test their pointers before
    // use.
    advertiser_ = c.TryResolve<IAdvertiser>();
    router_ = c.TryResolve<DebugOptionsRouter>();
    interstitials_ = c.TryResolve<InterstitialAvailability>();
    rewarded_ = c.TryResolve<RewardedAvailability>();
    // Copied by value, so config_ keeps its own defaults when no config is bound.
    if (auto* config = c.TryResolve<AdsConfig>()) config_ = *config;
}

void AdsInstaller::Initializer::Prepare() {
    if (!router_) return;
    // The actions capture these pointers by value rather than this, so they do not depend on the
    // initializer living as long as the router's options.
    IAdvertiser* ads = advertiser_;
    InterstitialAvailability* inter = interstitials_;
    RewardedAvailability* rewarded = rewarded_;
    // The toggle's starting value comes from the same config field as the switch's, so the panel
    // and the switch agree at first.
    router_->AddOption(std::make_shared<ToggleOption>("Interstitials enabled", config_.InterstitialEnabled,
                                                      [inter](bool v) { if (inter) inter->Toggle(v); }));
    router_->AddOption(std::make_shared<ToggleOption>("Rewarded enabled", config_.RewardedEnabled,
                                                      [rewarded](bool v) { if (rewarded) rewarded->Toggle(v); }));
    router_->AddOption(std::make_shared<InvokableOption>(
        "Ad banner control", std::vector<InvokableOption::NamedInvocation>{
                                 {"Show banner", [ads] { if (ads) ads->ShowBanner(); }},
                                 {"Hide banner", [ads] { if (ads) ads->HideBanner(); }}}));
    // The results are not waited for: a developer only wants to see the advert.
    router_->AddOption(std::make_shared<InvokableOption>(
        "Show interstitial and rewarded",
        std::vector<InvokableOption::NamedInvocation>{
            {"Show inter",
             [ads] {
                 // Goes through the capping test too, so pressing this soon after another advert
                 // may show nothing.
                 if (ads && ads->HasInterstitialAndNotCapped("TestInter")) (void)ads->ShowInterstitialAd("TestInter");
             }},
            {"Show rewarded", [ads] {
                 if (ads && ads->HasRewardedVideoAndNotCapped("TestRewarded"))
                     (void)ads->ShowRewardedAd("TestRewarded");
             }}}));
}

void FakeAdsInstaller::InstallBindings() {
    auto& c = container();
    // A provider bound earlier wins, and then the fake settings and status are not bound either.
    // This makes the order of the installers matter.
    if (c.HasBinding<IAdProvider>()) return;
    // The provider's factory below resolves both the settings and the status, so they have to be
    // bound along with it.
    FromResourceSettings<FakeAdsSettings>(c);
    c.Bind<FakeAdsStatus>().AsSingle();
    c.BindInterfacesAndSelfTo<FakeAdsProvider, IAdProvider>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<FakeAdsProvider>(cc.Resolve<FakeAdsSettings>(), cc.Resolve<FakeAdsStatus>());
        })
        .AsSingle();
}

}  // namespace game
