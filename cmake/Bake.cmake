# The program kestrava-baker, and the target `bake`, which leaves the game's data in <build>/DvdPc and the same files
# loose in <build>/baked. Whatever needs the data says add_dependencies(<target> bake).

set(code_root ${PROJECT_SOURCE_DIR}/src)
set(fingerprints ${PROJECT_BINARY_DIR}/generated/code_fingerprints.inc)
file(GLOB_RECURSE baking_code CONFIGURE_DEPENDS
    ${code_root}/baker/* ${code_root}/engine/* ${code_root}/sinew/* ${code_root}/platform/*)

# Another compiler or library may well bake other bytes.
string(JOIN "-" tool_versions ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}
    ${FreeType_VERSION} ${HarfBuzz_VERSION} ${Rsvg_VERSION} ${FluidSynth_VERSION} ${VorbisEnc_vorbisenc_VERSION})

add_custom_command(OUTPUT ${fingerprints}
    COMMAND ${CMAKE_COMMAND} -DSOURCES=${code_root} -DSALT=${tool_versions} -DOUTPUT=${fingerprints}
            -P ${CMAKE_CURRENT_LIST_DIR}/FingerprintCode.cmake
    DEPENDS ${baking_code} ${CMAKE_CURRENT_LIST_DIR}/FingerprintCode.cmake
    COMMENT "Fingerprinting the baker's code"
    VERBATIM)

add_executable(kestrava-baker ${code_root}/baker/main.cpp ${fingerprints})
target_include_directories(kestrava-baker PRIVATE ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(kestrava-baker PRIVATE baker)

if(KESTRAVA_DATA_FROM)
    add_custom_target(bake ALL
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${KESTRAVA_DATA_FROM}/DvdPc ${PROJECT_BINARY_DIR}/DvdPc
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${KESTRAVA_DATA_FROM}/baked ${PROJECT_BINARY_DIR}/baked
        COMMENT "Borrowing the data of ${KESTRAVA_DATA_FROM}"
        VERBATIM)
else()
    # Runs in every build: the baker knows best what has changed, and finds out in a blink.
    add_custom_target(bake ALL
        COMMAND kestrava-baker ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}
        COMMENT "Baking"
        USES_TERMINAL VERBATIM)
endif()
