#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"
#include "game/ui/confetti/IMakeConfetti.h"

#include <vector>

namespace engine {
struct Collision;
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine
namespace engine::di {
class SignalBus;
}

namespace game {

// One prepared way for a brick to break: its shards fly apart, then shrink away.
class BrickShards : public engine::Component {
public:
    static constexpr float kShrinkPerFrame = 0.98f;
    static constexpr float kExplosionRadius = 10;

    float scaleTimeLimit = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> shards;
    float deactivateColliderTime = 1;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;

    void Activate(const engine::Vector3& position);
    void AddForce(const engine::Vector3& position);

    template <class R>
    static void Reflect(R& r) {
        r.Field("scaleTimeLimit", &BrickShards::scaleTimeLimit)
            .Field("shards", &BrickShards::shards)
            .Field("deactivateColliderTime", &BrickShards::deactivateColliderTime)
            .Field("colliders", &BrickShards::colliders)
            .Field("rigidbodies", &BrickShards::rigidbodies);
    }

private:
    engine::Routine Shrink();
    engine::Routine DisableColliders();
};

// A brick of the old house: the crusher's touch bursts it once into one of its shard sets.
class OldHouseBrick : public engine::Component {
public:
    engine::Event<> OnComplete;
    float destroyTime = 2;
    float completeTime = 0.5f;
    engine::Ref<engine::MeshRenderer> mainMeshRenderer;
    std::vector<engine::Ref<BrickShards>> shards;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
    bool activate = false;

    void Activate(const engine::Vector3& position);
    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("destroyTime", &OldHouseBrick::destroyTime)
            .Field("completeTime", &OldHouseBrick::completeTime)
            .Field("mainMeshRenderer", &OldHouseBrick::mainMeshRenderer)
            .Field("shards", &OldHouseBrick::shards)
            .Field("collider", &OldHouseBrick::collider)
            .Field("rigidbody", &OldHouseBrick::rigidbody);
    }

private:
    engine::Routine CompleteLater();
    engine::Routine DestroyLater();
};

// The old house on a site: complete once every brick has burst and reported, when the ground under it
// takes its new asphalt look.
class OldHouse : public engine::Component, public IMakeConfetti {
public:
    engine::Event<> MakeConfettiEvent;
    engine::EditorEvent OnOldHouseComplete;
    engine::Event<> Complete;
    std::vector<engine::Ref<OldHouseBrick>> oldHouseBricks;
    std::vector<engine::Ref<engine::MeshRenderer>> asphaltRenderers;
    engine::Color newAsphaltMaterial{0.25f, 0.25f, 0.27f, 1};
    int completeBrickCount = 0;

    engine::Event<>& MakeConfetti() override { return MakeConfettiEvent; }
    bool AllBricksCompleted() const { return completeBrickCount >= static_cast<int>(oldHouseBricks.size()); }
    // Bursts every brick from the house's own position.
    void Complete_DEBUG();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("OnOldHouseComplete", &OldHouse::OnOldHouseComplete)
            .Field("oldHouseBricks", &OldHouse::oldHouseBricks)
            .Field("asphaltRenderers", &OldHouse::asphaltRenderers)
            .Field("newAsphaltMaterial", &OldHouse::newAsphaltMaterial)
            .Method("Complete_DEBUG", &OldHouse::Complete_DEBUG);
    }

private:
    void BrickCompleted();

    engine::Connections connections_;
};

// Ends the demolition step and reports the house done.
class OldHouseObservable : public engine::Component, public ITaskFinisherObservable {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<OldHouse> house;

    void OnEnable() override;
    void OnDisable() override { connection_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("house", &OldHouseObservable::house).Inject(&OldHouseObservable::SignalBus);
    }

private:
    engine::Connection connection_;
};

// The crusher's front: bricks it touches burst, with a puff of dust and the brick's sound.
class BrickDestructor : public engine::Component {
public:
    static constexpr float kDustRise = 0.3f;
    static constexpr float kDustSpread = 0.45f;

    engine::di::SignalBus* SignalBus = nullptr;
    engine::TemplateRef brickDirtVFX;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("brickDirtVFX", &BrickDestructor::brickDirtVFX).Inject(&BrickDestructor::SignalBus);
    }
};

}  // namespace game
