#pragma once

namespace game {

// The settings asset "Settings/SerializationVersion".
struct SerializationVersion {
    int currentVersion = 1;
    int minimumVersion = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("currentVersion", &SerializationVersion::currentVersion);
        r.Field("minimumVersion", &SerializationVersion::minimumVersion);
    }
};

// The save format versions of this build, read from the settings asset the first time one is needed.
class Serialization {
public:
    static int CurrentVersion();
    static int MinimumVersion();
    // Tests and tools: fix the versions instead of reading the asset; Reset forgets them.
    static void Override(int currentVersion, int minimumVersion);
    static void Reset();
};

}  // namespace game
