#pragma once

namespace game {

// Fired by AppRoot once the loader scene starts; the start sequence is bound to it.
struct StartApp {};
// Fired by the start sequence once the game scene is loaded and active.
struct GameSceneLoaded {};

struct SceneNames {
    static constexpr const char* Loader = "Loader";
    static constexpr const char* Game = "Game";
};

}  // namespace game
