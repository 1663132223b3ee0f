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

protected:
    ~TransformObserver() = default;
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

    // Bumps on every change of this transform or of an ancestor; caches compare against it.
    unsigned long version() const { return version_; }

    // An observer must not add or remove observers from its callback; remove it before it dies.
    void AddObserver(TransformObserver& observer) { observers_.push_back(&observer); }
    void RemoveObserver(TransformObserver& observer);

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void NotifyObservers() const {
        for (auto* o : observers_) o->OnTransformChanged();
    }
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformObserver*> observers_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_{1.0f};
    mutable bool dirty_ = true;
    unsigned long version_ = 0;
};

}  // namespace engine
