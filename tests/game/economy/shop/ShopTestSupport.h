#pragma once

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/ShopClock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace shoptest {

using namespace std::chrono_literals;

// The shop's clock, moved by hand.
struct FakeClock : game::IShopClock {
    game::ShopTime now{std::chrono::sys_days{std::chrono::year{2026} / 12 / 26} + 9h};
    game::ShopTime Now() const override { return now; }
    void Advance(std::chrono::microseconds span) { now += span; }
};

// An item whose effect only counts.
struct CountingItem : game::LShopItem {
    int effects = 0;
    int failures = 0;
    std::string Type() const override { return "counting"; }

protected:
    void BoughtSucceeded() override { ++effects; }
    void BoughtFailed() override { ++failures; }
};

inline game::Pricing& AddPricing(game::ShopItem& item, const game::Currency* currency, float price,
                                 bool limited = false, int maxStack = 0, float minutes = 0) {
    auto& p = item.Pricings.emplace_back();
    p.Currency = currency;
    p.Price = price;
    p.LimitedQuantity = limited;
    p.MaxStack = maxStack;
    p.MinutesToReload = minutes;
    return p;
}

// A persistent data folder of its own with an empty preference store, so a test can "kill" the game
// (write the store, read it back) and start again.
class PrefsFolder {
public:
    PrefsFolder() {
        dir_ = std::filesystem::temp_directory_path() / ("storeyline-shop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::Files::SetPersistentDataPath(dir_);
        engine::Prefs::Open();
        engine::Prefs::DeleteAll();
    }
    ~PrefsFolder() {
        engine::Prefs::DeleteAll();
        engine::Prefs::Flush();
        std::filesystem::remove_all(dir_);
    }
    // What the end of the frame writes, then a fresh start reading the file.
    static void KillAndRestart() {
        engine::Prefs::Flush();
        engine::Prefs::Open();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace shoptest
