#pragma once

#include "game/foundation/levels/Level.h"

#include <memory>
#include <tuple>

namespace engine {
class GameObject;
}
namespace engine::di {
class SignalBus;
}

namespace game {

// Interfaces the level-ending signals are also delivered under.
struct ILevelEnding {
    virtual ~ILevelEnding() = default;
};
struct ILevelEnded {
    virtual ~ILevelEnded() = default;
};

struct PrepareLevel {
    std::shared_ptr<const game::Level> Level;
};
struct LevelReadyToStart {
    std::shared_ptr<const game::Level> Level;
};
struct LevelStarted {};
struct LevelCompleting : ILevelEnding {
    using Interfaces = std::tuple<ILevelEnding>;
};
struct LevelCompleted : ILevelEnded {
    using Interfaces = std::tuple<ILevelEnded>;
};
struct LevelFailing : ILevelEnding {
    using Interfaces = std::tuple<ILevelEnding>;
};
struct LevelFailed : ILevelEnded {
    using Interfaces = std::tuple<ILevelEnded>;
};
struct LevelRestarting : ILevelEnding {
    using Interfaces = std::tuple<ILevelEnding>;
};
struct SwitchingToHome {};
struct SwitchingToGame {};
struct SwitchToSettings {};
// Opens the shop screen; declared with the shop, which binds the screen to it.
struct SwitchToShop {};
struct SkippingHome {};
struct LevelInitialized {};
struct ShowDebugAd {};
struct MoveToNextLevel {};
struct ResetLevelRelated {};


// An object of the completion zone that has just become relevant (the zone, the opened window, the
// completed marker).
struct LevelCompletingZoneUpdated {
    engine::GameObject* LevelCompletingZonePart = nullptr;
};

class LevelCompletedWindow;

// Fired by the level-completed window once it is open, with itself.
struct LevelCompletedWindowOpened {
    LevelCompletedWindow* Window = nullptr;
};

// Declares every level signal, in the game base's order. Declaring twice is harmless.
void DeclareLevelSignals(engine::di::SignalBus& bus);

}  // namespace game
