// Content checker for level designers: every resource parses, every template and scene builds through
// the game's container without an error line, every known settings asset reads into its record type.
// Prints one line per problem and a summary; exits 1 when anything is wrong.
#include "ContentCheck.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

namespace {

// The shipped resources: "resources" under the working folder, else beside the build folder the tool
// was built in (the source tree's).
std::string DefaultResources() {
    namespace fs = std::filesystem;
    if (fs::is_directory("resources")) return "resources";
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
            if (fs::is_directory(dir / "resources")) return (dir / "resources").string();
    return "resources";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks Storeyline's content: JSON, templates, scenes and settings assets."};
    std::string resources = DefaultResources();
    app.add_option("--resources", resources, "resources folder to check")->capture_default_str();
    std::string gameResources;
    app.add_option("--game-resources", gameResources,
                   "resources the game's container starts on, when the folder checked holds only part of the "
                   "content (default: the folder checked)");
    CLI11_PARSE(app, argc, argv);

    if (!std::filesystem::is_directory(resources)) {
        std::cerr << "storeyline-content: no such resources folder: " << resources << "\n";
        return 2;
    }
    if (!gameResources.empty() && !std::filesystem::is_directory(gameResources)) {
        std::cerr << "storeyline-content: no such resources folder: " << gameResources << "\n";
        return 2;
    }
    auto result = storeyline::content::CheckContent(resources, gameResources);
    for (auto& problem : result.problems) std::cout << storeyline::content::FormatProblem(problem) << "\n";
    std::cout << storeyline::content::FormatSummary(result) << "\n";
    return result.ok() ? 0 : 1;
}
