/*
 * Keeps a tree of local poses and derives world poses from it on demand. Setters store local
 * values, raise the version and mark the subtree stale; the next read of a matrix rebuilds it from
 * the parents down. World-space setters first convert into the parent's space, then go the same
 * way. Reparenting and sibling moves also keep child lists, scene roots, observer counts and
 * versions in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
// Most turns set come at unit length already, to a float's last bits (an animator's blend, a turn read
// from another transform): those are kept as they are, sparing a root and four divisions a joint.
Quaternion Unitised(const Quaternion& q) {
    // The test is on the squared length, so a quaternion scaled by 2 gives 4 and is normalised.
    const float d = glm::dot(q, q);
    return d > 1 - 4e-7f && d < 1 + 4e-7f ? q : glm::normalize(q);
}
}  // namespace

void Transform::MarkDirty() {
    // Raised before the notices go out, so an observer that reads version() in its callback
    // already sees the new value.
    ++ownVersion_;
    Invalidate();
}

void Transform::Invalidate() {
    // Walked on below unless both caches were stale already: either one clean may have cleaned children.
    const bool wasDirty = dirty_ && rotationDirty_;
    // Both flags are set before observers are told, so one that reads this matrix in its callback
    // gets a fresh one.
    dirty_ = true;
    rotationDirty_ = true;
    NotifyObservers();
    // A subtree's count covers every transform below it: none there told of every change, none to visit.
    if (wasDirty && observed_ == 0) return;
    for (auto* c : children_)
        if (!wasDirty || c->observed_ > 0) c->Invalidate();
}

void Transform::CountObservers(long change) {
    // Starts at this transform and goes up to the root, since each count covers its own whole
    // subtree. A negative change takes observers away.
    for (Transform* t = this; t; t = t->parent_) t->observed_ += change;
}

void Transform::AddObserver(TransformObserver& observer) {
    observers_.push_back(&observer);
    if (observer.toldOfEveryChange()) CountObservers(1);
}

void Transform::RemoveObserver(TransformObserver& observer) {
    // An observer added twice is erased twice, so the count drops by the number removed, not by
    // one.
    auto removed = std::erase(observers_, &observer);
    if (removed && observer.toldOfEveryChange()) CountObservers(-static_cast<long>(removed));
}

void Transform::AttachTo(Transform& parent) {
    parent.children_.push_back(this);
    parent_ = &parent;
    if (observed_) parent.CountObservers(observed_);
}

Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = Unitised(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Applied right to left: scale, then rotation, then translation. The parent's matrix is
        // brought up to date first by the recursion, which keeps a clean matrix from sitting below
        // a stale one.
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    // Column 3 of the matrix holds the translation. A root skips the matrix, its local position
    // being the world one.
    return Vector3(localToWorldMatrix()[3]);
}
Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (rotationDirty_) {
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        rotationDirty_ = false;
    }
    return worldRotation_;
}
// Multiplies per axis up the parents and is not cached: 2 on the parent and 3 here give 6.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }
Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }

namespace {
// A world position or rotation in the space of the given parent (none: the world's).
Vector3 LocalPoint(const Transform* parent, const Vector3& p) {
    return parent ? Vector3(parent->worldToLocalMatrix() * Vector4(p, 1.0f)) : p;
}
Quaternion LocalTurn(const Transform* parent, const Quaternion& q) {
    // Solves parent * local = q for local: under a parent yawed 90 degrees, a wanted world yaw of
    // 120 becomes 30.
    return parent ? glm::inverse(parent->rotation()) * q : q;
}
}  // namespace

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(LocalPoint(parent_, p)); }
void Transform::SetRotation(const Quaternion& q) { SetLocalRotation(LocalTurn(parent_, q)); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
// One change, so what observes it hears of it once.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = LocalPoint(parent_, p);
    localRotation_ = Unitised(LocalTurn(parent_, q));
    MarkDirty();
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
void Transform::SetForward(const Vector3& direction) { SetRotation(math::LookRotation(direction)); }
void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // Squared distance: a target within about a millionth of a unit gives no usable direction, so
    // the rotation stays.
    if (glm::dot(d, d) > 1e-12f) SetRotation(math::LookRotation(d, worldUp));
}
void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so (0, 0, 1) moves one world unit forward whatever
    // the scale.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion q = math::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
// With w = 0 the translation drops out but scale still applies, unlike TransformDirection, which
// only rotates.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // Old ancestors lose this subtree's count while observed_ itself stays, so AttachTo can
        // add the same number to the new ones.
        if (observed_) parent_->CountObservers(-observed_);
        parent_ = nullptr;
    } else {
        owner_.world().RootRemoved(owner_);
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // A null parent is a no-op only for an object that already has its own scene_; otherwise it
    // goes on to be registered as a root.
    if (parent == parent_ && (parent || owner_.scene_)) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World pose, version and scene are all read before detaching, while the old parents can still
    // be reached.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    const unsigned long versionBefore = version();
    Scene* scene = owner_.scene();
    DetachFromParent();
    if (parent) {
        AttachTo(*parent);
        owner_.scene_ = nullptr;
    } else {
        owner_.world().RootAdded(owner_, scene ? *scene : owner_.world().activeScene());
    }
    if (keepWorldPose) {
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1);
        // Divides out the new parent's scale: world 6 under a parent of 3 gives 2. An axis where
        // the parent is 0 gets 0 instead of a division by zero.
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        localPosition_ = parent ? Vector3(parent->worldToLocalMatrix() * Vector4(worldPos, 1.0f)) : worldPos;
    }
    // Under new parents the sum of versions may be smaller than before: it must still grow, for this transform
    // and every descendant.
    if (const unsigned long now = version(); now < versionBefore) ownVersion_ += versionBefore - now;
    // Needed even when the local values were kept, because the new parent changes the world pose.
    MarkDirty();
    owner_.UpdateActiveInHierarchy(parent ? parent->owner_.activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (parent_) {
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    if (Scene* s = owner_.scene()) {
        auto& roots = s->roots();
        auto it = std::find(roots.begin(), roots.end(), &owner_);
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase, so the size is a valid insert position meaning last: with four
        // children, index 9 becomes 3.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (Scene* s = owner_.scene()) {
        s->Compact();
        move(s->roots_, &owner_);
        s->Compact();
    }
    // The pose is untouched, so nothing is marked stale and no observer is told; only version()
    // shows the move.
    ++orderVersion_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Takes one name per pass; an empty path returns this transform. The first child with a
    // matching name wins and there is no backtracking: for "Arm/Hand", if the first "Arm" lacks a
    // "Hand", the result is null even when a second "Arm" has one.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : current->children_)
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        // Must stop here: npos + 1 wraps to 0, which would strip nothing and search for the last
        // name again one level down.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
