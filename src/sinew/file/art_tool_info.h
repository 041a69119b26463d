#pragma once

#include <cstdint>

#include "sinew/types/type_table.h"

namespace sinew {

/// The tool that made a file, and the coordinate system that everything in the file is given in.
struct sinew_art_tool_info {
    StringPtr FromArtToolName;
    int32_t ArtToolMajorRevision;
    int32_t ArtToolMinorRevision;
    int32_t ArtToolPointerSize;
    float UnitsPerMeter;
    float Origin[3];
    float RightVector[3];
    float UpVector[3];
    float BackVector[3];
    Variant ExtendedData;
};

inline constexpr TypeDefinition ArtToolInfoType[] = {
    member::String("FromArtToolName"),
    member::Int32("ArtToolMajorRevision"),
    member::Int32("ArtToolMinorRevision"),
    member::Int32("ArtToolPointerSize"),
    member::Real32("UnitsPerMeter"),
    member::Real32("Origin", 3),
    member::Real32("RightVector", 3),
    member::Real32("UpVector", 3),
    member::Real32("BackVector", 3),
    member::Variant("ExtendedData"),
    member::End(),
};
static_assert(Describes<sinew_art_tool_info>(ArtToolInfoType));

}  // namespace sinew
