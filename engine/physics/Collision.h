#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};  // points from the other collider toward this one
    float separation = 0;     // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a component hears about a solid contact, seen from its own side. The pointers are valid for the
// duration of the callback only.
struct Collision {
    Collider* collider = nullptr;  // the other party
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity{0, 0, 0};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

// Components that also want to know when a solid contact ends implement this next to Component.
class ICollisionExitHandler {
public:
    virtual ~ICollisionExitHandler() = default;
    virtual void OnCollisionExit(const Collision& collision) = 0;
};

}  // namespace engine
