/*
 * Breaks a house brick by brick. A BrickDestructor's trigger calls Activate on the brick it meets,
 * which hides itself, starts one shard set and later raises OnComplete. OldHouse counts those
 * reports and, when the count equals the size of its list, raises Complete, which
 * OldHouseObservable passes on as a signal and a finished task. The bricks must be listed in Awake
 * before OnEnable subscribes to them.
 */
#include "game/activities/vehicles/OldHouse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/vehicles/OldBrickDestructed.h"

namespace game {

static const engine::ComponentRegistration<BrickShards> STOREYLINE_UNIQUE_NAME(shardsRegistration)("BrickShards");
static const engine::ComponentRegistration<OldHouseBrick> STOREYLINE_UNIQUE_NAME(brickRegistration)("OldHouseBrick");
static const engine::ComponentRegistration<OldHouse> STOREYLINE_UNIQUE_NAME(houseRegistration)("OldHouse");
static const engine::ComponentRegistration<OldHouseObservable> STOREYLINE_UNIQUE_NAME(observableRegistration)("OldHouseObservable");
static const engine::ComponentRegistration<BrickDestructor> STOREYLINE_UNIQUE_NAME(destructorRegistration)("BrickDestructor");

void BrickShards::Activate(const engine::Vector3& position) {
    AddForce(position);
    StartCoroutine(Shrink());
    StartCoroutine(DisableColliders());
}

void BrickShards::AddForce(const engine::Vector3& position) {
    for (auto& body : rigidbodies)
        if (auto* b = body.Get()) b->AddExplosionForce(static_cast<float>(engine::Random::Range(75, 199)), position, kExplosionRadius);
}

engine::Routine BrickShards::Shrink() {
    // After the delay the scale is multiplied once per frame, so the pace follows the frame rate:
    // 60 frames leave about 0.98^60, or 0.30, of the size.
    co_await engine::WaitForSeconds{scaleTimeLimit};
    for (;;) {
        for (auto& shard : shards)
            if (auto* s = shard.Get()) s->transform().SetLocalScale(s->transform().localScale() * kShrinkPerFrame);
        co_await engine::NextFrame{};
    }
}

engine::Routine BrickShards::DisableColliders() {
    co_await engine::WaitForSeconds{deactivateColliderTime};
    for (auto& collider : colliders)
        if (auto* c = collider.Get()) c->SetEnabled(false);
}

void OldHouseBrick::Awake() {
    if (!mainMeshRenderer) mainMeshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!collider) collider = gameObject().GetComponent<engine::Collider>();
    if (!rigidbody) rigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

void OldHouseBrick::Activate(const engine::Vector3& position) {
    // A brick can be touched again or reached by Complete_DEBUG; the flag lets it burst and report
    // once, which keeps the house's count right.
    if (activate) return;
    activate = true;
    if (auto* r = mainMeshRenderer.Get()) r->SetEnabled(false);
    if (auto* c = collider.Get()) c->SetEnabled(false);
    // Kinematic, so the hidden brick does not fall now that its collider is off.
    if (auto* b = rigidbody.Get()) b->SetIsKinematic(true);
    std::vector<BrickShards*> sets;
    for (auto& s : shards)
        if (auto* set = s.Get()) sets.push_back(set);
    if (!sets.empty()) {
        // Empty refs were left out above, so the draw is among usable sets only: with three, the
        // bounds are 0 and 2.
        BrickShards* chosen = sets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sets.size()) - 1))];
        chosen->gameObject().SetActive(true);
        chosen->Activate(position);
    }
    // Both timers start together: with the defaults the brick reports at 0.5 s and is destroyed at
    // 2 s. Keep completeTime below destroyTime, or the brick may be gone before it reports.
    StartCoroutine(CompleteLater());
    StartCoroutine(DestroyLater());
}

engine::Routine OldHouseBrick::CompleteLater() {
    co_await engine::WaitForSeconds{completeTime};
    OnComplete.Invoke();
}

engine::Routine OldHouseBrick::DestroyLater() {
    co_await engine::WaitForSeconds{destroyTime};
    engine::Destroy(&gameObject());
}

void OldHouse::Awake() {
    if (oldHouseBricks.empty())
        for (auto* brick : gameObject().GetComponentsInChildren<OldHouseBrick>(true)) oldHouseBricks.emplace_back(brick);
}

void OldHouse::OnEnable() {
    // Cleared first so that enabling again does not count a brick twice; completeBrickCount itself
    // is kept.
    connections_.Clear();
    for (auto& b : oldHouseBricks)
        if (auto* brick = b.Get()) connections_ += brick->OnComplete.Subscribe([this] { BrickCompleted(); });
}

void OldHouse::BrickCompleted() {
    ++completeBrickCount;
    // Exact match, so the finish runs once: with three bricks, reports one and two return here and
    // the third goes on. Each list entry counts, so an empty one would keep the house unfinished.
    if (completeBrickCount != static_cast<int>(oldHouseBricks.size())) return;
    engine::Log::Info("OldHouse '{0}': all {1} bricks crushed", gameObject().name(), completeBrickCount);
    Complete.Invoke();
    OnOldHouseComplete.Invoke();
    for (auto& r : asphaltRenderers)
        if (auto* renderer = r.Get()) renderer->color = newAsphaltMaterial;
    MakeConfettiEvent.Invoke();
}

void OldHouse::Complete_DEBUG() {
    const engine::Vector3 at = transform().position();
    for (auto& b : oldHouseBricks)
        if (auto* brick = b.Get()) brick->Activate(at);
}

void OldHouseObservable::OnEnable() {
    if (!house) house = gameObject().GetComponent<OldHouse>();
    connection_.Disconnect();
    if (auto* h = house.Get())
        connection_ = h->Complete.Subscribe([this] {
            // The signal needs a bus that declares it; FinishTask is raised either way.
            if (SignalBus && SignalBus->IsDeclared<OldHouseCompleted>()) SignalBus->Fire(OldHouseCompleted{house.Get()});
            FinishTask.Invoke();
        });
}

void BrickDestructor::OnTriggerEnter(engine::Collider& other) {
    if (auto* brick = other.gameObject().GetComponent<OldHouseBrick>()) brick->Activate(transform().position());
}

// Adds only the dust and the signal; the bursting is done in OnTriggerEnter.
void BrickDestructor::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->GetComponent<OldHouseBrick>()) return;
    // Without contact points the brick's own position is used.
    engine::Vector3 at = collision.contacts.empty() ? collision.gameObject->transform().position()
                                                    : collision.contacts.front().point;
    at += engine::Vector3(0, kDustRise, 0) + transform().right() * engine::Random::Range(-kDustSpread, kDustSpread);
    if (!brickDirtVFX.empty()) {
        engine::InstantiateOptions options;
        options.setPose = true;
        options.position = at;
        engine::Instantiate(brickDirtVFX, options);
    }
    if (SignalBus && SignalBus->IsDeclared<OldBrickDestructed>()) SignalBus->Fire<OldBrickDestructed>();
}

}  // namespace game
