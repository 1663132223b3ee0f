#include "engine/core/Resources.h"
#include "fuzz/Targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A target replacing a file in a folder deeper than the scratch mirror's real folders reads its bytes
// there, and the shipped file stays as it was.
TEST(ResourceOverrideTest, ReplacingAFileDeepDownLeavesTheShippedFileAlone) {
    const char* file = "Settings/Game/Pools/ActivitiesPoolSettings.json";
    const auto shipped = std::filesystem::path(STOREYLINE_RESOURCES_DIR) / file;
    const std::string before = Read(shipped);
    ASSERT_FALSE(before.empty());
    {
        const std::string bytes = R"({"settings": []})";
        fuzz::ResourceOverride override(file, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(Read(engine::Resources::Root() / file), bytes);
        EXPECT_EQ(Read(shipped), before);
    }
    const std::string after = Read(shipped);
    if (after != before) std::ofstream(shipped, std::ios::binary) << before;  // put the content back
    EXPECT_EQ(after, before);
}

}  // namespace
