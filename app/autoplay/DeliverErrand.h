#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {
class HoldableDropZone;
}

namespace storeyline {

// Carries a loose object to a drop zone that has not taken one yet: walk onto the object so the
// builder's hands take it, then into the zone. A zone not served within a while is left for good.
class DeliverErrand : public Errand {
public:
    const char* name() const override { return "deliver an object to its drop zone"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<game::HoldableDropZone> zone_;
    ErrandClock clock_;
    std::vector<engine::Ref<game::HoldableDropZone>> givenUp_;
};

}  // namespace storeyline
