/*
 * Builds a car park from the input and runs it for 600 frames, asking its requesters for cars to
 * come in and go out while checking that car positions stay finite. Timers and world advance by
 * the same step each frame, timers first.
 */
#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/activities/post/PostDeliveryCar.h"
#include "game/activities/vehicles/CarRequester.h"
#include "game/foundation/timers/TimerDispatcher.h"

#include <cmath>

namespace fuzz {

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

int CarParkLoad(const uint8_t* data, size_t size) {
    QuietLog();
    // The input is a car park's template: its spline paths, chains, requester and, when it has them, a
    // post car's states. The shipped car templates stand beside it.
    ResourceOverride file("Templates/FuzzCarPark.json", data, size);
    engine::World world;
    game::TimerDispatcher timers;
    engine::GameObject* park = engine::Instantiate(engine::TemplateRef{"Templates/FuzzCarPark"});
    if (!park) return 0;
    auto requesters = park->GetComponentsInChildren<game::CarRequester>(true);
    for (int frame = 0; frame < 600; ++frame) {
        timers.Tick(0.05f, 0.05f);
        world.Step(0.05f);
        // At 0.05 seconds a frame the run lasts 30 seconds. Cars are called in at frames 0, 150,
        // 300 and 450 and sent out 100 frames later, which leaves 5 seconds for arriving and 2.5
        // before the next call.
        if (frame % 150 == 0)
            for (auto* r : park->GetComponentsInChildren<game::CarRequester>(true)) r->RequestCarIn({});
        if (frame % 150 == 100)
            for (auto* r : park->GetComponentsInChildren<game::CarRequester>(true)) r->RequestCarOut({});
        for (auto* r : park->GetComponentsInChildren<game::CarRequester>(true))
            if (auto* car = r->CarInstance())
                Check(Finite(car->transform().position()), "a car stays somewhere on the map");
    }
    (void)requesters;
    engine::DestroyImmediate(park);
    // One more step runs whatever is still pending once the park is gone.
    world.Step(0.05f);
    return 0;
}

}  // namespace fuzz
