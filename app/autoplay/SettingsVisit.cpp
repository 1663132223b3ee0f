/*
 * Steps through opening and closing the settings window, one tap at a time. Each step looks at
 * which window is open, while opened_, tappedAt_ and done_ remember what has already been tried.
 */
#include "app/autoplay/SettingsVisit.h"

#include "app/autoplay/WindowTaps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/gamewindows/GameWindows.h"

namespace storeyline {

using windowtaps::CentreOf;
using windowtaps::kPatienceFrames;
using windowtaps::Open;

bool SettingsVisit::Step(engine::World& world, const Tap& tap) {
    if (done_) return false;
    auto* settings = Open<game::SettingsWindow>(world);
    if (settings) {
        opened_ = true;
        // The close button is tapped only once the opening is over; until then the visit keeps its
        // turn.
        if (settings->IsOpening()) return true;
        if (auto at = CentreOf(settings->gameObject(), "Close")) {
            engine::Log::Info("Autoplay: close the settings window");
            tap(*at);
            done_ = true;
        } else {
            engine::Log::Error("Autoplay: the settings window has no close button");
            done_ = true;
        }
        return true;
    }
    auto* home = Open<game::HomeWindow>(world);
    // With no home screen the visit yields but is not done, so it can still start later.
    if (!home || home->IsOpening()) return home != nullptr && !opened_;
    if (opened_) return false;
    if (tappedAt_ >= 0) {
        // The button is tapped once; the frames since then decide between waiting and giving up.
        if (world.frameCount() - tappedAt_ < kPatienceFrames) return true;
        engine::Log::Error("Autoplay: the home screen's settings button opened no settings window");
        done_ = true;
        return false;
    }
    if (auto at = CentreOf(home->gameObject(), "SettingsButton")) {
        engine::Log::Info("Autoplay: open the settings from the home screen");
        tap(*at);
        tappedAt_ = world.frameCount();
        return true;
    }
    engine::Log::Error("Autoplay: the home screen has no settings button");
    done_ = true;
    return false;
}

}  // namespace storeyline
