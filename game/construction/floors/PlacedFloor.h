#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class BuildingLevel;

// A floor set in the level rather than bought: it is built from its first stage as the level starts,
// and its closing actions run once it is finished and nobody is left on it. Progress is not saved;
// the buildings that own floors keep theirs.
class PlacedFloor : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buildingLevel", &PlacedFloor::buildingLevel);
    }

    void Start() override;
    void OnDestroy() override {
        connections_.Clear();
        emptied_.Disconnect();
    }

    // Without one set, the floor on this object.
    engine::Ref<BuildingLevel> buildingLevel;

private:
    void Close();

    engine::Connections connections_;
    engine::Connection emptied_;
    bool closed_ = false;
};

}  // namespace game
