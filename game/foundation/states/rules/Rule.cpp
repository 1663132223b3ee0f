/*
 * Registers the rule components by name and evaluates those that combine or wait. Composite rules
 * ask their children afresh on each call, so a result is never cached.
 */
#include "game/foundation/states/rules/Rule.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace game::rules {

static const engine::ComponentRegistration<TrueRule> STOREYLINE_UNIQUE_NAME(trueRegistration)("TrueRule");
static const engine::ComponentRegistration<AndRule> STOREYLINE_UNIQUE_NAME(andRegistration)("AndRule");
static const engine::ComponentRegistration<OrRule> STOREYLINE_UNIQUE_NAME(orRegistration)("OrRule");
static const engine::ComponentRegistration<NoRule> STOREYLINE_UNIQUE_NAME(noRegistration)("NoRule");
static const engine::ComponentRegistration<DelayRule> STOREYLINE_UNIQUE_NAME(delayRegistration)("DelayRule");

// An unset reference counts as a failed rule: one valid rule beside an empty slot gives false.
bool AndRule::IsValid() const {
    return std::all_of(rules.begin(), rules.end(), [](const engine::Ref<Rule>& r) { return r && r->IsValid(); });
}

// Here an unset reference is merely passed over.
bool OrRule::IsValid() const {
    return std::any_of(rules.begin(), rules.end(), [](const engine::Ref<Rule>& r) { return r && r->IsValid(); });
}

// With a delay of 2 and frames of 0.5 seconds, the fourth update makes the rule valid.
void DelayRule::Update() { timer += engine::Time::deltaTime(); }

}  // namespace game::rules
