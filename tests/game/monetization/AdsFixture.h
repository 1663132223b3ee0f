/*
 * Builds the advert stack in a container and turns each advert signal into a line of text that
 * tests can compare. A test calls Install, lets WaitUntilReady pass the start-up delay, asks for
 * adverts through advertiser, answers them with Press and reads the signals list. Until Install
 * has run, advertiser and provider are null.
 */
#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ads/AdsInstaller.h"
#include "game/ads/AdsSignals.h"
#include "game/ads/Advertiser.h"
#include "game/ads/FakeAdsProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace adstest {

// The advert stack as the game installs it on a desktop: the placeholder backend behind the facade,
// on the shipped resources, with every advert signal recorded in firing order.
class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        engine::Prefs::DeleteAll();
        // Read before SetRoot replaces it, so the destructor can give later tests the root they
        // had.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::Resources::ClearCache();
        // Needed before Install, since Record subscribes through this pointer.
        bus = &engine::di::InstallSignalBus(container);
        container.BindInterfacesAndSelfTo<game::CoroutineProvider, game::ICoroutineProvider>()
            .FromNewComponentOnNewGameObject()
            .AsSingle();
    }
    ~AdsFixture() override {
        engine::Prefs::DeleteAll();
        engine::Resources::SetRoot(previousRoot_);
        engine::Resources::ClearCache();
    }

    // Installs the fake backend and the facade, as the module table does, and starts them.
    void Install() {
        game::FakeAdsInstaller fake;
        fake.Install(container);
        game::AdsInstaller ads;
        ads.Install(container);
        // Subscriptions come before container.Start(), so signals fired during the start are
        // recorded too.
        Record<game::RewardedAdRequested>("RewardedAdRequested");
        Record<game::RewardedAdStarted>("RewardedAdStarted");
        Record<game::RewardedAdWatched>("RewardedAdWatched");
        Record<game::InterstitialAdRequested>("InterstitialAdRequested");
        Record<game::InterstitialAdStarted>("InterstitialAdStarted");
        Record<game::InterstitialAdWatched>("InterstitialAdWatched");
        container.Start();
        advertiser = &container.Resolve<game::IAdvertiser>();
        // Null for any backend other than the fake one, so Press depends on the installer above.
        provider = dynamic_cast<game::FakeAdsProvider*>(&container.Resolve<game::IAdProvider>());
    }

    // Past the placeholder network's start-up delay.
    void WaitUntilReady() { Frames(static_cast<int>(container.Resolve<game::FakeAdsStatus>().initDelay / 0.1f) + 2); }
    // WaitUntilReady divides by this same 0.1 s step, drops the fraction and adds two frames: a
    // delay of 0.25 s gives 2 + 2 = 4.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(0.1f);
    }

    // Presses the placeholder's button, as a tester would.
    void Press(const std::string& button) {
        auto* window = provider->Window();
        ASSERT_NE(window, nullptr) << "no placeholder advert on screen";
        auto* found = window->transform().Find(button);
        ASSERT_NE(found, nullptr) << "the placeholder has no " << button << " button";
        found->gameObject().GetComponent<engine::Button>()->Click();
    }

    // Declared before the container, which takes its address; members are destroyed in reverse, so
    // the container goes first.
    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    game::IAdvertiser* advertiser = nullptr;
    game::FakeAdsProvider* provider = nullptr;
    std::vector<std::string> signals;

private:
    // The text depends on which fields the signal type has, chosen at compile time: "yes" or "no"
    // for isAdAvailable, the enum's name for result, otherwise the placement alone. A request at
    // placement "Shop" with an advert available gives "RewardedAdRequested Shop yes".
    template <class S>
    void Record(std::string name) {
        connections_.push_back(bus->Subscribe<S>([this, name](const S& s) {
            if constexpr (requires { s.isAdAvailable; })
                signals.push_back(name + " " + s.placement + (s.isAdAvailable ? " yes" : " no"));
            else if constexpr (requires { s.result; })
                signals.push_back(name + " " + s.placement + " " + engine::EnumToString(s.result));
            else
                signals.push_back(name + " " + s.placement);
        }));
    }
    // Declared after the container and the signals list, so the connections are destroyed before
    // either of them.
    std::vector<engine::Connection> connections_;
    std::filesystem::path previousRoot_;
};

}  // namespace adstest
