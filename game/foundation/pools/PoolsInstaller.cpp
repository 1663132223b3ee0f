/*
 * Collects pool family bindings from static registrations and runs them on the module's container
 * in ascending order.
 */
#include "game/foundation/pools/PoolsInstaller.h"

#include "game/foundation/modules/ModuleOrder.h"

#include <algorithm>

namespace game {

namespace {
std::vector<PoolFamilyEntry>& PoolFamilyEntries() {
    static std::vector<PoolFamilyEntry> entries;  // filled by static registrations: made on first use
    return entries;
}
}  // namespace

void PoolFamilyRegistry::Add(PoolFamilyEntry entry) { PoolFamilyEntries().push_back(std::move(entry)); }

std::vector<PoolFamilyEntry> PoolFamilyRegistry::All() {
    auto all = PoolFamilyEntries();
    // Static initialisation order across source files is unspecified, so the order value decides:
    // Particles (1) binds before Collectables (2) even if added later. Only the copy is sorted.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return all;
}

void PoolsInstaller::InstallBindings() {
    for (const auto& family : PoolFamilyRegistry::All()) family.bind(container());
}

static const ModuleRegistration<PoolsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Pools, "PoolsInstaller");

}  // namespace game
