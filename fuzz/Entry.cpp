// The libFuzzer entry of one target, chosen when the binary is built.
#include "fuzz/Targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return STOREYLINE_FUZZ_BODY(data, size); }
