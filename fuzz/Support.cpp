#include "fuzz/Targets.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

void UseShippedResources() {
    static const bool once = [] {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        return true;
    }();
    (void)once;
}

void QuietLog() {
    static const bool once = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

}  // namespace fuzz
