/*
 * Hangs loose objects from a holder by physics joints and takes them down again. A trigger entry
 * makes JointableHolder pick a free connection; the object then records its pose and becomes
 * dynamic, and the connection moves it into place and adds the joint. Both ways down go through
 * the connection, which destroys the joint before it tells the object: the drop zone leaves the
 * object where it is, while the return zone puts it back at its recorded pose. WirePlaceholder
 * stands apart and only keeps a line stretched between two objects.
 */
#include "game/abilities/holding/Jointable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/HoldingTriggers.h"

#include <algorithm>
#include <cmath>

namespace game {

static const engine::ComponentRegistration<Jointable> STOREYLINE_UNIQUE_NAME(jointable)("Jointable");
static const engine::ComponentRegistration<JointableConnection> STOREYLINE_UNIQUE_NAME(connection)("JointableConnection");
static const engine::ComponentRegistration<JointableHolder> STOREYLINE_UNIQUE_NAME(holder)("JointableHolder");
static const engine::ComponentRegistration<JointableDropZone> STOREYLINE_UNIQUE_NAME(dropZone)("JointableDropZone");
static const engine::ComponentRegistration<JointableReturnZone> STOREYLINE_UNIQUE_NAME(returnZone)("JointableReturnZone");
static const engine::ComponentRegistration<WirePlaceholder> STOREYLINE_UNIQUE_NAME(wire)("WirePlaceholder");

namespace {
// The layer a one-layer mask names; none for an empty mask.
int LayerOfMask(std::uint32_t mask) {
    // The logarithm of zero is minus infinity and can't become a layer; -1 makes
    // Jointable::Connect leave the layer alone.
    if (mask == 0) return -1;
    // The mask must have a single bit set: 256 gives log2 = 8, so layer 8.
    return static_cast<int>(std::lround(std::log2(static_cast<double>(mask))));
}
}  // namespace

void Jointable::Awake() {
    initialLayer_ = gameObject().layer();
    // A return zone may send back an object never connected: it goes to where it was placed.
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

void Jointable::SetKinematic(bool kinematic) {
    if (auto* body = rigidbody.Get()) body->SetIsKinematic(kinematic);
}

void Jointable::Connect(JointableHolder& holder, JointableConnection& connection) {
    holder_ = &holder;
    connection_ = &connection;
    SetKinematic(false);
    const int layer = LayerOfMask(holder.JointableLayer);
    if (layer >= 0) gameObject().SetLayer(engine::ClampLayer(layer));
    // Read before JointableConnection::Connect moves the object, because Return brings it back to
    // this pose.
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

void Jointable::Disconnect() {
    holder_.Reset();
    SetKinematic(true);
    gameObject().SetLayer(initialLayer_);
}

void Jointable::Return() {
    SetKinematic(true);
    PlaceAtStart();
    holder_.Reset();
    gameObject().SetLayer(initialLayer_);
}

void Jointable::PlaceAtStart() {
    // Body and transform get the same pose so that they agree; without a body the transform alone
    // is moved.
    if (auto* body = rigidbody.Get()) {
        body->SetPosition(startPosition_);
        body->SetRotation(startRotation_);
    }
    transform().SetPositionAndRotation(startPosition_, startRotation_);
}

void JointableConnection::Connect(Jointable& jointable, JointableHolder& holder) {
    jointable_ = &jointable;
    if (auto* place = jointablePlace.Get()) {
        const auto p = place->transform().position();
        if (auto* b = jointable.rigidbody.Get()) b->SetPosition(p);
        jointable.transform().SetPosition(p);
    }
    // Added after the move, so the joint is created with the object already at its place. Each
    // hold gets a new joint, kept in joint_ so that Return or Disconnect can destroy it.
    auto* joint = jointable.gameObject().AddComponent<engine::CharacterJoint>();
    joint->SetAnchor(holder.JointSettings.Anchor);
    joint->SetConnectedBody(body.Get());
    joint_ = joint;
}

void JointableConnection::Return() {
    auto* held = jointable_.Get();
    if (auto* joint = joint_.Get()) engine::Destroy(joint);
    joint_.Reset();
    if (held) held->Return();
    // Clearing this frees the place, as JointableHolder::OnEnter skips connections that still have
    // a jointable.
    jointable_.Reset();
}

// Same teardown as Return, but the object stays at its current pose.
void JointableConnection::Disconnect() {
    auto* held = jointable_.Get();
    if (auto* joint = joint_.Get()) engine::Destroy(joint);
    joint_.Reset();
    if (held) held->Disconnect();
    jointable_.Reset();
}

void JointableHolder::FindConnections() {
    // Replaces the whole list, including entries wired by hand. The new order decides which
    // connection is filled first.
    connections.clear();
    for (auto* c : gameObject().GetComponentsInChildren<JointableConnection>(true)) connections.emplace_back(c);
}

void JointableHolder::Awake() {
    if (auto* trigger = TriggerOf(collisionTrigger, *this))
        entered_ = trigger->OnEnter.Subscribe([this](Jointable& j) { OnEnter(j); });
}

void JointableHolder::OnEnter(Jointable& jointable) {
    // An object that already hangs somewhere is left there when it touches another holder.
    if (jointable.Holder()) return;
    for (auto& ref : connections) {
        auto* free = ref.Get();
        // With the first connection taken and the second free, the object goes to the second. When
        // none is free nothing happens, and the object must enter again to get another try.
        if (!free || free->GetJointable()) continue;
        jointable.Connect(*this, *free);
        free->Connect(jointable, *this);
        return;
    }
}

void JointableDropZone::Start() {
    if (auto* trigger = TriggerOf(collisionTrigger, *this))
        entered_ = trigger->OnEnter.Subscribe([this](Jointable& j) {
            // Objects that hang from no holder pass through without an event.
            if (!j.Holder()) return;
            if (auto* c = j.Connection()) c->Disconnect();
            // Raised after the disconnect, so listeners get the object already off its joint.
            JointableDropped.Invoke(j);
        });
}

void JointableReturnZone::AddJointable(Jointable& jointable) { jointables.emplace_back(&jointable); }

// Queued because the list is only trimmed at the start of the next pass. Each request erases one
// entry, so an object added twice needs two removals.
void JointableReturnZone::RemoveJointable(Jointable& jointable) { jointablesToRemove_.emplace_back(&jointable); }

void JointableReturnZone::FindJointable() {
    jointables.clear();
    for (auto* j : gameObject().GetComponentsInChildren<Jointable>(true)) jointables.emplace_back(j);
}

// Without a box on this object, passes still trim the list but send nothing back.
void JointableReturnZone::Start() { allowedZone_ = gameObject().GetComponent<engine::BoxCollider>(); }

void JointableReturnZone::Update() {
    ReturnZonePass(jointables, jointablesToRemove_, allowedZone_.Get(), [](Jointable& jointable) {
        auto* connection = jointable.Connection();
        // The connection reference outlives the hold, so the holder must be checked too. A hanging
        // object goes back through its connection, which also removes the joint and frees the
        // place.
        if (jointable.Holder() && connection) {
            connection->Return();
            return;
        }
        engine::Log::Warning("How did this happen? :surprised:");
        jointable.PlaceAtStart();
    });
}

void WirePlaceholder::Awake() { line_ = gameObject().GetComponent<engine::LineRenderer>(); }

void WirePlaceholder::Update() {
    auto* line = line_.Get();
    // With either end missing the line keeps its last points.
    if (!line || !from || !to) return;
    line->positions.resize(2);
    line->positions[0] = from->transform().position();
    line->positions[1] = to->transform().position();
}

}  // namespace game
