/*
 * Fills the places with rings over time, hands rings out from the front and takes lifted ones back
 * from the rear. A place is bound to its ring through the ring's take event, which frees the place
 * at once. A lifted ring reports through its own event, gets a place before it flies, and counts
 * as resting only after landing. Flights hold references to their ring and target, and check them
 * on landing because either may be gone by then.
 */
#include "game/activities/pool/SwimmingCirclesStack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/activities/pool/SwimmingCircle.h"

namespace game {

static const engine::ComponentRegistration<CirclePlace> STOREYLINE_UNIQUE_NAME(placeRegistration)("CirclePlace");
static const engine::ComponentRegistration<SwimmingCirclesStack> STOREYLINE_UNIQUE_NAME(stackRegistration)("SwimmingCirclesStack");

bool CirclePlace::CirclePlaced() const {
    auto* circle = Circle();
    return circle && circle->InStack();
}

void CirclePlace::AssignCircle(SwimmingCircle& circle) {
    // Ends the tie to an earlier ring, whose later take would otherwise empty this place.
    taken_.Disconnect();
    circle_ = engine::Ref<SwimmingCircle>(&circle);
    taken_ = circle.OnTakeFromStack.Subscribe([this] {
        taken_.Disconnect();
        circle_.Reset();
    });
}

void SwimmingCirclesStack::Start() { StartCoroutine(Fill()); }

void SwimmingCirclesStack::OnDestroy() { liftConnections_.Clear(); }

// With three places and a delay of 0.5, rings appear at places 2, 1 and 0 after 0, 0.5 and 1
// second; no wait follows the last.
engine::Routine SwimmingCirclesStack::Fill() {
    // From the back of the list: the front places are the ones handed out first.
    for (int i = static_cast<int>(circlesPlaces.size()) - 1; i >= 0; --i) {
        auto* place = circlesPlaces[static_cast<size_t>(i)].Get();
        if (place && Factory) {
            auto& at = place->transform();
            if (auto* circle = Factory->Create(swimmingCirclePrefab, at.position(), at.rotation(), &transform())) {
                circle->Initialize(transform());
                place->AssignCircle(*circle);
                made_.emplace_back(circle);
                liftConnections_ += circle->OnLifted.Subscribe([this](SwimmingCircle& c) { ReturnCirce(c); });
            }
        }
        if (i > 0) co_await engine::WaitForSeconds{initializationDelay};
    }
}

bool SwimmingCirclesStack::SwimmingCirclesAvailable() const {
    for (auto& ref : circlesPlaces)
        if (ref && ref->CircleAssigned()) return true;
    return false;
}

SwimmingCircle* SwimmingCirclesStack::TryTakeSwimmingCircle(engine::Transform& owner, std::function<void()> callback) {
    CirclePlace* giver = nullptr;
    for (auto& ref : circlesPlaces)
        if (ref && ref->CircleAssigned()) {
            giver = ref.Get();
            break;
        }
    if (!giver) return nullptr;
    // Read before the take, because the take event empties the place.
    SwimmingCircle* circle = giver->Circle();
    circle->TakeFromStack();
    engine::Ref<engine::GameObject> ownerRef(&owner.gameObject());
    engine::Ref<SwimmingCircle> circleRef(circle);
    // The owner's position is read once, at take-off. Starting this flight also ends a flight home
    // still under way, since a ring can be taken before it lands.
    circle->Fly(engine::Tweens::Jump(circle->transform(), owner.position(), jumpSettings.JumpPower,
                                     jumpSettings.JumpNumber, jumpSettings.Duration)
                    .OnComplete([ownerRef, circleRef, callback = std::move(callback)] {
                        auto* o = ownerRef.Get();
                        auto* c = circleRef.Get();
                        // An owner gone meanwhile (its resident left the level) takes nothing.
                        if (!o || !c) return;
                        c->transform().SetRotation(o->transform().rotation());
                        c->Wear(o->transform());
                        if (callback) callback();
                    }));
    return circle;
}

void SwimmingCirclesStack::ReturnCirce(SwimmingCircle& circle) {
    CirclePlace* free = nullptr;
    // Searched from the rear: with places 0 and 1 free and 2 held, the ring goes to place 1.
    // Without a free place it flies to the stack's own position.
    for (auto it = circlesPlaces.rbegin(); it != circlesPlaces.rend(); ++it)
        if (*it && !(*it)->CircleAssigned()) {
            free = it->Get();
            break;
        }
    engine::Transform* target = &transform();
    if (free) {
        // Assigned before the flight, so a second ring lifted meanwhile picks another place.
        free->AssignCircle(circle);
        target = &free->transform();
    }
    engine::Ref<engine::GameObject> targetRef(&target->gameObject());
    engine::Ref<SwimmingCircle> circleRef(&circle);
    circle.Fly(engine::Tweens::Jump(circle.transform(), target->position(), jumpSettings.JumpPower,
                                    jumpSettings.JumpNumber, jumpSettings.Duration)
                   .OnComplete([this, targetRef, circleRef] {
                       auto* c = circleRef.Get();
                       if (!c) return;
                       if (auto* t = targetRef.Get()) c->transform().SetRotation(t->transform().rotation());
                       // Marked as in the stack before the bounce, so the ring that just landed
                       // bounces with the others.
                       c->OnPutToStack();
                       StackBounce();
                   }));
}

void SwimmingCirclesStack::StackBounce() {
    // Rings still in the air have a place but are not in the stack, so they are skipped.
    for (auto& ref : circlesPlaces)
        if (ref && ref->CirclePlaced()) ref->Circle()->Bounce();
}

}  // namespace game
