#include "fuzz/Targets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace fuzz {
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }
}  // namespace fuzz

namespace {
namespace fs = std::filesystem;

// Every input kept under tests/fixtures/fuzz/<target>/ once crashed that target; each must now run
// through it cleanly (a crash or failed check ends this test program).
class KeptCrashes : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(KeptCrashes, RunCleanly) {
    const fs::path dir = fs::path(STOREYLINE_FIXTURES_DIR) / "fuzz" / std::string(GetParam().name);
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no kept inputs for " << GetParam().name;
    std::vector<fs::path> inputs;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    for (auto& path : inputs) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(GetParam().body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, KeptCrashes, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
