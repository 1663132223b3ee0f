/*
 * Declares the component that listens to a passive income and holds the texts it fills.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class PassiveIncome;

// The income over its pile: how much a payment brings and the time left until it.
class PassiveIncomeView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("textParent", &PassiveIncomeView::textParent)
            .Field("incomeText", &PassiveIncomeView::incomeText)
            .Field("timeText", &PassiveIncomeView::timeText)
            .Field("passiveIncome", &PassiveIncomeView::passiveIncome);
    }

    void Start() override;
    // The subscribed handler calls into this view, so it has to be cut before the view goes.
    void OnDestroy() override { updated_.Disconnect(); }
    void Show(float secondsLeft);

    engine::Ref<engine::GameObject> textParent;
    engine::Ref<engine::Text> incomeText;
    engine::Ref<engine::Text> timeText;
    // Held as a plain component and cast to PassiveIncome on use; another kind of component leaves
    // the view idle.
    engine::Ref<engine::Component> passiveIncome;

private:
    engine::Connection updated_;
};

}  // namespace game
