/*
 * Describes a change of one settings switch as signal data, and gives the switch kinds their
 * names.
 */
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

enum class SettingsType { Sound = 0, Music = 1, Vibration = 2 };

inline constexpr std::array<std::pair<std::string_view, SettingsType>, 3> kSettingsTypeNames{
    {{"Sound", SettingsType::Sound}, {"Music", SettingsType::Music}, {"Vibration", SettingsType::Vibration}}};
inline std::span<const std::pair<std::string_view, SettingsType>> EnumEntries(SettingsType) {
    return kSettingsTypeNames;
}

// A settings toggle changed a switch.
struct SettingsChanged {
    SettingsType Type = SettingsType::Sound;
    // The value of the switch itself: an inverted toggle has already undone its inversion.
    bool State = false;
};

}  // namespace game
