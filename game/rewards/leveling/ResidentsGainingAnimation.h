#pragma once

#include "game/rewards/leveling/ResidentsGainingSettings.h"

#include <functional>

namespace game {

class IUIFactory;

// Residents moving in, on the heads-up display: a "+n" rises and fades, and n icons pop up and fly to
// the residents counter, which bumps as each arrives.
class ResidentsGainingAnimation {
public:
    ResidentsGainingAnimation(const ResidentsGainingSettings& settings, IUIFactory* uiFactory)
        : Settings(settings), UIFactory(uiFactory) {}

    // onComplete runs once the last icon has arrived, and never for a count of 0 or less. Without a
    // heads-up display to fly to it runs at once, so what the animation stands for is not lost.
    void ResidentsGaining(int count, std::function<void()> onComplete);

    const ResidentsGainingSettings& Settings;
    IUIFactory* UIFactory;
};

}  // namespace game
