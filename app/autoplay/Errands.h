#pragma once

#include "app/autoplay/Errand.h"

#include <memory>
#include <vector>

namespace storeyline {

// The errands in the order a player attends to them, most pressing first.
std::vector<std::unique_ptr<Errand>> MakeErrands();

}  // namespace storeyline
