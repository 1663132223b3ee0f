# Sets out from mode: AUTO is on exactly when no compiler launcher (ccache) is in use.
function(storeyline_when_uncached out mode)
    if(mode STREQUAL "AUTO")
        if(CMAKE_CXX_COMPILER_LAUNCHER)
            set(${out} OFF PARENT_SCOPE)
        else()
            set(${out} ON PARENT_SCOPE)
        endif()
    else()
        set(${out} ${mode} PARENT_SCOPE)
    endif()
endfunction()

# Precompiled third-party headers. Nearly every source includes JSON (through the reflection), the
# formatting library and the maths; parsing them was about half the compile time of a typical source.
# Each kind of program shares one precompiled header: a library's objects, a program's and a test
# program's are built with different flags (-fPIC, -fPIE, gtest), and a precompiled header is only
# valid with the flags it was made with.
#
# The precompiled header is made anew in every build folder and differs byte for byte each time, so
# objects built with it never match a compiler cache shared between folders. A build through a
# compiler cache (scripts/build when ccache is on) gains more from the cache than from this and leaves
# it off; a build without one (a fresh clone with CCACHE_DISABLE=1, a first build on a laptop) has it on.
set(STOREYLINE_PCH_MODE AUTO CACHE STRING "Precompile the third-party headers: AUTO (when no compiler launcher), ON or OFF")
set_property(CACHE STOREYLINE_PCH_MODE PROPERTY STRINGS AUTO ON OFF)
storeyline_when_uncached(STOREYLINE_PCH ${STOREYLINE_PCH_MODE})

set(STOREYLINE_PCH_HEADERS
    <algorithm> <array> <cmath> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <string> <string_view> <typeindex> <unordered_map> <utility> <vector>
    <nlohmann/json.hpp> <fmt/format.h>
    <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp>)

# SDL's and OpenAL's flags define _REENTRANT, which the standard headers read; every target has it, so
# that one precompiled header serves them all.
add_compile_definitions(_REENTRANT)

if(STOREYLINE_PCH)
    set(stub ${CMAKE_BINARY_DIR}/storeyline_pch.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// Owns the precompiled headers the other targets reuse.\nint main() { return 0; }\n")
    # The owners link only what the headers need, so their definitions are a subset of every user's.
    add_library(storeyline_pch_lib STATIC ${stub})
    add_executable(storeyline_pch_exe EXCLUDE_FROM_ALL ${stub})
    add_executable(storeyline_pch_test EXCLUDE_FROM_ALL ${stub})
    foreach(owner storeyline_pch_lib storeyline_pch_exe storeyline_pch_test)
        target_link_libraries(${owner} PRIVATE deps::json deps::fmt deps::glm)
        target_precompile_headers(${owner} PRIVATE ${STOREYLINE_PCH_HEADERS})
        # -Wpedantic changes what the compiler predefines, which the header must match.
        storeyline_warnings(${owner})
    endforeach()
    target_link_libraries(storeyline_pch_test PRIVATE deps::gtest)
    target_precompile_headers(storeyline_pch_test PRIVATE <gtest/gtest.h>)
endif()

# Unity builds: a build without a compiler cache compiles a library's or a test program's sources in
# batches, each batch one translation unit, so the headers they share are parsed once a batch instead of
# once a source. A build through a compiler cache keeps one object per source: an edit then recompiles
# one source, and the rest come from the cache. Sources are kept unity-safe: file-local names that recur
# across sources (registrations above all, engine/core/UniqueName.h) are made unique.
set(STOREYLINE_UNITY_MODE AUTO CACHE STRING "Compile sources in batches: AUTO (when no compiler launcher), ON or OFF")
set_property(CACHE STOREYLINE_UNITY_MODE PROPERTY STRINGS AUTO ON OFF)
set(STOREYLINE_UNITY_BATCH 16 CACHE STRING "Sources per batch of a unity build")
storeyline_when_uncached(STOREYLINE_UNITY ${STOREYLINE_UNITY_MODE})

# Compiles target's sources in batches when unity builds are on.
function(storeyline_unity target)
    if(STOREYLINE_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${STOREYLINE_UNITY_BATCH})
        # g++ checks a type's linkage only outside the main source; in a batch every source is included,
        # so each coroutine frame holding a lambda or a file-local type is reported, falsely: the batch
        # is still one translation unit.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()

# Gives target the precompiled headers of its kind: lib, exe or test.
function(storeyline_precompiled target kind)
    if(STOREYLINE_PCH)
        target_precompile_headers(${target} REUSE_FROM storeyline_pch_${kind})
    endif()
endfunction()
