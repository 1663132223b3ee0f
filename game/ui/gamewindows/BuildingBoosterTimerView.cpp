/*
 * Shows, hides and formats the booster countdown; UpdateView changes only the text, not the
 * visibility.
 */
#include "game/ui/gamewindows/BuildingBoosterTimerView.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <fmt/format.h>
#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuildingBoosterTimerView> STOREYLINE_UNIQUE_NAME(registration)("BuildingBoosterTimerView");

void BuildingBoosterTimerView::Show() { gameObject().SetActive(true); }

void BuildingBoosterTimerView::Hide() { gameObject().SetActive(false); }

std::string BuildingBoosterTimerView::Format(float secondsLeft) {
    // Whole seconds, counted down: 59.9 still reads 00:59.
    const long total = secondsLeft > 0 ? static_cast<long>(std::min(secondsLeft, 1e9f)) : 0;
    // 125.7 seconds is cut to 125 and reads 02:05. Zero, negative and NaN inputs read 00:00, and
    // the cap above keeps the cast within the range of long.
    return fmt::format("{:02}:{:02}", (total / 60) % 60, total % 60);
}

void BuildingBoosterTimerView::UpdateView(float secondsLeft) {
    if (auto* text = timerText.Get()) text->SetText(Format(secondsLeft));
}

}  // namespace game
