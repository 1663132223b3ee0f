#include "fuzz/Targets.h"

#include "engine/core/Resources.h"
#include "game/screens/tutorial/TutorialFlowSettings.h"

#include <cmath>

namespace fuzz {

int TutorialFlowSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Game/TutorialFlowSettings.json", data, size);
    auto settings = engine::Resources::Load<game::TutorialFlowSettings>("Settings/Game/TutorialFlowSettings");
    if (!settings) return 0;
    for (int type = 0; type <= static_cast<int>(game::TutorialFlowSignalType::TutorialCamera); ++type) {
        const float hold = settings->DelayFor(static_cast<game::TutorialFlowSignalType>(type));
        // Input is off for the whole of a show: a hold that never ends would keep it off for good.
        Check(std::isfinite(hold) && hold >= 0 && hold <= 60, "every camera show holds for a while and ends");
    }
    return 0;
}

}  // namespace fuzz
