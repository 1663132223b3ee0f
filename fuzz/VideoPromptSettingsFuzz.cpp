/*
 * Loads the input as the prompt's settings, then plays the text animation in a bare world with a
 * sanitised copy of them. Input that does not load ends the run early; otherwise the closing
 * callback must have fired and the text's height must still be finite.
 */
#include "fuzz/Targets.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/ads/VideoAvailabilityPromptSettings.h"
#include "game/ui/animations/TextAnimations.h"

#include <cmath>

namespace fuzz {

int VideoPromptSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    // Has to stand before the load and live to the end of the run, since its destructor puts the
    // shipped resources back.
    ResourceOverride file("Settings/Game/VideoAvailabilityPromptSettings.json", data, size);
    auto loaded = engine::Resources::Load<game::VideoAvailabilityPromptSettings>(
        "Settings/Game/VideoAvailabilityPromptSettings");
    if (!loaded) return 0;
    loaded->TextFor(game::VideoNotAvailableReason::NoAds);
    loaded->TextFor(game::VideoNotAvailableReason::NoInternet);
    const game::VideoAvailabilityPromptSettings s = loaded->Sanitized();
    engine::World world;
    auto* text = engine::GameObject::Create("text")->AddComponent<engine::Text>();
    bool closed = false;
    game::TextAnimations().FadeInThenMoveUp(*text, s.TextMoveHeight, s.TextMoveDuration, s.TextFadeDuration,
                                            s.DelayBeforeMove, s.TextMoveEase, [&closed] { closed = true; });
    // Frames of a tenth of a second, past the longest rise the sanitised settings allow.
    for (int i = 0; i < 320 && !closed; ++i) world.Step(0.1f);
    // The loop gave the animation up to 320 * 0.1 = 32 seconds and stopped early once the callback
    // had set the flag.
    Check(closed, "the prompt always floats away and closes");
    Check(std::isfinite(text->transform().position().y), "the prompt's text stays on a number");
    return 0;
}

}  // namespace fuzz
