#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/furniture/FurnitureSection.h"
#include "game/construction/sections/SectionsChain.h"

namespace game {

// Pieces of furniture shown one after another, with the block box in the room until all are in.
// Restored pieces complete it too, though they raise no completion of their own.
class FurnitureSectionsChain : public SectionsChain<FurnitureSection> {
public:
    template <class R>
    static void Reflect(R& r) {
        SectionsChain<FurnitureSection>::Reflect(r);
        r.Field("blockBox", &FurnitureSectionsChain::blockBox);
    }

    void Setup() override;
    void OnDestroy() override;
    // Completes the chain when every piece is in, and says whether they are.
    bool CheckCompletion();

    engine::Ref<engine::GameObject> blockBox;

protected:
    void OnCompleted() override;

private:
    engine::Connections restored_;
};

}  // namespace game
