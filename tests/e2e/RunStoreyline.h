#pragma once

#include "engine/core/Reflection.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A data folder of a player who consented before: the start does not wait at the consent pop-up.
inline void SeedConsent(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "prefs.json") << "{\n \"cons\": \"1\"\n}\n";
}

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

// Runs the built game with arguments and reads what it prints line by line; once stop (given each line and
// everything seen so far) answers true, the game is killed outright, with no chance to save on its way
// out. Gives everything seen; killed tells whether the kill came before the game ended by itself.
inline std::string RunStoreylineKilledWhen(const std::vector<std::string>& args,
                                           const std::function<bool(const std::string&, const std::string&)>& stop,
                                           bool& killed) {
    killed = false;
    std::vector<std::string> argv{STOREYLINE_EXECUTABLE};
    argv.insert(argv.end(), args.begin(), args.end());
    int out[2];
    if (::pipe(out) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string seen;
    FILE* lines = ::fdopen(out[0], "r");
    char* line = nullptr;
    size_t capacity = 0;
    while (lines && ::getline(&line, &capacity, lines) > 0) {
        const std::string text(line);
        seen += text;
        if (stop(text, seen)) {
            ::kill(pid, SIGKILL);
            killed = true;
            break;
        }
    }
    std::free(line);
    if (lines) std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (killed && !WIFSIGNALED(status)) killed = false;
    return seen;
}

// The pixels of a PNG whose colour passes the test (r, g, b); -1 when the file does not read.
inline int CountPixels(const std::filesystem::path& png, const std::function<bool(int, int, int)>& test) {
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    if (!rgba) return -1;
    int count = 0;
    for (int i = 0; i < w * h; ++i)
        if (test(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2])) ++count;
    stbi_image_free(rgba);
    return count;
}

// Plays every shipped level once, from a fresh data folder named for the caller, up to and including
// Main3 (the fifth); gives what the game printed, and the save file's bytes in saveBytes ("" without
// one). status is the game's exit status; the folder is removed again.
inline std::string PlayThroughMain3(const std::string& name, int& status, std::string& saveBytes) {
    namespace fs = std::filesystem;
    fs::path dataDir = fs::temp_directory_path() / ("storeyline-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    std::string output = RunStoreyline("--headless --autoplay --strict --frames 150000 --levels 5 --dt 0.02 "
                                       "--log-level info --data-dir '" + dataDir.string() + "'",
                                       status);
    std::ifstream file(dataDir / "save.dat", std::ios::binary);
    std::stringstream bytes;
    if (file) bytes << file.rdbuf();
    saveBytes = bytes.str();
    fs::remove_all(dataDir);
    return output;
}

// The save in dataDir decoded by the save tool ("null" when it does not decode), and the state of the first
// saved object, in any level, whose id starts with prefix (an empty object when there is none).
inline engine::Json DecodedSave(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    const fs::path decoded = dataDir / "decoded.json";
    const fs::path tool = fs::path(STOREYLINE_EXECUTABLE).parent_path() / "storeyline-save";
    const std::string command =
        "'" + tool.string() + "' decode '" + (dataDir / "save.dat").string() + "' -o '" + decoded.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0) return engine::Json();
    std::ifstream in(decoded);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str(), nullptr, false);
}
inline engine::Json SavedState(const engine::Json& save, const std::string& prefix) {
    if (!save.is_object() || !save.contains("LevelsState")) return engine::Json::object();
    for (auto& [number, level] : save["LevelsState"]["LevelsState"].items())
        for (auto& [id, state] : level["SaveableStates"].items())
            if (id.rfind(prefix, 0) == 0) return state;
    return engine::Json::object();
}

// Where the autoplay reports its n-th completed level in output, or npos when it completed fewer.
inline size_t NthLevelCompleted(const std::string& output, int n) {
    size_t at = std::string::npos;
    for (int i = 0; i < n; ++i) {
        at = output.find("Autoplay: level completed", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return at;
    }
    return at;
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
