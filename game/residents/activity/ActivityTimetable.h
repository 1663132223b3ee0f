#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/residents/activity/IActivityPoint.h"

#include <vector>

namespace game {

class ActivityWaitingLine;

// Which point gets the next resident: every point and waiting line under parent, wanted ones first,
// the longest-due first among them. Only the first entry is ever served.
class ActivityTimetable : public engine::Component {
public:
    struct Entry {
        ActivityPointRef Activity;
        float Time = -1;
        bool IsActive = false;
    };

    template <class R>
    static void Reflect(R& r) {
        r.Field("parent", &ActivityTimetable::parent).Field("defaultTick", &ActivityTimetable::defaultTick);
    }

    void Awake() override;

    // When the first entry is due (maybe already past), or a poll defaultTick from now.
    float NextTick();
    // The first entry's point when it is due and its queue is empty; its next turn is pushed back by
    // its delay before anyone knows whether a resident can be made for it.
    IActivityPoint* NextActivity();

    // Active before inactive, then earlier before later.
    static bool Comparison(const Entry& left, const Entry& right);
    const std::vector<Entry>& Table() const { return table; }

    engine::Ref<engine::GameObject> parent;
    float defaultTick = 0.25f;

private:
    void Refresh();
    bool Blocked(const IActivityPoint* point) const;

    std::vector<Entry> table;
    std::vector<engine::Ref<ActivityWaitingLine>> waitingLines;
};

}  // namespace game
