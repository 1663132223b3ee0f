#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/confetti/IMakeConfetti.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <vector>

namespace game {

class Stage;

// Binds a tutorial step to a group of stages: the step starts when the first of them opens and ends,
// with confetti, when the first of them is done.
class StagesObserver : public engine::Component,
                       public IMakeConfetti,
                       public ITaskExecutorObservable,
                       public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("stages", &StagesObserver::stages);
    }

    void Awake() override;
    void OnDestroy() override;

    engine::Event<>& MakeConfetti() override { return makeConfetti_; }

    std::vector<engine::Ref<Stage>> stages;

private:
    engine::Event<> makeConfetti_;
    engine::Connections activated_;
    engine::Connections completed_;
};

}  // namespace game
