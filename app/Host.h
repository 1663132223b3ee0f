#pragma once

namespace storeyline {

// Parses the command line, sets up the engine and runs the game; returns the exit status.
int RunMain(int argc, char** argv);

}  // namespace storeyline
