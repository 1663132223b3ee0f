# What keeps a build cheap in processor time and disk.

# The objects of a shared game must be position independent; the static ones stay position
# independent executable code, as the compiler makes by default.
if(STOREYLINE_SHARED_GAME)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# lld links the game in a fraction of the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld STOREYLINE_HAS_LLD)
if(STOREYLINE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# The optimised build with debug information (the tests' build, CI's) keeps line tables only: stack
# traces, sanitizer reports and profiles still name function, file and line, for three quarters of
# the compile time and a third of the disk of full information, which an optimised build mostly shows
# as "optimised out" anyway. The Debug build (preset asan) keeps full information for the debugger,
# in a .dwo file beside each object that the linker never copies.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1> $<$<CONFIG:Debug>:-gsplit-dwarf>)
# Those line tables are kept compressed, in the objects and in what is linked from them: CI builds
# the tree twice (g++ and clang) on a disk it shares, and the uncompressed tables were three quarters
# of each build's size. gdb, perf, valgrind and the sanitizers' symbolizer read them as they are.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-gz>)
add_link_options($<$<CONFIG:RelWithDebInfo>:LINKER:--compress-debug-sections=zlib>)

# The tests' build optimises at -O1: the passes -O2 adds were a fifth of a source's compile time, and
# the tests and headless runs hardly feel their absence. The Release build (scripts/bench, the shipped
# game) keeps the full optimisation its figures are about. g++ 12 at -O1 reports -Warray-bounds and
# -Wstringop-overflow falsely inside std::string's own code (as it does -Wrestrict at -O3).
add_compile_options($<$<CONFIG:RelWithDebInfo>:-O1>
    $<$<AND:$<CONFIG:RelWithDebInfo>,$<CXX_COMPILER_ID:GNU>>:-Wno-array-bounds>
    $<$<AND:$<CONFIG:RelWithDebInfo>,$<CXX_COMPILER_ID:GNU>>:-Wno-stringop-overflow>)
