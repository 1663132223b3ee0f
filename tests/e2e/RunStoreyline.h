#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Runs the game executable (the built one unless another is given) with arguments, behind a launcher
// such as "xvfb-run -a " if given, and returns what it printed, standard output and error together;
// status gets its exit status, or -1 when it did not exit normally.
inline std::string RunStoreyline(const std::string& args, int& status, const std::string& launcher = {},
                                 const std::string& executable = STOREYLINE_EXECUTABLE) {
    std::string command = launcher + "'" + executable + "' " + args + " 2>&1";
    std::string output;
    status = -1;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// A copy of the shipped content under folder/"resources" whose two tutorial levels are quick sites (a
// pile and the completion zone) and whose main levels are the given level configs ("Levels/Configs/Main2"),
// quick sites when none is given. Returns the copy's folder.
inline std::filesystem::path QuickSiteContent(const std::filesystem::path& folder, const std::string& mainLevels = {}) {
    namespace fs = std::filesystem;
    const fs::path resources = folder / "resources";
    fs::copy(STOREYLINE_RESOURCES_DIR, resources, fs::copy_options::recursive);
    fs::copy_file(fs::path(STOREYLINE_FIXTURES_DIR) / "e2e" / "QuickSite.json", resources / "Levels" / "QuickSite.json");
    std::ofstream(resources / "Levels" / "Configs" / "QuickSite.json") << R"({"LevelArea": "Levels/QuickSite"})";
    const std::string main = mainLevels.empty() ? std::string(R"("Levels/Configs/QuickSite")") : mainLevels;
    std::ofstream(resources / "Configs" / "LevelsOrder.json", std::ios::trunc)
        << R"({"Name": "LevelsOrder", "CyclingEnabled": true, "RandomEnabled": false,
        "TutorialLevels": ["Levels/Configs/QuickSite", "Levels/Configs/QuickSite"],
        "MainLevels": [)" << main << "]}";
    return resources;
}
