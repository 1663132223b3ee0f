/*
 * Loads the input as shake settings, shakes a newly created object and steps the world past the
 * end of the shake. The object must finish exactly at the local origin, where it began.
 */
#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/screens/gamewindows/ShakeCurrencyView.h"

#include <cmath>

namespace fuzz {

int ShakeSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Game/ShakeCurrencyViewSettings.json", data, size);
    auto settings = engine::Resources::Load<game::ShakeCurrencyViewSettings>("Settings/Game/ShakeCurrencyViewSettings");
    if (!settings) return 0;
    engine::World world;
    auto* view = engine::GameObject::Create("view");
    game::Shake(view->transform(), *settings);
    // Frames of a tenth of a second, past the longest shake the settings allow.
    const float duration = settings->Sanitized().Duration;
    // The 20 extra frames cover the truncating cast and the ending: a duration of 1.5 gives 15 +
    // 20 = 35 frames, or 3.5 seconds.
    for (int i = 0; i < static_cast<int>(duration * 10) + 20; ++i) world.Step(0.1f);
    const auto p = view->transform().localPosition();
    Check(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "a shaken balance stays on screen");
    // An exact comparison, so coming to rest merely near zero fails.
    Check(p.x == 0 && p.y == 0 && p.z == 0, "a shake ends where it began");
    return 0;
}

}  // namespace fuzz
