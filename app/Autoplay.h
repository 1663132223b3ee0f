#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace storeyline {

// Plays the game by hand, as a finger would: through the real pointer input, it taps the home screen
// away, then holds a drag whose direction, seen through the main camera, points the player at the
// level's completion zone, lets go once the level ends and taps the level-completed window on.
// Headless demos and end-to-end runs use it; it knows nothing the player could not see.
class Autoplay {
public:
    explicit Autoplay(engine::World& world);
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Hooks into the world's input phase, before the input layer reads this frame's pointer events.
    void Start();
    void Stop();

    int levelsCompleted() const { return levelsCompleted_; }

private:
    void Frame();
    // Each pointer change goes where a finger's would: to the canvas first, and to the game's input
    // when no canvas element takes it.
    void Down(engine::Vector2 at);
    void Move(engine::Vector2 at);
    void Up(engine::Vector2 at);
    void Tap(engine::Vector2 at);
    void Release();
    engine::Vector2 ScreenCentre() const;

    engine::World& world_;
    engine::Connection hook_;
    bool holding_ = false;
    long waitUntilFrame_ = 0;
    long completedSeenAt_ = -1;
    bool completedTapped_ = false;
    int levelsCompleted_ = 0;
    engine::Vector2 holdStart_{0, 0};
    engine::Vector2 pointer_{0, 0};
};

}  // namespace storeyline
