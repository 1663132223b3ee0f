/*
 * Writes an income's amount and remaining time into two texts each time the income reports a tick.
 * Start() subscribes to OnUpdated, and Show() does the rest.
 */
#include "game/construction/design/PassiveIncomeView.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "game/construction/design/PassiveIncome.h"
#include "game/foundation/tools/IntExtensions.h"
#include "game/foundation/tools/TextFormat.h"

namespace game {

static const engine::ComponentRegistration<PassiveIncomeView> STOREYLINE_UNIQUE_NAME(registration)("PassiveIncomeView");

void PassiveIncomeView::Start() {
    if (auto* income = dynamic_cast<PassiveIncome*>(passiveIncome.Get()))
        updated_ = income->OnUpdated.Subscribe([this](float left) { Show(left); });
}

void PassiveIncomeView::Show(float secondsLeft) {
    auto* income = dynamic_cast<PassiveIncome*>(passiveIncome.Get());
    if (!income) return;
    // The texts' parent may start hidden; the first tick reveals it, so nothing shows before a
    // timer runs.
    if (auto* parent = textParent.Get(); parent && !parent->activeSelf()) parent->SetActive(true);
    if (auto* text = incomeText.Get()) text->SetText("income: +" + IntExtensions::ToStringPostfix(income->CalculateIncome()));
    // Minutes and seconds, two digits each: 75 seconds read "01:15".
    if (auto* text = timeText.Get()) text->SetText(Format("{0:mm':'ss}", TimeSpan::FromSeconds(secondsLeft)));
}

}  // namespace game
