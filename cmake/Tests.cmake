# One test program per folder of tests/: tests/engine/X tests engine_X, tests/game/X and tests/e2e
# test the whole game. Each test case is its own ctest entry.
include(GoogleTest)

function(storeyline_test_program name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} deps::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE
        STOREYLINE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        STOREYLINE_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
        STOREYLINE_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
        STOREYLINE_EXECUTABLE="$<TARGET_FILE:storeyline>")
    storeyline_warnings(${name})
    storeyline_precompiled(${name} test)
    storeyline_unity(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")
endfunction()

file(GLOB engine_test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/engine/*)
foreach(dir ${engine_test_dirs})
    if(IS_DIRECTORY ${dir})
        get_filename_component(mod ${dir} NAME)
        storeyline_link_whole(test_whole_engine_${mod} engine_${mod})
        storeyline_test_program(test_engine_${mod} ${dir} test_whole_engine_${mod})
    endif()
endforeach()

file(GLOB game_test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/game/*)
foreach(dir ${game_test_dirs})
    if(IS_DIRECTORY ${dir})
        get_filename_component(sub ${dir} NAME)
        storeyline_test_program(test_game_${sub} ${dir} storeyline_game)
    endif()
endforeach()

storeyline_test_program(test_e2e ${CMAKE_SOURCE_DIR}/tests/e2e storeyline_game)
if(TARGET test_e2e)
    # The end-to-end tests run the executables built beside them.
    add_dependencies(test_e2e storeyline storeyline-save storeyline-content)
endif()

# Inputs that once crashed a fuzz target, replayed through the same target bodies.
storeyline_test_program(test_fuzz ${CMAKE_SOURCE_DIR}/tests/fuzz storeyline_fuzz_bodies)
