/*
 * Copies the loaded build record, or gives an empty one when loading yields nothing.
 */
#include "game/foundation/debug/BuildInfo.h"

#include "engine/core/Resources.h"

namespace game {

BuildInfo BuildInfo::Load() {
    auto loaded = engine::Resources::Load<BuildInfo>("BuildInfo");
    return loaded ? *loaded : BuildInfo{};
}

}  // namespace game
