#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/activities/vehicles/CarStates.h"
#include "game/foundation/states/SimpleStateMachine.h"
#include "game/foundation/states/State.h"

#include <vector>

namespace game {

class ProductStack;
class PostDeliveryCarStateMachine;

struct RotatableDoor {
    template <class R>
    static void Reflect(R& r) {
        r.Field("Door", &RotatableDoor::Door)
            .Field("OpenedRotation", &RotatableDoor::OpenedRotation)
            .Field("ClosedRotation", &RotatableDoor::ClosedRotation)
            .Field("Opened", &RotatableDoor::Opened);
    }
    engine::Ref<engine::GameObject> Door;
    engine::Vector3 OpenedRotation{0, 0, 0};
    engine::Vector3 ClosedRotation{0, 0, 0};
    bool Opened = false;
};

// The post car's doors: all of them swing open or shut together.
class DoorsRotation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("doors", &DoorsRotation::doors).Field("duration", &DoorsRotation::duration).Field("ease", &DoorsRotation::ease);
        r.Method("Open", &DoorsRotation::Open).Method("Close", &DoorsRotation::Close);
    }
    std::vector<RotatableDoor> doors;
    float duration = 1;
    engine::Ease ease = engine::Ease::InOutSine;

    // Each does nothing when the doors already stand so.
    void Open();
    void Close();
    bool Opened() const { return opened_; }

    void OnDestroy() override { sequence_.Kill(); }

private:
    void Turn(bool open);
    engine::Sequence sequence_;
    bool opened_ = false;
};

// Throws the newspapers shown in the car, one per call, onto the stack's next slot.
class DropPostAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnDrop", &DropPostAnimation::OnDrop)
            .Field("JumpPower", &DropPostAnimation::JumpPower)
            .Field("JumpNumber", &DropPostAnimation::JumpNumber)
            .Field("JumpDuration", &DropPostAnimation::JumpDuration)
            .Field("JumpEase", &DropPostAnimation::JumpEase)
            .Field("RotationEase", &DropPostAnimation::RotationEase)
            .Field("dummyNewsPapers", &DropPostAnimation::dummyNewsPapers);
    }
    engine::EditorEvent OnDrop;
    float JumpPower = 1;
    int JumpNumber = 1;
    float JumpDuration = 0.5f;
    engine::Ease JumpEase = engine::Ease::InOutQuart;
    engine::Ease RotationEase = engine::Ease::InOutQuart;
    std::vector<engine::Ref<engine::GameObject>> dummyNewsPapers;

    // An empty sequence, complete at once, when every dummy was thrown already.
    engine::Sequence Animate(const engine::Transform& target);
    int Dropped() const { return dropped_; }

    void LateUpdate() override;
    void OnDestroy() override { owned_.Kill(); }

private:
    int dropped_ = 0;
    engine::Sequence owned_;
    std::vector<engine::Ref<engine::GameObject>> landed_;
};

class PostDeliveryCar : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("DoorsRotation", &PostDeliveryCar::DoorsRotation).Field("DropPostAnimation", &PostDeliveryCar::DropPostAnimation);
    }
    engine::Ref<game::DoorsRotation> DoorsRotation;
    engine::Ref<game::DropPostAnimation> DropPostAnimation;
};

class PostDeliveryCarState : public TypedState<PostDeliveryCarState, PostDeliveryCarStateMachine> {
public:
    void FindReferences() override;

protected:
    template <class T>
    void Switch();
    engine::Ref<PostDeliveryCarStateMachine> machine_;
};

class PostDeliveryCarStateMachine : public SimpleStateMachine<PostDeliveryCarState> {
public:
    template <class R>
    static void Reflect(R& r) {
        SimpleStateMachine::Reflect(r);
    }
};

template <class T>
void PostDeliveryCarState::Switch() {
    // The states are the template's: one it lacks is logged and the car stays as it is.
    if (auto* m = machine_.Get()) m->template TryEnter<T>();
}

// The visit at the post office: the doors open and the papers fly onto the stack one by one.
class DropPost : public PostDeliveryCarState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("itemsToDropRange", &DropPost::itemsToDropRange)
            .Field("delayBetweenDrops", &DropPost::delayBetweenDrops)
            .Field("delayBeforeDrop", &DropPost::delayBeforeDrop)
            .Field("newsPaperStack", &DropPost::newsPaperStack)
            .Field("cars", &DropPost::cars);
    }
    // The first included, the second not.
    engine::Vector2 itemsToDropRange{2, 5};
    float delayBetweenDrops = 0.3f;
    float delayBeforeDrop = 1;
    engine::Ref<ProductStack> newsPaperStack;
    engine::Ref<CarRequester> cars;

    // How many papers a visit brings to a stack with room for countLeft: the range's draw, or its
    // first value when the range is empty, kept within 0 and the room.
    static int ItemsToDrop(int first, int second, int countLeft);

    game::DoorsRotation* Doors() const;
    game::DropPostAnimation* Animation() const;
    int itemsToDrop = 0;

    void FindReferences() override;
    void Enter() override;

private:
    engine::Routine DropNewspapers();
    engine::Ref<PostDeliveryCar> postDeliveryCar_;
    engine::Sequence flight_;
};

class PostDeliveryCarInbound : public CarTravel<PostDeliveryCarState, DropPost, true> {};
class WaitingForPostDeliveryCar : public WaitForCarState<PostDeliveryCarState, PostDeliveryCarInbound> {};
class PostDeliveryCarOutbound : public CarTravel<PostDeliveryCarState, WaitingForPostDeliveryCar, false> {};

}  // namespace game
