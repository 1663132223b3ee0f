/*
 * Binds the analytics hub, its platforms and the service SDKs behind them into the dependency
 * container. Apart from the hub's own, each InstallBindings adds one IAnalyticsPlatform binding,
 * and the hub later gathers them all. An SDK is bound only when none is there yet, so one bound
 * earlier wins. Services start by two routes: AppMetrica through an initialiser object in the
 * container, AppsFlyer and Facebook through module initialisers whose Prepare calls the start
 * functions.
 */
#include "game/monetization/analytics/AnalyticsInstallers.h"

#include "engine/di/SignalBus.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/monetization/analytics/Analytics.h"
#include "game/monetization/analytics/AnalyticsPlatforms.h"

namespace game {

static const ModuleRegistration<AnalyticsInstaller> STOREYLINE_UNIQUE_NAME(analytics)(ModuleOrder::Analytics, "AnalyticsInstaller");
static const ModuleRegistration<AppMetricaAnalyticsInstaller> STOREYLINE_UNIQUE_NAME(appMetrica)(ModuleOrder::AppMetricaAnalytics,
                                                                         "AppMetricaAnalyticsInstaller");
static const ModuleRegistration<AppsFlyerAnalyticsInstaller> STOREYLINE_UNIQUE_NAME(appsFlyer)(ModuleOrder::AppsFlyerAnalytics,
                                                                       "AppsFlyerAnalyticsInstaller");
static const ModuleRegistration<FacebookAnalyticsInstaller> STOREYLINE_UNIQUE_NAME(facebook)(ModuleOrder::FacebookAnalytics,
                                                                     "FacebookAnalyticsInstaller");
static const ModuleRegistration<DebugAnalyticsInstaller> STOREYLINE_UNIQUE_NAME(debugAnalytics)(ModuleOrder::DebugAnalytics,
                                                                        "DebugAnalyticsInstaller");

namespace {

using engine::di::Container;

// One log file for every desktop stand-in of a service: bound by whichever service installs first.
void EnsureLogFileBinding(Container& c) {
    // Two installers call this. Without the test the second would bind AnalyticsLogFile again,
    // while both desktop SDKs resolve it by type.
    if (!c.HasBinding<AnalyticsLogFile>()) c.Bind<AnalyticsLogFile>().AsSingle();
}

// Starts AppsFlyer from injected parts. The pointers are null until injection fills them through
// Reflect, so Prepare has to come after it; with either one still null the service is not started.
class AppsFlyerInitializer : public ModuleInitializer<AppsFlyerInitializer> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AppsFlyerInitializer::sdk_).Inject(&AppsFlyerInitializer::settings_);
    }
    void Prepare() override {
        if (sdk_ && settings_) StartAppsFlyer(*sdk_, *settings_);
    }

private:
    IAppsFlyerSdk* sdk_ = nullptr;
    AppsFlyerSettings* settings_ = nullptr;
};

// Works like the AppsFlyer initialiser, but needs the signal bus in place of settings.
// StartFacebook fires signals that the Facebook installer declares, so InstallBindings has to run
// before Prepare.
class FacebookInitializer : public ModuleInitializer<FacebookInitializer> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&FacebookInitializer::sdk_).Inject(&FacebookInitializer::bus_);
    }
    void Prepare() override {
        if (sdk_ && bus_) StartFacebook(*sdk_, *bus_);
    }

private:
    IFacebookSdk* sdk_ = nullptr;
    engine::di::SignalBus* bus_ = nullptr;
};

}  // namespace

void AnalyticsInstaller::InstallBindings() {
    // The hub gets the container itself, not a list of platforms, so creating it resolves none of
    // them. It keeps a plain pointer, so the container must outlive it.
    container().Bind<IAnalytics>().FromMethod([](Container& c) { return std::make_shared<Analytics>(c); }).AsSingle();
}

void AppMetricaAnalyticsInstaller::InstallBindings() {
    auto& c = container();
    // Both factories below resolve these settings: the platform reads the flush list, the
    // initialiser the key.
    FromResourceSettings<AppMetricaSettings>(c);
    EnsureLogFileBinding(c);
    // A phone build binds the service's own library first; the desktop writes what it would send.
    if (!c.HasBinding<IAppMetricaSdk>())
        c.Bind<IAppMetricaSdk>()
            .FromMethod(
                [](Container& cc) { return std::make_shared<DesktopAppMetricaSdk>(cc.Resolve<AnalyticsLogFile>()); })
            .AsSingle();
    // No HasBinding test here, unlike the SDK above: several modules bind this same interface on
    // purpose, and a test would keep only the first platform installed.
    c.Bind<IAnalyticsPlatform>()
        .FromMethod([](Container& cc) {
            return std::make_shared<AppMetricaAnalyticsPlatform>(cc.Resolve<IAppMetricaSdk>(),
                                                                 cc.Resolve<AppMetricaSettings>());
        })
        .AsSingle();
    // Nothing here asks for this object, so NonLazy is what gets it created; without it Activate
    // might never be called. The SDK is bound as single, so the one activated here is the one the
    // platform reports to.
    c.Bind<AppMetricaInitializer>()
        .FromMethod([](Container& cc) {
            return std::make_shared<AppMetricaInitializer>(cc.Resolve<IAppMetricaSdk>(),
                                                           cc.Resolve<AppMetricaSettings>());
        })
        .AsSingle()
        .NonLazy();
}

void AppsFlyerAnalyticsInstaller::InstallBindings() {
    auto& c = container();
    // The platform below takes only the SDK; these settings are for AppsFlyerInitializer, which
    // passes them to StartAppsFlyer.
    FromResourceSettings<AppsFlyerSettings>(c);
    EnsureLogFileBinding(c);
    if (!c.HasBinding<IAppsFlyerSdk>())
        c.Bind<IAppsFlyerSdk>()
            .FromMethod(
                [](Container& cc) { return std::make_shared<DesktopAppsFlyerSdk>(cc.Resolve<AnalyticsLogFile>()); })
            .AsSingle();
    c.Bind<IAnalyticsPlatform>()
        .FromMethod(
            [](Container& cc) { return std::make_shared<AppsFlyerAnalyticsPlatform>(cc.Resolve<IAppsFlyerSdk>()); })
        .AsSingle();
}

std::shared_ptr<IModuleInitializer> AppsFlyerAnalyticsInstaller::GetModuleInitializer() {
    // The new object has null pointers and does nothing in Prepare until it has been injected.
    return std::make_shared<AppsFlyerInitializer>();
}

void FacebookAnalyticsInstaller::InstallBindings() {
    auto& c = container();
    // The bus is resolved while bindings are still being installed, so it must already be bound
    // when this module's turn comes.
    auto& bus = c.Resolve<engine::di::SignalBus>();
    // These are the two signals StartFacebook fires; they are declared here so that they exist
    // before start-up.
    bus.DeclareSignal<FacebookIdReceived>();
    bus.DeclareSignal<FacebookInitialized>();
    if (!c.HasBinding<IFacebookSdk>()) c.Bind<IFacebookSdk>().To<FacebookSdkWithoutAppId>().AsSingle();
    c.Bind<IAnalyticsPlatform>()
        .FromMethod(
            [](Container& cc) { return std::make_shared<FacebookAnalyticsPlatform>(cc.Resolve<IFacebookSdk>()); })
        .AsSingle();
}

std::shared_ptr<IModuleInitializer> FacebookAnalyticsInstaller::GetModuleInitializer() {
    return std::make_shared<FacebookInitializer>();
}

void DebugAnalyticsInstaller::InstallBindings() {
    // This platform has no constructor arguments, so it needs no factory. Its only tag is "debug",
    // which makes ShouldSend admit every event to it, tagged or not.
    container().Bind<IAnalyticsPlatform>().To<DebugAnalyticsPlatform>().AsSingle();
}

}  // namespace game
