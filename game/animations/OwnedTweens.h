#pragma once

#include "engine/tween/Tween.h"

#include <algorithm>
#include <vector>

namespace game {

// The tweens a component started, so that it can end them when it goes.
class OwnedTweens {
public:
    template <class T>
    T Add(T tween) {
        std::erase_if(list_, [](const engine::Tween& t) { return !t.IsActive(); });
        list_.push_back(engine::Tween(tween));
        return tween;
    }
    void KillAll() {
        for (auto& t : list_) t.Kill();
        list_.clear();
    }

private:
    std::vector<engine::Tween> list_;
};

}  // namespace game
