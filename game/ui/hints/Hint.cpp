/*
 * Switches a hint on and off as a whole: its own object, the optional arrow object and the
 * optional bouncing arrow, with Hide running Show's steps in reverse.
 */
#include "game/ui/hints/Hint.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<Hint> STOREYLINE_UNIQUE_NAME(registration)("Hint");

void Hint::Show() {
    gameObject().SetActive(true);
    if (arrow) arrow->SetActive(true);
    if (auto* bouncing = hintArrow.Get()) bouncing->Show();
}

void Hint::Hide() {
    if (auto* bouncing = hintArrow.Get()) bouncing->Hide();
    if (arrow) arrow->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace game
