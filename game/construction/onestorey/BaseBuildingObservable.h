#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <vector>

namespace game {

class BaseBuilding;

// Starts a tutorial step when a base building starts and ends it when one reaches its last stage.
class BaseBuildingObservable : public engine::Component,
                               public ITaskExecutorObservable,
                               public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnCompleete", &BaseBuildingObservable::OnCompleete);
        r.Field("_baseBuildings", &BaseBuildingObservable::_baseBuildings);
    }

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::EditorEvent OnCompleete;
    std::vector<engine::Ref<BaseBuilding>> _baseBuildings;

private:
    engine::Connections connections_;
};

}  // namespace game
