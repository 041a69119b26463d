# A script, run during the build: cmake -DSOURCES=<src> -DSALT=<text> -DOUTPUT=<file> -P FingerprintCode.cmake
#
# Writes one row {"folder", "hash"} for each subfolder of src/baker. The hash covers that folder and all the code that
# it reaches through includes, so a baked file is made again exactly when code that could change it has changed.
cmake_minimum_required(VERSION 3.22)

# Sets needs_<file> to the files that <file> brings with it, and hash_<file>.
function(scan file)
    set(needs "")
    file(STRINGS ${SOURCES}/${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
        if(header MATCHES "^sinew/")
            list(APPEND needs sinew)
        elseif(EXISTS ${SOURCES}/${header})
            list(APPEND needs ${header})
        endif()
    endforeach()

    # A header is implemented by the source of the same name, and perhaps by neighbours with no header of their own.
    if(file MATCHES "\\.h$")
        get_filename_component(folder ${file} DIRECTORY)
        file(GLOB neighbours RELATIVE ${SOURCES} ${SOURCES}/${folder}/*.cpp)
        foreach(neighbour IN LISTS neighbours)
            string(REGEX REPLACE "\\.cpp$" ".h" header ${neighbour})
            if(header STREQUAL file OR NOT EXISTS ${SOURCES}/${header})
                list(APPEND needs ${neighbour})
            endif()
        endforeach()
    endif()

    file(MD5 ${SOURCES}/${file} hash)
    set(needs_${file} "${needs}" PARENT_SCOPE)
    set(hash_${file} ${hash} PARENT_SCOPE)
endfunction()

# Sinew has one front door, so it counts as a whole.
set(hash_sinew "")
file(GLOB_RECURSE sinew_files ${SOURCES}/sinew/*.h ${SOURCES}/sinew/*.cpp)
foreach(file IN LISTS sinew_files)
    file(MD5 ${file} hash)
    string(APPEND hash_sinew ${hash})
endforeach()

set(rows "")
file(GLOB folders RELATIVE ${SOURCES}/baker ${SOURCES}/baker/*)
list(FILTER folders EXCLUDE REGEX "\\.")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE pending RELATIVE ${SOURCES} ${SOURCES}/baker/${folder}/*.h ${SOURCES}/baker/${folder}/*.cpp)
    set(hashes "${SALT}")
    while(pending)
        list(POP_BACK pending file)
        if(NOT seen_${folder}_${file})
            set(seen_${folder}_${file} TRUE)
            if(NOT DEFINED hash_${file})
                scan(${file})
            endif()
            list(APPEND pending ${needs_${file}})
            string(APPEND hashes ${hash_${file}})
        endif()
    endwhile()
    string(MD5 fingerprint "${hashes}")
    string(APPEND rows "{\"${folder}\", \"${fingerprint}\"},\n")
endforeach()

# Leaves the file alone when nothing changed, which spares the baker a rebuild.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${rows}" @ONLY)
