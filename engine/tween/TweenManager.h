#pragma once

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class World;

// The world's tweens, advanced once per frame in the Tweens phase. A tween created during a frame
// first moves on the next frame. Reach it as world.Service<TweenManager>() or through Tweens.
class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Kills the top-level tweens of the target; complete runs their completion first. Returns how many.
    int Kill(const TweenTarget& target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const TweenTarget& target);
    bool IsTweening(const TweenTarget& target) const;
    // Top-level tweens still alive (sequences count once).
    int ActiveCount() const;

    // Takes a new tween; it starts on the next frame.
    std::weak_ptr<detail::TweenCore> Add(std::shared_ptr<detail::TweenCore> core);
    World& world() const { return world_; }

    void Update();

private:
    void ActivatePending();
    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;
    bool updating_ = false;
    Connection hook_;
};

}  // namespace engine
