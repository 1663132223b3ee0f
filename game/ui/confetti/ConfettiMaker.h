#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <vector>

namespace game {

// Throws its confetti where it stands whenever one of the watched objects celebrates, while it is
// enabled and from the frame after it was enabled on.
class ConfettiMaker : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("watched", &ConfettiMaker::watched).Field("confetti", &ConfettiMaker::confetti);
    }

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }

    // Components that implement IMakeConfetti.
    std::vector<engine::Ref<engine::Component>> watched;
    engine::TemplateRef confetti;

private:
    void Make();
    long enabledFrame_ = 0;
    engine::Connections connections_;
};

class FinishConfetti : public ConfettiMaker {};

}  // namespace game
