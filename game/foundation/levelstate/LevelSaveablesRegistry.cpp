/*
 * Finds the saveable objects under a level area, reports ids that clash and hands out those that
 * still exist. FindSaveables has to run first, since LevelSaveable only filters the list it left.
 */
#include "game/foundation/levelstate/LevelSaveablesRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <map>
#include <set>
#include <string>

namespace game {

static const engine::ComponentRegistration<LevelSaveablesRegistry> STOREYLINE_UNIQUE_NAME(registration)("LevelSaveablesRegistry");

int ReportSharedSaveableIds(engine::GameObject& root, std::string_view where) {
    std::map<std::string, std::string> firstOwner;
    std::set<std::string> reported;
    int shared = 0;
    for (auto* s : root.GetComponentsInChildren<ILevelSaveable>(true)) {
        auto* c = dynamic_cast<engine::Component*>(s);
        if (!c || s->Id().empty()) continue;
        auto [it, fresh] = firstOwner.emplace(s->Id(), c->gameObject().name());
        // An id counts once however many objects carry it: with three owners the first is stored,
        // the second is logged against the first, and the third is skipped.
        if (fresh || !reported.insert(s->Id()).second) continue;
        ++shared;
        engine::Log::Error("{}: field 'id': \"{}\" and \"{}\" share the saveable id \"{}\"; they would share one stored state",
                           where, it->second, c->gameObject().name(), s->Id());
    }
    return shared;
}

void LevelSaveablesRegistry::FindSaveables() {
    ReportSharedSaveableIds(gameObject(), "level area \"" + gameObject().name() + "\"");
    // Rebuilt from nothing, so calling again leaves no duplicates.
    saveables_.clear();
    for (auto* s : gameObject().GetComponentsInChildren<ILevelSaveable>(true)) {
        // The references are kept to the Component, so an object that is not one cannot be
        // tracked.
        auto* c = dynamic_cast<engine::Component*>(s);
        if (!c) continue;
        if (s->Id().empty()) {
            // Every such object would share one state under "": keep none of them.
            engine::Log::Warning("\"{}\" in level area \"{}\" has no saveable id; its state is not kept",
                                 c->gameObject().name(), gameObject().name());
            continue;
        }
        saveables_.emplace_back(c);
    }
    found_ = true;
}

// Existence is checked on each call, as objects may be destroyed after the search. The result
// holds plain pointers: use it at once and do not store it.
std::vector<ILevelSaveable*> LevelSaveablesRegistry::LevelSaveable() const {
    std::vector<ILevelSaveable*> out;
    for (auto& ref : saveables_)
        if (auto* c = ref.Get(); c && !c->destroyed())
            if (auto* s = dynamic_cast<ILevelSaveable*>(c)) out.push_back(s);
    return out;
}

}  // namespace game
