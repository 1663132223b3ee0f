#include "app/autoplay/Errands.h"

#include "app/autoplay/CollectErrand.h"
#include "app/autoplay/CompleteLevelErrand.h"

namespace storeyline {

std::vector<std::unique_ptr<Errand>> MakeErrands() {
    std::vector<std::unique_ptr<Errand>> errands;
    // Most pressing first; one line per errand.
    errands.push_back(std::make_unique<CollectErrand>());
    errands.push_back(std::make_unique<CompleteLevelErrand>());
    return errands;
}

}  // namespace storeyline
