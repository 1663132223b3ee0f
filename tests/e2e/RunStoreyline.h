#pragma once

#include <sys/wait.h>

#include <stb_image.h>

#include <array>
#include <filesystem>
#include <functional>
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
