/*
 * Registers the component and joins version and Android build id on start: 1.2 and 34 show as
 * 1.2(34), an empty record as ().
 */
#include "game/foundation/debug/BuildVersionDebug.h"

#include "engine/core/Reflection.h"
#include "game/foundation/debug/BuildInfo.h"

namespace game {

static const engine::ComponentRegistration<BuildVersionDebug> STOREYLINE_UNIQUE_NAME(registration)("BuildVersionDebug");

void BuildVersionDebug::Start() {
    BuildInfo info = BuildInfo::Load();
    if (auto* text = versionText.Get()) text->SetText(info.Version + "(" + info.AndroidBuildId + ")");
}

}  // namespace game
