/*
 * Hands the command line to RunMain and exits with its result.
 */
#include "app/Host.h"

int main(int argc, char** argv) { return storeyline::RunMain(argc, argv); }
