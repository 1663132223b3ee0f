#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace game {

class GarbageBag;
class MultiHoldablesSpreader;
class ObjectsActivator;
class TrashTruck;

// One piece of litter: caught, it flies into the catcher and is gone.
class TrashObject : public engine::Component {
public:
    void Catch(const engine::Vector3& position);
    bool Caught() const { return caught_; }
    void OnDestroy() override;

    engine::Event<> OnCatch;

private:
    bool caught_ = false;
    engine::Tween hide_;
};

// A patch of litter; done when every piece is caught. Switched off unfinished (a level part closing),
// it also reports done, so what points at it moves on; a level torn down is not such a switch.
class DirtyZone : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("dirtyZone", &DirtyZone::dirtyZone).Field("trashList", &DirtyZone::trashList);
    }
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool IsComplete() const { return isComplete; }
    int TrashCatchCount() const { return trashCatchCount; }

    engine::Event<> OnComplete;
    engine::Ref<engine::GameObject> dirtyZone;
    std::vector<engine::Ref<TrashObject>> trashList;

private:
    int trashCatchCount = 0;
    bool isComplete = false;
    engine::Connections connections_;
    engine::Tween shrink_;
};

// On the player: sucks in litter it touches while there is a free hand on its back, and every full
// measure of litter makes a bag to carry.
class TrashCatcher : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("garbageBag", &TrashCatcher::garbageBag)
            .Field("holdablesSpreader", &TrashCatcher::holdablesSpreader)
            .Field("fullImage", &TrashCatcher::fullImage)
            .Field("trashWeight", &TrashCatcher::trashWeight);
        r.Method("DisableFullImage", &TrashCatcher::DisableFullImage);
    }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;
    void DisableFullImage();
    float Count() const { return count; }

    engine::Event<> OnTakeTrash;
    engine::TemplateRef garbageBag;
    engine::Ref<MultiHoldablesSpreader> holdablesSpreader;
    engine::Ref<engine::GameObject> fullImage;
    float trashWeight = 0.0715f;

private:
    float count = 0;
    std::vector<engine::Ref<engine::GameObject>> bags_;
};

// Where bags of litter are thrown into the truck, one at a time, the last dropped first.
class TrashDropZone : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("jumpTarget", &TrashDropZone::jumpTarget)
            .Field("trashTruck", &TrashDropZone::trashTruck)
            .Field("timeLimit", &TrashDropZone::timeLimit);
    }
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;
    size_t Waiting() const { return garbageBagList.size(); }

    engine::Ref<engine::GameObject> jumpTarget;
    engine::Ref<TrashTruck> trashTruck;
    float timeLimit = 0.4f;

private:
    void Jump();

    std::vector<engine::Ref<GarbageBag>> garbageBagList;
    float time = 0;
    engine::Ref<TrashCatcher> trashCatcher;
    engine::Connection truckDone_;
    std::vector<engine::Tween> tweens_;
};

// The clean-up as a whole: done when the truck has driven off with its load.
class TrashZoneActivity : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("objectsActivator", &TrashZoneActivity::objectsActivator);
        r.Method("Complete", &TrashZoneActivity::Complete);
    }
    void Complete();

    engine::Event<> OnComplete;
    engine::Ref<ObjectsActivator> objectsActivator;
};

}  // namespace game
