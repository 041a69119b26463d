# Language level, warnings, sanitizers, and the tools that speed a build up when they are installed.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# The data is found beside the executable, so every program lands in the top of the build tree.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

option(KESTRAVA_WERROR "Treat warnings as errors" OFF)
set(KESTRAVA_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(KESTRAVA_FUZZ "Build the fuzz programs in tests/fuzz; needs clang, and address and fuzzer-no-link among the sanitizers" OFF)
set(KESTRAVA_DATA_FROM "" CACHE PATH "A build tree whose baked data this one borrows instead of baking its own")

# Fused multiply-adds would make results differ between machines.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -ffp-contract=off)
if(KESTRAVA_WERROR)
    add_compile_options(-Werror)
endif()

if(KESTRAVA_SANITIZE)
    add_compile_options(-fsanitize=${KESTRAVA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KESTRAVA_SANITIZE})
endif()

if(KESTRAVA_FUZZ)
    # Lets a fuzzer past the checksums of save files, which it could never forge; nothing else changes.
    add_compile_definitions(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 sees overlapping copies in plain std::string concatenation.
    add_compile_options(-Wno-restrict)
    if(KESTRAVA_SANITIZE)
        # Instrumented code defeats the flow analysis behind these; the release build still has them.
        add_compile_options(-Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow)
    endif()
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld HAVE_LLD)
if(HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()
