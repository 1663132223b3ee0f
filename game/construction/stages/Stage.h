#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/tools/SceneExtensions.h"
#include "game/ui/hints/Hint.h"

#include <vector>

namespace game {

class ICollectable;
class ISection;
class Segment;

// One construction step of a floor: the sections under its object, built together. It stays hidden
// until its floor's turn comes; once activated it turns every built segment and every finished
// section into its events and signals, and completes when all its sections are complete.
class Stage : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&Stage::SignalBus_)
            .Field("GhostWall", &Stage::GhostWall)
            .Field("hint", &Stage::hint)
            .Field("reportsCompletion", &Stage::reportsCompletion)
            .Method("Activate", &Stage::Activate)
            .Method("Deactivate", &Stage::Deactivate)
            .Method("AutoComplete", &Stage::AutoComplete)
            .Method("DEBUG_Complete", &Stage::DEBUG_Complete);
    }

    // Shows the stage and starts it from its unbuilt state; nothing while it is active.
    void Activate();
    // Hides it; a later Activate gathers and initialises its sections again.
    void Deactivate();
    // The finished stage at once (activated first when needed), raising no completion and paying no drop.
    void AutoComplete();
    // For developer tools: AutoComplete, then the completion event.
    void DEBUG_Complete();
    void CalculateCenter();
    // The live sections still to be built, in stage order.
    std::vector<ISection*> UnfinishedSections() const;

    void OnDestroy() override { sectionConnections_.Clear(); }

    // Centre of Bounds: where the stage's own pick-ups are dropped.
    engine::Vector3 Center{0, 0, 0};
    // Every renderer under the stage, hidden ones included, measured at activation.
    game::Bounds Bounds;
    // Found at activation, in hierarchy order.
    std::vector<ISection*> Sections;
    // Those sections' segments, section by section.
    std::vector<Segment*> Segments;
    // Pick-ups dropped for this stage and not collected yet; the drop system keeps the list.
    std::vector<ICollectable*> Collectables;

    engine::Event<> OnActivated;
    engine::Event<> OnDeactivated;
    // Raised while Completed still reads false, so listeners can activate what follows first.
    engine::Event<Stage&> OnCompleted;
    engine::Event<ISection&, Segment&, Stage&> SegmentStaged;
    engine::Event<> SectionComplete;

    bool Activated = false;
    bool Completed = false;
    // A stage that stands in the level on its own, owned by no building, tells the game itself that it
    // is complete (buildings report their own stages), so the vehicle working it can let its driver out.
    bool reportsCompletion = false;
    // Preview of what is to be built, shown until the stage is complete.
    engine::Ref<engine::GameObject> GhostWall;
    engine::Ref<Hint> hint;

protected:
    // Gathers the sections, puts them into their unbuilt state and listens to them.
    virtual void Initialize();
    virtual void OnSegmentStaged(ISection& section, Segment& segment);
    virtual void OnSectionCompleted(ISection& section);
    virtual void Complete();

    // Sections of this stage that are complete, counting only live ones.
    int CompletedSectionsCount() const;
    bool AllSectionsCompleted() const;

    engine::di::SignalBus* SignalBus_ = nullptr;

private:
    // Sections are components on objects under the stage; these tell when one is gone.
    std::vector<engine::Ref<engine::Component>> sectionLives_;
    engine::Connections sectionConnections_;
    bool completing_ = false;
};

}  // namespace game
