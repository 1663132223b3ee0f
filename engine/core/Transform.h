#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;

// Told when the world pose of a transform may have changed (its own, an ancestor's) or its object's layer did,
// so a cache can rest until then instead of polling every frame.
class TransformObserver {
public:
    virtual void OnTransformChanged() = 0;
    bool toldOfEveryChange() const { return everyChange_; }

protected:
    // An observer that reads its transform's world matrix before it needs telling again (a cache measured
    // on its next query) may pass false: it is told when the transform turns dirty, and a transform already
    // dirty does not walk its subtree again for it. One that acts on the notice alone, without reading the
    // matrix, keeps the default and hears every change.
    explicit TransformObserver(bool everyChange = true) : everyChange_(everyChange) {}
    ~TransformObserver() = default;

private:
    bool everyChange_;
};

// Position, rotation and scale relative to the parent, with the world pose computed on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const;
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& direction);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = {0, 1, 0});
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    Transform* parent() const { return parent_; }
    Transform* root();
    // keepWorldPose keeps the world position, rotation and scale; otherwise the local values stay.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Finds a descendant by a "Child/Grandchild" path of names.
    Transform* Find(std::string_view path) const;

    // Grows on every change of this transform or of an ancestor; caches compare against it. Read by walking up
    // the parents, so a move costs the same however many descendants it carries.
    unsigned long version() const {
        unsigned long v = orderVersion_;
        for (const Transform* t = this; t; t = t->parent_) v += t->ownVersion_;
        return v;
    }

    // An observer must not add or remove observers from its callback; remove it before it dies.
    void AddObserver(TransformObserver& observer);
    void RemoveObserver(TransformObserver& observer);

private:
    friend class GameObject;
    friend class World;
    // This transform's pose changed (or its parent did, or it was attached).
    void MarkDirty();
    void Invalidate();
    void NotifyObservers() const {
        for (auto* o : observers_) o->OnTransformChanged();
    }
    void CountObservers(long change);
    void AttachTo(Transform& parent);
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformObserver*> observers_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_{1.0f};
    // A dirty transform's descendants are all dirty too (cleaning one cleans its parents first), so a change
    // stops at a transform already dirty instead of walking its whole subtree again; it walks on only where an
    // observer below must still be told.
    mutable bool dirty_ = true;
    // The world rotation, kept beside the matrix by the same rule (a crowd turning its agents asks for its
    // parents' rotation once per agent).
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool rotationDirty_ = true;
    long observed_ = 0;  // observers told of every change, on this transform and its descendants
    // version() sums ownVersion_ up the parents: each grows with its own transform's changes, so a change
    // shows in every descendant's version without touching them.
    unsigned long ownVersion_ = 0;
    unsigned long orderVersion_ = 0;  // sibling moves, which only this transform's version shows
};

}  // namespace engine
