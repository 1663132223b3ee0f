/*
 * Counts outstanding disables and switches the provider: after two disables, the first enable
 * leaves the count at 1 and input off, the second brings it to 0 and input on.
 */
#include "game/input/InputDisableRegistry.h"

namespace game {

void InputDisableRegistry::RegisterDisable() {
    ++disableCount_;
    if (InputProvider_) InputProvider_->Disable();
}

void InputDisableRegistry::RegisterEnable() {
    if (disableCount_ > 0) --disableCount_;
    if (disableCount_ == 0 && InputProvider_) InputProvider_->Enable();
}

}  // namespace game
