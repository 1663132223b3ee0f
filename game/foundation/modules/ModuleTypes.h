#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// Flags combine by bit.
enum class BuildType : int { Debug = 1, Release = 2, Any = 3 };
enum class PlatformType : int { Editor = 1, IOS = 2, Android = 4, Mobile = 6, Any = 7 };
// Lower values install first.
enum class Priority : int { Highest = 5, High = 10, Simple = 100, Low = 1000 };

constexpr bool HasFlag(BuildType set, BuildType flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}
constexpr bool HasFlag(PlatformType set, PlatformType flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// What this build reports: the desktop build is the Editor platform of a Release build, so phone-only
// modules stay out; an Android build reports Android.
constexpr BuildType CurrentBuildType() { return BuildType::Release; }
constexpr PlatformType CurrentPlatformType() {
#if defined(__ANDROID__)
    return PlatformType::Android;
#else
    return PlatformType::Editor;
#endif
}

inline constexpr std::array<std::pair<std::string_view, BuildType>, 3> kBuildTypeNames{
    {{"Debug", BuildType::Debug}, {"Release", BuildType::Release}, {"Any", BuildType::Any}}};
inline constexpr std::array<std::pair<std::string_view, PlatformType>, 5> kPlatformTypeNames{
    {{"Editor", PlatformType::Editor},
     {"IOS", PlatformType::IOS},
     {"Android", PlatformType::Android},
     {"Mobile", PlatformType::Mobile},
     {"Any", PlatformType::Any}}};
inline std::span<const std::pair<std::string_view, BuildType>> EnumEntries(BuildType) { return kBuildTypeNames; }
inline std::span<const std::pair<std::string_view, PlatformType>> EnumEntries(PlatformType) {
    return kPlatformTypeNames;
}

}  // namespace game
