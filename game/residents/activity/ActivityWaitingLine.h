#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/residents/activity/AActivityPoint.h"
#include "game/residents/resident/ResidentEmotions.h"

#include <typeindex>
#include <vector>

namespace game {

// A queue in front of a point, itself a point: the head stands at the parent, the rest in a row along
// the line's forward axis. Residents that are destroyed drop out of the row.
class ActivityWaitingLine : public engine::Component, public IActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("NegativeEmotionType", &ActivityWaitingLine::NegativeEmotionType)
            .Field("parentActivity", &ActivityWaitingLine::parentActivity)
            .Field("capacity", &ActivityWaitingLine::capacity)
            .Field("offset", &ActivityWaitingLine::offset);
    }

    void Awake() override;

    // Residents walk to their places, never here.
    engine::Vector3 Position() const override { return {0, 0, 0}; }
    const game::RequestInfo& RequestInfo() override;
    void AssignResident(ResidentLinks& resident) override;
    // Only the head leaves in order; anyone else is logged and taken out all the same.
    void RemoveResident(ResidentLinks& resident) override;

    AActivityPoint* ParentActivity() const { return parentActivity.Get(); }
    bool HaveResidents();
    std::type_index ActivityType() const;
    // The resident's place; one not in the row is logged and sent to the front.
    engine::Vector3 ResidentTarget(const ResidentLinks& resident);
    engine::Vector3 WaitPoint(int index) const;
    engine::Vector3 LinePoint(int k) const;
    // The head may go once the parent wants a resident.
    bool ShouldSwitch(const ResidentLinks& resident);
    int Count();

    EmotionType NegativeEmotionType = EmotionType::Negative;
    engine::Ref<AActivityPoint> parentActivity;
    int capacity = 2;
    float offset = 1;

private:
    void DropDestroyed();
    int IndexOf(const ResidentLinks& resident);

    game::RequestInfo requestInfo;
    std::vector<engine::Ref<ResidentLinks>> residents;
};

}  // namespace game
