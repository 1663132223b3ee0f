/*
 * Keeps a table of points and waiting lines and picks which one is served next. Awake fills the
 * table once, so a point added under the root later is not in it. NextTick and NextActivity both
 * start with Refresh, which reads every wish again and sorts, so the front entry is current when
 * they look at it.
 */
#include "game/residents/activity/ActivityTimetable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/residents/activity/AActivityPoint.h"
#include "game/residents/activity/ActivityWaitingLine.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<ActivityTimetable> STOREYLINE_UNIQUE_NAME(registration)("ActivityTimetable");

void ActivityTimetable::Awake() {
    engine::GameObject* root = parent ? parent.Get() : &gameObject();
    for (auto* point : root->GetComponentsInChildren<AActivityPoint>(true)) {
        Entry e;
        e.Activity.SetItem(point);
        table.push_back(e);
    }
    for (auto* line : root->GetComponentsInChildren<ActivityWaitingLine>(true)) {
        waitingLines.emplace_back(line);
        Entry e;
        e.Activity.SetItem(line);
        table.push_back(e);
    }
    Refresh();
}

// Entries that tie on both keys may come out in either order, as std::sort is not stable.
bool ActivityTimetable::Comparison(const Entry& left, const Entry& right) {
    if (left.IsActive != right.IsActive) return left.IsActive;
    return left.Time < right.Time;
}

void ActivityTimetable::Refresh() {
    float now = engine::Time::time();
    for (auto& e : table) {
        auto* point = e.Activity.Item();
        if (!point) {
            e.IsActive = false;
            continue;
        }
        const RequestInfo& info = point->RequestInfo();
        // The due time is set only on the change from inactive to active: with Delay 3, a point
        // that turns active at 10 is due at 13 and stays so on later refreshes. Setting it each
        // time would push the point back forever.
        if (!e.IsActive && info.IsActive) e.Time = now + info.Delay;
        e.IsActive = info.IsActive;
    }
    std::sort(table.begin(), table.end(), Comparison);
}

bool ActivityTimetable::Blocked(const IActivityPoint* point) const {
    for (auto& ref : waitingLines) {
        auto* line = ref.Get();
        // A line without a parent never matches, since the callers' point is not null.
        if (!line || static_cast<const IActivityPoint*>(line->ParentActivity()) != point) continue;
        return line->HaveResidents();
    }
    return false;
}

float ActivityTimetable::NextTick() {
    Refresh();
    if (!table.empty() && table.front().IsActive) return table.front().Time;
    return engine::Time::time() + defaultTick;
}

IActivityPoint* ActivityTimetable::NextActivity() {
    Refresh();
    if (table.empty() || !table.front().IsActive) return nullptr;
    Entry& first = table.front();
    IActivityPoint* point = first.Activity.Item();
    if (!point || Blocked(point)) return nullptr;
    // The new time moves the entry only at the next Refresh, so the reference to the front stays
    // good here.
    first.Time = engine::Time::time() + point->RequestInfo().Delay;
    return point;
}

}  // namespace game
