#pragma once

#include "game/unit/cameras/ILevelCameraTargets.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include "game/construction/sections/ISegmentProcessingSource.h"
#include "game/abilities/building/SectionKinds.h"

#include <vector>

namespace game {

class ISection;
class Segment;
class SectionCollisionTrigger;
class UnitMovement;

// Builds whatever section comes within the unit's reach, without any command: each step engages the
// least advanced unfinished section in reach, stages one segment of it after a short delay, waits a
// cooldown and lets it go, so several sections in reach rise in turn and other units can share them.
class UnitBuilding : public engine::Component, public ISegmentProcessingSource, public IWallOrWindowSectionSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("delayAfterAnimation", &UnitBuilding::delayAfterAnimation)
            .Field("cooldown", &UnitBuilding::cooldown)
            .Field("cooldownInMotion", &UnitBuilding::cooldownInMotion)
            .Field("initialDelayAfterAnimation", &UnitBuilding::initialDelayAfterAnimation)
            .Field("initialCooldown", &UnitBuilding::initialCooldown)
            .Field("initialCooldownInMotion", &UnitBuilding::initialCooldownInMotion)
            .Field("ProcessingTransform", &UnitBuilding::ProcessingTransform)
            .Field("unitMovement", &UnitBuilding::unitMovement)
            .Field("collisionTrigger", &UnitBuilding::collisionTrigger);
    }

    // No waits for a kind without a row, reported once.
    static SectionWaits WaitsOf(const ISection& section);

    engine::Event<ISection&> BuildingStarted;
    engine::Event<> BuildingStopped;
    // The segment is the one the step will stage; null for a section with nothing left to stage.
    engine::Event<ISection&, Segment*> OnBuild;
    engine::Event<> BeforeSegmentProcessing;
    engine::Event<ISection&> OnSectionCompleted;

    bool Building = false;
    ISection* CurrentSection() const;
    engine::Transform* WallOrWindowSection() const override;
    std::vector<ISection*> SectionsInRange() const;

    float delayAfterAnimation = 0.1f;
    float cooldown = 0.2f;
    float cooldownInMotion = 0.4f;
    float initialDelayAfterAnimation = 0.1f;
    float initialCooldown = 0.2f;
    float initialCooldownInMotion = 0.4f;
    // Where processed segments are built from; the unit itself when unset.
    engine::Ref<engine::GameObject> ProcessingTransform;
    engine::Ref<game::UnitMovement> unitMovement;
    engine::Ref<SectionCollisionTrigger> collisionTrigger;

    engine::Event<>& BeforeProcessingSegment() override { return BeforeSegmentProcessing; }
    void SetProcessingTransform(engine::GameObject& processor) override {
        ProcessingTransform = engine::Ref<engine::GameObject>(&processor);
    }

    // Ends the running step, if any, and lets its section go.
    void StopBuilding();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A section held weakly: sections are components, and a destroyed one reads as gone.
    struct Held {
        ISection* section = nullptr;
        engine::Ref<engine::Component> life;
        bool counted = false;  // false for sections that are not components: they live as long as they are listed
        ISection* Get() const { return !counted || life ? section : nullptr; }
    };
    static Held Hold(ISection* section);

    void Enter(ISection& section);
    void Exit(ISection& section);
    void BuildClosestSection();
    ISection* NextSection();
    engine::Routine Step(Held held, unsigned step);
    engine::Transform& Processor() const;
    // Everything a switched off or destroyed unit must let go of.
    void Release();

    std::vector<Held> sectionsInRange_;
    Held current_;
    engine::RoutineHandle buildingRoutine_;
    bool everStarted_ = false;
    // Bumped by every start and stop, so a step cut off while its own events run goes no further.
    unsigned step_ = 0;
    engine::Connections connections_;
};

}  // namespace game
