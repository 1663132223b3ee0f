#pragma once

#include "app/autoplay/Errand.h"

namespace engine {
class GameObject;
}

namespace storeyline {

// Walks where the tutorial's arrow points the builder, as a player reading the tutorial would; gives a
// target up after a while, since not every place an arrow shows has something to do at once.
class TutorialArrowErrand : public Errand {
public:
    const char* name() const override { return "follow the tutorial arrow"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    const engine::GameObject* target_ = nullptr;
    ErrandClock clock_;
};

}  // namespace storeyline
