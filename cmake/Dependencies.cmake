# Everything comes from the system's packages; scripts/packages.txt and scripts/check_packages.txt name them.

find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(Alsa REQUIRED IMPORTED_TARGET alsa)
pkg_check_modules(Epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(VorbisFile REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(TinyXml REQUIRED IMPORTED_TARGET tinyxml2)

# For baking only.
pkg_check_modules(FreeType REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HarfBuzz REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(Rsvg REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(FluidSynth REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(VorbisEnc REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

# For the tests and the benchmarks only: a player's build leaves them out.
option(KESTRAVA_TESTS "Build the tests and the benchmarks" ON)
if(KESTRAVA_TESTS)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
endif()
