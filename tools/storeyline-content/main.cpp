// Content checker for level designers: every resource parses, every template and scene builds through
// the game's container without an error line, every known settings asset reads into its record type.
// Prints one line per problem and a summary; exits 1 when anything is wrong. With --unused-types it
// lists instead the component types no resource places, each with the reason the repository's list of
// unplaced types gives, and fails on one without a reason.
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
    bool unusedTypes = false;
    app.add_flag("--unused-types", unusedTypes,
                 "list the registered component types no resource places, with their reasons");
    std::string unplacedList;
    app.add_option("--unplaced-list", unplacedList,
                   "the reasons for unplaced types (default: docs/UnplacedComponents.md beside the resources folder)");
    CLI11_PARSE(app, argc, argv);

    if (!std::filesystem::is_directory(resources)) {
        std::cerr << "storeyline-content: no such resources folder: " << resources << "\n";
        return 2;
    }
    if (!gameResources.empty() && !std::filesystem::is_directory(gameResources)) {
        std::cerr << "storeyline-content: no such resources folder: " << gameResources << "\n";
        return 2;
    }
    if (unusedTypes) {
        namespace fs = std::filesystem;
        if (unplacedList.empty())
            unplacedList = (fs::absolute(resources).lexically_normal().parent_path() / "docs" / "UnplacedComponents.md").string();
        auto unused = storeyline::content::CheckUnusedTypes(resources, unplacedList);
        for (auto& type : unused.unused)
            std::cout << type.type << ": " << (type.reason.empty() ? "(no reason given)" : type.reason) << "\n";
        for (auto& problem : unused.problems) std::cout << storeyline::content::FormatProblem(problem) << "\n";
        std::cout << unused.unused.size() << " component types unplaced: " << unused.problems.size() << " problem"
                  << (unused.problems.size() == 1 ? "" : "s") << "\n";
        return unused.ok() ? 0 : 1;
    }
    auto result = storeyline::content::CheckContent(resources, gameResources);
    for (auto& problem : result.problems) std::cout << storeyline::content::FormatProblem(problem) << "\n";
    std::cout << storeyline::content::FormatSummary(result) << "\n";
    return result.ok() ? 0 : 1;
}
