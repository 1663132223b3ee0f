// The GL and SDL drivers keep allocations for the life of the process (some in libraries they unload
// again, so no suppression can name them): leak checks of these tests would only report the drivers.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
