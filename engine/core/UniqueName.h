#pragma once

// A name no other use of this macro in the translation unit has. File-local registration objects
// (`static const ComponentRegistration<X> STOREYLINE_UNIQUE_NAME(registration)("X");`) take their name
// from it: a unity build compiles many sources as one, and two sources' plain `registration` would clash.
#define STOREYLINE_UNIQUE_NAME_JOIN2(a, b) a##_##b
#define STOREYLINE_UNIQUE_NAME_JOIN(a, b) STOREYLINE_UNIQUE_NAME_JOIN2(a, b)
#define STOREYLINE_UNIQUE_NAME(name) STOREYLINE_UNIQUE_NAME_JOIN(name, __COUNTER__)
