/*
 * Turns the input's lines into program arguments and checks the limits of the options the parser
 * accepts.
 */
#include "fuzz/Targets.h"

#include "app/CommandLine.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace fuzz {

// The input: one argument per line.
int CommandLine(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first entry stands for the program's name, so an input of two lines makes three
    // arguments.
    std::vector<std::string> args{"storeyline"};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) args.push_back(line);
    std::vector<const char*> argv;
    // These pointers lead into the strings of args, which must not change from here until parsing
    // is done.
    for (auto& a : args) argv.push_back(a.c_str());
    storeyline::Options options;
    std::ostringstream out, err;
    auto status = storeyline::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
    // A returned status means there is no run to start, so the options are not checked.
    if (status) return 0;
    // A run that starts has options it can run with.
    Check(std::isfinite(options.dt) && options.dt >= storeyline::kMinDt && options.dt <= storeyline::kMaxDt,
          "an accepted --dt is a sane frame time");
    Check(options.frames >= -1, "an accepted --frames is a count");
    return 0;
}

}  // namespace fuzz
