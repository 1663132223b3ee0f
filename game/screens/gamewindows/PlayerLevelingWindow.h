#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/windows/Window.h"

#include <string>

namespace engine {
class Text;
namespace di {
class Container;
}
}  // namespace engine

namespace game {

class IPlayerLevelingSystem;
class L10n;

// The heads-up player level: the level number and an experience bar that fills as experience comes in.
// A level-up plays one sequence (fill, empty, new number, carried-over progress) during which further
// gains do not move the bar.
class PlayerLevelingWindow : public Window {
public:
    engine::Ref<AnimatedProgressBar> progressBar;
    engine::Ref<engine::Text> levelNumber;
    engine::Ref<engine::Text> levelProgress;

    void Start() override;
    void OnDestroy() override;

    bool ProgressBarLocked() const { return progressBarLocked_; }
    // "12%" for 0.125: the value in percent, ties to the even whole number.
    static std::string Percent(float value);

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Field("progressBar", &PlayerLevelingWindow::progressBar);
        r.Field("levelNumber", &PlayerLevelingWindow::levelNumber);
        r.Field("levelProgress", &PlayerLevelingWindow::levelProgress);
        r.Inject(&PlayerLevelingWindow::System_);
        r.Inject(&PlayerLevelingWindow::container_);
    }

private:
    void WriteLevel(int level);
    void OnLevelUpdated(int oldGoal, int pointsForNextLevel);

    IPlayerLevelingSystem* System_ = nullptr;
    engine::di::Container* container_ = nullptr;  // the texts, when the localization module is there
    L10n* l10n_ = nullptr;
    bool progressBarLocked_ = false;
    engine::Connection progressUpdated_, levelUpdated_, barUpdated_;
};

}  // namespace game
