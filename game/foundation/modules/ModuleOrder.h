#pragma once

namespace game::ModuleOrder {

// Discovery keys of the modules: the order they are found in before the stable sort by priority. Within
// one priority they install in this order.
enum : int {
    FacebookAnalytics = 1,
    CashBooster = 2,
    GameAds = 3,
    Animations = 4,
    Factories = 5,
    GameSounds = 6,
    Main = 7,
    Player = 8,
    Pools = 9,
    Providers = 10,
    Settings = 11,
    Systems = 12,
    TutorialFlow = 13,
    GameUI = 14,
    TutorialPointer = 15,
    HearthwickShop = 16,
    GameBase = 17,
    HearthwickAnalytics = 18,
    Input = 19,
    Saves = 20,
    DebugPanel = 21,
    Localization = 22,
    Shop = 23,
    Sounds = 24,
    WindowsUI = 25,
    AppLovinMaxAds = 26,
    AppFlow = 27,
    Core = 28,
    FakeAds = 29,
    Analytics = 30,
    Utils = 31,
    AppMetricaAnalytics = 32,
    AppsFlyerAnalytics = 33,
    Timer = 34,
    GDPR = 35,
    DebugAnalytics = 36,
    Configs = 37,
    Savers = 38,
    AdsPackage = 39,
};

}  // namespace game::ModuleOrder
