#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace storeyline::content {

// One thing wrong in the content: the file (relative to the resources folder, with its extension)
// and what is wrong with it, field included where the game's loaders name one.
struct Problem {
    std::string file;
    std::string message;
};

struct CheckResult {
    int files = 0;      // JSON files found
    int templates = 0;  // templates and scenes built
    int settings = 0;   // settings assets read into their record type
    std::vector<Problem> problems;
    bool ok() const { return problems.empty(); }
};

// Reads every JSON file under root, builds every template and scene through the game's own container
// and reads every settings asset whose record type is known. The container starts on gameResources
// (the game's own settings; empty: root itself), the checks then read root. Leaves the resources root
// pointing at root. Never throws for bad content: everything wrong becomes a problem.
CheckResult CheckContent(const std::filesystem::path& root, const std::filesystem::path& gameResources = {});

// A component type registered in the game that no JSON file under the resources folder places, with
// the reason the unplaced list gives for it (empty: none given).
struct UnusedType {
    std::string type;
    std::string reason;
};

struct UnusedTypesResult {
    std::vector<UnusedType> unused;  // by name
    // An unused type without a reason; a listed type that is placed after all, or not registered.
    std::vector<Problem> problems;
    bool ok() const { return problems.empty(); }
};

// Component types of the game's registry that no level, template, scene or settings asset under root
// places. The reasons come from the markdown list at unplacedList, one "- `Type`: reason" line each.
UnusedTypesResult CheckUnusedTypes(const std::filesystem::path& root, const std::filesystem::path& unplacedList);

// "file: message", one line.
std::string FormatProblem(const Problem& problem);
// The closing line, e.g. "35 files, 20 templates and scenes, 12 settings checked: 0 problems".
std::string FormatSummary(const CheckResult& result);

}  // namespace storeyline::content
