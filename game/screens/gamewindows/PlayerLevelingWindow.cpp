/*
 * Keeps the heads-up level number, experience bar and percent text in step with the leveling
 * system. Start subscribes to the bar and the system, then sets the bar and the number from the
 * current state. Ordinary gains animate the bar directly, while a level-up locks it and runs a
 * chain of animations that ends by unlocking it.
 */
#include "game/screens/gamewindows/PlayerLevelingWindow.h"

#include "engine/canvas/Graphic.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"
#include "game/ui/localization/L10n.h"
#include "game/ui/widgets/HudWidgets.h"

#include <cmath>

namespace game {

static const engine::ComponentRegistration<PlayerLevelingWindow> STOREYLINE_UNIQUE_NAME(registration)("PlayerLevelingWindow");

std::string PlayerLevelingWindow::Percent(float value) {
    // For example 0.375 becomes 37.5 and prints as "38%", since the default rounding mode takes
    // ties to even.
    return std::to_string(static_cast<long>(std::nearbyint(static_cast<double>(value) * 100))) + "%";
}

void PlayerLevelingWindow::Start() {
    if (container_ && !l10n_) l10n_ = container_->TryResolve<L10n>();
    auto* bar = progressBar.Get();
    if (bar)
        barUpdated_ = bar->OnProgressUpdated.Subscribe([this](float value) {
            if (auto* t = levelProgress.Get()) t->SetText(Percent(value));
        });
    if (!System_) return;
    progressUpdated_ = System_->ExperienceProgressUpdated().Subscribe([this](int, int progress) {
        if (progressBarLocked_ || !progressBar) return;
        const int goal = System_->ExperienceGoal();
        // 30 points of a goal of 120 give 0.25; a goal of zero or less gives an empty bar instead
        // of a division by zero.
        progressBar->UpdateProgressTo(goal > 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 0);
    });
    levelUpdated_ = System_->LevelUpdated().Subscribe([this](int oldGoal, int carried) { OnLevelUpdated(oldGoal, carried); });
    const int goal = System_->ExperienceGoal();
    if (bar) bar->Init(goal > 0 ? static_cast<float>(System_->ExperienceProgress()) / static_cast<float>(goal) : 0);
    WriteLevel(System_->Level());
}

void PlayerLevelingWindow::WriteLevel(int level) {
    if (auto* t = levelNumber.Get()) t->SetText(LevelNumber::Label(l10n_, level));
}

void PlayerLevelingWindow::OnLevelUpdated(int, int pointsForNextLevel) {
    auto* bar = progressBar.Get();
    if (!bar || !System_) return;
    const int goal = System_->ExperienceGoal();
    const int level = System_->Level();
    // Measured against the goal read now, not the old goal passed in: 20 carried points with a
    // goal of 80 give 0.25.
    const float carried = goal > 0 ? static_cast<float>(pointsForNextLevel) / static_cast<float>(goal) : 0;
    // Locked before the first animation starts, so a gain can't redirect the bar halfway through
    // the sequence.
    progressBarLocked_ = true;
    // Each step starts when the one before ends, so it starts from where that one left the bar. A second
    // level-up during the sequence kills the running step and starts over from there.
    bar->UpdateProgressTo(1).OnComplete([this, level, carried] {
        // Looked up again because the bar may be gone by the time the fill ends.
        auto* b = progressBar.Get();
        if (!b) return;
        b->Init(0);
        WriteLevel(level);
        b->UpdateProgressTo(carried).OnComplete([this] { progressBarLocked_ = false; });
    });
}

void PlayerLevelingWindow::OnDestroy() {
    progressUpdated_.Disconnect();
    levelUpdated_.Disconnect();
    barUpdated_.Disconnect();
}

}  // namespace game
