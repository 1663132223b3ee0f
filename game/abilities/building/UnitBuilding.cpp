/*
 * Runs building as a chain of coroutine steps. Contacts from the collision trigger fill
 * sectionsInRange_; BuildClosestSection engages the best of them as current_ and starts Step,
 * which stages one segment, releases the section and asks for the next. StopBuilding can cut the
 * chain at any moment, even from inside a listener that Step is calling, so Step compares its own
 * number with step_ after its events and waits and quits on a mismatch. An engaged section has to
 * be disengaged on either way out, or it would stay closed to other units.
 */
#include "game/abilities/building/UnitBuilding.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/SectionCollisionTrigger.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/sections/WindowSection.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovement.h"

#include <algorithm>
#include <set>
#include <typeindex>
#include <typeinfo>

namespace game {

static const engine::ComponentRegistration<UnitBuilding> STOREYLINE_UNIQUE_NAME(registration)("UnitBuilding");

namespace {

// A wait of any length, none included, resumes on a later frame: a step always spans frames.
engine::WaitUntil WaitAtLeastAFrame(float seconds) {
    const long frame = engine::Time::frameCount();
    const float until = engine::Time::time() + seconds;
    // With 0 seconds the time test passes at once, so the frame test is what holds the step back
    // until a later frame.
    return engine::WaitUntil{
        [frame, until] { return engine::Time::frameCount() > frame && engine::Time::time() >= until - 1e-6f; }};
}

}  // namespace

SectionWaits UnitBuilding::WaitsOf(const ISection& section) {
    if (const SectionKind* kind = FindSectionKind(section)) return kind->waits;
    // Shared by all builders, so a kind is reported once per run and not once per unit.
    static std::set<std::type_index> reported;
    if (reported.insert(typeid(section)).second) {
        auto* component = dynamic_cast<const engine::Component*>(&section);
        engine::Log::Warning(
            "UnitBuilding: no waits known for the section kind '{0}' of '{1}'; it is built without waits",
            typeid(section).name(), component ? component->gameObject().name() : "?");
    }
    return {};
}

UnitBuilding::Held UnitBuilding::Hold(ISection* section) {
    Held held;
    held.section = section;
    if (auto* component = dynamic_cast<engine::Component*>(section)) {
        held.life = engine::Ref<engine::Component>(component);
        held.counted = true;
    }
    return held;
}

ISection* UnitBuilding::CurrentSection() const { return current_.Get(); }

engine::Transform* UnitBuilding::WallOrWindowSection() const {
    ISection* section = CurrentSection();
    if (!section) return nullptr;
    // The exact kinds only: sections derived from them turn no camera.
    const std::type_info& kind = typeid(*section);
    if (kind != typeid(WallSection) && kind != typeid(WindowSection)) return nullptr;
    auto* component = dynamic_cast<engine::Component*>(section);
    return component ? &component->transform() : nullptr;
}

std::vector<ISection*> UnitBuilding::SectionsInRange() const {
    std::vector<ISection*> out;
    for (const auto& h : sectionsInRange_)
        if (auto* s = h.Get()) out.push_back(s);
    return out;
}

void UnitBuilding::Awake() {
    if (!unitMovement) unitMovement = gameObject().GetComponentInParent<UnitMovement>(true);
    if (!collisionTrigger) collisionTrigger = gameObject().GetComponent<SectionCollisionTrigger>();
    if (!ProcessingTransform) {
        auto* unit = gameObject().GetComponentInParent<Unit>(true);
        ProcessingTransform = unit ? &unit->gameObject() : &gameObject();
    }
    if (auto* trigger = collisionTrigger.Get()) {
        connections_ += trigger->OnEnter.Subscribe([this](ISection& s) { Enter(s); });
        connections_ += trigger->OnExit.Subscribe([this](ISection& s) { Exit(s); });
    } else {
        engine::Log::Error("UnitBuilding on '{0}': no SectionCollisionTrigger on the object; the unit builds nothing",
                           gameObject().name());
    }
    // A running step looks for the next section itself when it ends, so only an idle unit has to
    // be started here.
    if (auto* movement = unitMovement.Get())
        connections_ += movement->Stopped.Subscribe([this] {
            if (!Building) BuildClosestSection();
        });
}

void UnitBuilding::OnDisable() { Release(); }

void UnitBuilding::OnDestroy() {
    Release();
    connections_.Clear();
}

void UnitBuilding::Release() {
    // current_ is tested as well because a section is engaged before Step sets Building. An idle
    // unit skips the call, so the Release in OnDestroy after one in OnDisable raises no second
    // BuildingStopped.
    if (Building || current_.Get()) StopBuilding();
    // Contacts of a switched off reach end without an exit; they come back as enters when it is on again.
    sectionsInRange_.clear();
}

void UnitBuilding::Enter(ISection& section) {
    if (!isActiveAndEnabled()) return;
    const bool listed = std::any_of(sectionsInRange_.begin(), sectionsInRange_.end(),
                                    [&](const Held& h) { return h.Get() == &section; });
    if (!listed) sectionsInRange_.push_back(Hold(&section));
    if (!Building) BuildClosestSection();
}

void UnitBuilding::Exit(ISection& section) {
    // Compared by raw address and not through Get(), so that an entry whose section already reads
    // as gone is removed as well.
    std::erase_if(sectionsInRange_, [&](const Held& h) { return h.section == &section; });
    if (current_.Get() != &section) return;
    section.Disengage();
    // Cleared before StopBuilding, which would otherwise disengage the same section a second time.
    current_ = {};
    StopBuilding();
    BuildClosestSection();
}

ISection* UnitBuilding::NextSection() {
    // A section switched off or destroyed in reach leaves no exit behind; it is dropped here.
    std::erase_if(sectionsInRange_, [](const Held& h) {
        // Get() is tested first: for a counted entry, a non-null result means that life can be
        // dereferenced on the next line.
        ISection* s = h.Get();
        return !s || (h.counted && !h.life->gameObject().activeInHierarchy());
    });
    std::vector<ISection*> candidates;
    for (const auto& h : sectionsInRange_)
        if (!h.section->Completed()) candidates.push_back(h.section);
    // Staged counts of 3, 1 and 1 come out as second, third, first: the least advanced lead, and
    // equal ones keep the order in which they were entered.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](ISection* a, ISection* b) { return a->StagedCount() < b->StagedCount(); });
    ISection* current = current_.Get();
    const bool moving = unitMovement && unitMovement->Moving;
    // A moving unit passes over the section it still holds as current_. Step and Exit clear
    // current_ before they ask, so for them this excludes nothing.
    for (ISection* s : candidates)
        if (!moving || s != current) return s;
    return nullptr;
}

void UnitBuilding::BuildClosestSection() {
    if (!isActiveAndEnabled()) return;
    // After this return an idle unit tries again only on the next Enter or Stopped event.
    ISection* next = NextSection();
    // The best candidate held by another unit is not traded for the next one.
    if (!next || next->Engaged()) return;
    current_ = Hold(next);
    next->Engage();
    everStarted_ = true;
    buildingRoutine_ = StartCoroutine(Step(current_, ++step_));
}

// held is a copy that belongs to the coroutine, so clearing current_ elsewhere does not change
// what this step works on. After StopBuilding the step just returns, since the section is already
// released and BuildingStopped already raised.
engine::Routine UnitBuilding::Step(Held held, unsigned step) {
    ISection& section = *held.section;
    BuildingStarted.Invoke(section);
    if (step != step_) co_return;
    // Listeners of BuildingStarted still see Building as false; those of OnBuild see it as true.
    Building = true;
    OnBuild.Invoke(section, section.NextUnstagedSegment());
    if (step != step_) co_return;

    // Read after OnBuild: its listeners may set this step's timings.
    const SectionWaits waits = WaitsOf(section);
    co_await WaitAtLeastAFrame(waits.delayAfterAnimation ? delayAfterAnimation : 0.0f);
    if (step != step_) co_return;

    // The section may have been destroyed during the wait. Staging and cooldown are then skipped,
    // and the step still ends normally and looks for another section.
    if (held.Get()) {
        BeforeSegmentProcessing.Invoke();
        if (step != step_) co_return;
        section.ProcessSegment(Processor());
        if (section.Completed()) OnSectionCompleted.Invoke(section);
        if (step != step_) co_return;

        // Movement is read after staging, so a unit that set off during the first wait gets the
        // motion cooldown. With the default timings a wall step waits 0.1 + 0.2 = 0.3 seconds
        // standing and 0.1 + 0.4 = 0.5 moving.
        const bool moving = unitMovement && unitMovement->Moving;
        const float wait =
            moving ? (waits.cooldownInMotion ? cooldownInMotion : 0.0f) : (waits.cooldown ? cooldown : 0.0f);
        co_await WaitAtLeastAFrame(wait);
        if (step != step_) co_return;
    }

    if (ISection* s = held.Get()) s->Disengage();
    current_ = {};
    Building = false;
    // The next section is engaged before BuildingStopped is raised, so a listener may find a new
    // current section already in place.
    BuildClosestSection();
    BuildingStopped.Invoke();
}

void UnitBuilding::StopBuilding() {
    // Before the first start there is nothing to end and no event is raised. After it, even a call
    // on an idle unit raises BuildingStopped.
    if (!everStarted_) return;
    // Bumped first, so that a step which is itself calling this through a listener finds the
    // mismatch as soon as control returns to it.
    ++step_;
    if (ISection* s = current_.Get()) s->Disengage();
    buildingRoutine_.Stop();
    Building = false;
    current_ = {};
    BuildingStopped.Invoke();
}

engine::Transform& UnitBuilding::Processor() const {
    if (auto* go = ProcessingTransform.Get()) return go->transform();
    // What replaced the unit as the processing transform is gone: back to the unit.
    auto* unit = gameObject().GetComponentInParent<Unit>(true);
    return unit ? unit->transform() : transform();
}

}  // namespace game
