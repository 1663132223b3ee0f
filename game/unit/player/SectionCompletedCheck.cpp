/*
 * Compares the completed section's kind with the supported one; a missing signal cancels too.
 */
#include "game/unit/player/SectionCompletedCheck.h"

namespace game {

void SectionCompletedCheck::Execute() {
    if (!PlayerCompletedSection_ || PlayerCompletedSection_->SectionKind != SupportedSection()) Cancel(false);
}

}  // namespace game
