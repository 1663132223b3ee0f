/*
 * Turns a set of outlines on and off in answer to events from a carried stack and a group of hold
 * points, listening only between OnEnable and OnDisable.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Outline.h"

#include <vector>

namespace game {

class MultiHoldablesSpreader;
class UnitStackHolder;

// Hides the unit's outlines while its hands are busy.
class OutlineEnabler : public engine::Component {
public:
    std::vector<engine::Ref<engine::Outline>> outlines;
    // Either source may be left unset; the other still works alone.
    engine::Ref<UnitStackHolder> unitStackHolder;
    engine::Ref<MultiHoldablesSpreader> holdablesSpreader;

    void EnableOutline() { SetOutlines(true); }
    void DisableOutline() { SetOutlines(false); }

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("outlines", &OutlineEnabler::outlines)
            .Field("unitStackHolder", &OutlineEnabler::unitStackHolder)
            .Field("holdablesSpreader", &OutlineEnabler::holdablesSpreader);
    }

private:
    void SetOutlines(bool on);
    // The handlers capture this component, so they must not outlive it.
    engine::Connections connections_;
};

}  // namespace game
