#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/flow/ALevelSegmentFinisher.h"

namespace game {

class TrashTruck;

// Finished when the trash truck has taken its last bag.
class TrashFinisher : public ALevelSegmentFinisher {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("trashTruck", &TrashFinisher::trashTruck);
    }

    engine::Ref<TrashTruck> trashTruck;

protected:
    void Subscribe() override;
    void Unsubscribe() override { complete_.Disconnect(); }

private:
    engine::Connection complete_;
};

}  // namespace game
