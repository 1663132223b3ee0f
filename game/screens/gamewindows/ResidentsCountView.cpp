/*
 * Counts the ResidentLinks objects in the world at intervals and writes the number when it
 * changes.
 */
#include "game/screens/gamewindows/ResidentsCountView.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/residents/resident/ResidentLinks.h"

#include <string>

namespace game {

static const engine::ComponentRegistration<ResidentsCountView> STOREYLINE_UNIQUE_NAME(registration)("ResidentsCountView");

void ResidentsCountView::Update() {
    sinceCount_ += engine::Time::deltaTime();
    if (sinceCount_ < interval) return;
    // Starts again from zero, so a 0.6 second frame with an interval of 0.25 causes one count, not
    // two.
    sinceCount_ = 0;
    Count();
}

void ResidentsCountView::Count() {
    const int count = static_cast<int>(gameObject().world().FindObjectsOfType<ResidentLinks>().size());
    // The shown value starts at -1, so a first count of 0 is still written.
    if (count == shown_) return;
    shown_ = count;
    if (auto* t = text.Get()) t->SetText(std::to_string(count));
}

}  // namespace game
