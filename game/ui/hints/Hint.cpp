#include "game/ui/hints/Hint.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<Hint> registration("Hint");

void Hint::Show() {
    gameObject().SetActive(true);
    if (arrow) arrow->SetActive(true);
}

void Hint::Hide() {
    if (arrow) arrow->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace game
