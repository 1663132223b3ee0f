#pragma once

#include <string>

namespace game {

// What build this is, shown in the debug panel. Read from the resource "BuildInfo".
struct BuildInfo {
    std::string Version;
    std::string iOSBuildId;
    std::string AndroidBuildId;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Version", &BuildInfo::Version)
            .Field("iOSBuildId", &BuildInfo::iOSBuildId)
            .Field("AndroidBuildId", &BuildInfo::AndroidBuildId);
    }

    // Empty texts when the asset is missing or broken (already reported with its path).
    static BuildInfo Load();
};

}  // namespace game
