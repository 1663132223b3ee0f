#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/foundation/pools/CustomPoolable.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

enum class ActivityPoolableType {
    Undefined = 0,
    GolfBall = 1,
    GarbageBag = 2,
};
inline constexpr std::array<std::pair<std::string_view, ActivityPoolableType>, 3> kActivityPoolableTypeNames{{
    {"Undefined", ActivityPoolableType::Undefined},
    {"GolfBall", ActivityPoolableType::GolfBall},
    {"GarbageBag", ActivityPoolableType::GarbageBag},
}};
constexpr std::span<const std::pair<std::string_view, ActivityPoolableType>> EnumEntries(ActivityPoolableType) {
    return kActivityPoolableTypeNames;
}

struct ActivityPoolableId : IPoolableId {
    ActivityPoolableType Type = ActivityPoolableType::Undefined;
    bool operator==(const ActivityPoolableId&) const = default;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &ActivityPoolableId::Type);
    }
    static ActivityPoolableId Of(ActivityPoolableType type) {
        ActivityPoolableId id;
        id.Type = type;
        return id;
    }
};

// Where a pooled activity object goes: under Parent (none: the scene root), at a world position and
// rotation, with a local scale.
struct ActivityPoolableReinitializingInfo : IReinitializingInfo {
    engine::Transform* Parent = nullptr;
    engine::Vector3 Position{0, 0, 0};
    engine::Vector3 Scale{1, 1, 1};
    engine::Quaternion Rotation{1, 0, 0, 0};
};

// Base of the golf balls and garbage bags that the activity sites spawn in numbers. Its owner calls
// Utilize when done with it, and its pool takes it back.
class ActivityPoolable : public CustomPoolable<ActivityPoolableReinitializingInfo> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("collider", &ActivityPoolable::collider)
            .Field("rigidbody", &ActivityPoolable::rigidbody)
            .Field("OnEnableEvent", &ActivityPoolable::OnEnableEvent)
            .Field("OnDisableEvent", &ActivityPoolable::OnDisableEvent)
            .Method("Enable", &ActivityPoolable::Enable)
            .Method("Disable", &ActivityPoolable::Disable)
            .Method("Utilize", &ActivityPoolable::Utilize);
    }

    void Awake() override;
    // Placed as the record says, then handed to physics: body awake and not kinematic, collider on.
    void Reinitialize(const ActivityPoolableReinitializingInfo& info) override;
    virtual void Enable() { OnEnableEvent.Invoke(); }
    virtual void Disable() { OnDisableEvent.Invoke(); }
    void Utilize() { Utilized.Invoke(); }

    engine::Collider* ColliderOf() const { return collider.Get(); }
    engine::Rigidbody* Body() const { return rigidbody.Get(); }

    engine::Event<> Utilized;
    engine::EditorEvent OnEnableEvent;
    engine::EditorEvent OnDisableEvent;
    // This object's own when not set.
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Rigidbody> rigidbody;
};

}  // namespace game
