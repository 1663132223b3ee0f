#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// How one advert ended. The numbers reach analytics, so they never move.
enum class AdWatchResult : int32_t {
    Watched = 0,
    Closed = 1,
    NotAvailable = 2,
    // The player is exempt from that kind of advert.
    Disabled = 3,
    Clicked = 4,
};

inline constexpr std::array<std::pair<std::string_view, AdWatchResult>, 5> kAdWatchResultNames{{
    {"Watched", AdWatchResult::Watched},
    {"Closed", AdWatchResult::Closed},
    {"NotAvailable", AdWatchResult::NotAvailable},
    {"Disabled", AdWatchResult::Disabled},
    {"Clicked", AdWatchResult::Clicked},
}};
constexpr std::span<const std::pair<std::string_view, AdWatchResult>> EnumEntries(AdWatchResult) {
    return kAdWatchResultNames;
}

// The one rule every rewarded offer grants by. An exempt player gets the reward without an advert.
constexpr bool ShouldReceivedReward(AdWatchResult result) {
    return result == AdWatchResult::Watched || result == AdWatchResult::Clicked || result == AdWatchResult::Disabled;
}

enum class AdFormat : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

// The revenue of one advert impression, handed on by value.
struct AdRevenueInfo {
    std::string Network;
    std::string Source;
    std::string Placement;
    std::string AdNetworkPlacement;
    std::string AdUnitId;
    std::string CreativeId;
    AdFormat Format = AdFormat::Interstitial;
    std::string Currency;
    double Value = 0;
    std::string Country;
};

}  // namespace game
