/*
 * Serves the save format versions from one cached value that a mutex guards. The first read fills
 * it from the settings asset, unless Override has set it already; Reset empties it, so the next
 * read loads the asset again.
 */
#include "game/foundation/save/Serialization.h"

#include "engine/core/Resources.h"

#include <mutex>
#include <optional>

namespace game {

namespace {
std::mutex mutex;
std::optional<SerializationVersion> versions;

const SerializationVersion& Versions() {
    std::lock_guard lock(mutex);
    if (!versions) {
        // A missing or broken asset has already been logged by the loader; the defaults apply.
        auto asset = engine::Resources::Load<SerializationVersion>("Settings/SerializationVersion");
        // The fallback is cached too: without an asset both versions stay 1, and loading is not
        // tried again until Reset.
        versions = asset ? *asset : SerializationVersion{};
    }
    return *versions;
}
}  // namespace

int Serialization::CurrentVersion() { return Versions().currentVersion; }
int Serialization::MinimumVersion() { return Versions().minimumVersion; }

void Serialization::Override(int currentVersion, int minimumVersion) {
    std::lock_guard lock(mutex);
    versions = SerializationVersion{currentVersion, minimumVersion};
}

void Serialization::Reset() {
    std::lock_guard lock(mutex);
    versions.reset();
}

}  // namespace game
