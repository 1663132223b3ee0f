#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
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
