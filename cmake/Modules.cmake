# -Wrestrict is off: g++ 12 at -O3 reports it falsely inside std::string's own code. Clang has no such
# warning and rejects the option.
function(storeyline_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# A library of one folder's sources (recursively). A folder with no sources yet is an interface
# library, so later layers can list it before it has code. Our own libraries are linked whole through
# storeyline_link_whole; a library only records which of ours it needs.
function(storeyline_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    set(ours)
    set(external)
    foreach(dep ${ARGN})
        if(dep MATCHES "^(engine|game)_")
            list(APPEND ours ${dep})
        else()
            list(APPEND external ${dep})
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY STOREYLINE_OURS_${name} "${ours}")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        # Headers of the libraries it stands on, without linking them here.
        foreach(dep ${ours})
            target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
        endforeach()
        target_link_libraries(${name} PUBLIC ${external})
        storeyline_warnings(${name})
        storeyline_precompiled(${name} lib)
        storeyline_unity(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${external})
    endif()
    # The outside libraries of the layers below, for their headers.
    foreach(dep ${ours})
        get_target_property(ext ${dep} INTERFACE_LINK_LIBRARIES)
        if(ext)
            if(sources)
                target_link_libraries(${name} PUBLIC ${ext})
            else()
                target_link_libraries(${name} INTERFACE ${ext})
            endif()
        endif()
    endforeach()
endfunction()

function(storeyline_closure out)
    set(seen)
    set(todo ${ARGN})
    while(todo)
        list(POP_FRONT todo lib)
        if(lib IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${lib})
        get_property(deps GLOBAL PROPERTY STOREYLINE_OURS_${lib})
        list(APPEND todo ${deps})
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Links our libraries (and all they stand on) into target: each of ours whole (whole_scope), so objects
# that only register themselves (installers, component types) are kept, in any order, and the outside
# libraries they need (outside_scope).
function(storeyline_add_whole target outside_scope whole_scope)
    storeyline_closure(all ${ARGN})
    set(real)
    foreach(lib ${all})
        get_target_property(type ${lib} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            list(APPEND real ${lib})
            get_target_property(ext ${lib} INTERFACE_LINK_LIBRARIES)
            if(ext)
                target_link_libraries(${target} ${outside_scope} ${ext})
            endif()
        else()
            target_link_libraries(${target} ${outside_scope} ${lib})
        endif()
    endforeach()
    if(real)
        list(JOIN real "," joined)
        target_link_libraries(${target} ${whole_scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${joined}>")
    endif()
endfunction()

# The libraries linked whole into each program that links name.
function(storeyline_link_whole name)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    storeyline_add_whole(${name} INTERFACE INTERFACE ${ARGN})
endfunction()

# The same libraries linked whole into one shared library, so the many programs of a test build link
# the game once instead of each carrying a copy. The programs get the headers and the outside
# libraries the headers need; the objects stay inside the shared library.
function(storeyline_shared_library name)
    set(stub ${CMAKE_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// Every object of ${name} comes from the libraries it links whole.\n")
    add_library(${name} SHARED ${stub})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    storeyline_add_whole(${name} PUBLIC PRIVATE ${ARGN})
    # Debian ships Dear ImGui as an archive built for executables; kept private to the shared library,
    # its code links there as it would into a program (only the renderer uses it).
    target_link_options(${name} PRIVATE "LINKER:--exclude-libs,libimgui.a")
endfunction()
