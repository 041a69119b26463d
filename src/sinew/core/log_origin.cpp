#include "sinew/core/log_origin.h"

#include <iterator>

namespace sinew {
namespace {

constexpr const char* kTypeNames[] = {"Ignored", "Note", "Warning", "Error"};

constexpr const char* kOriginNames[] = {
    "NotImplemented",
    "Application",
    "Win32Subsystem",
    "Win64Subsystem",
    "MacOSSubsystem",
    "ANSISubsystem",
    "GamecubeSubsystem",
    "PS2Subsystem",
    "PSPSubsystem",
    "PS3Subsystem",
    "XboxSubsystem",
    "XenonSubsystem",
    "MAXSubsystem",
    "MayaSubsystem",
    "XSISubsystem",
    "LightwaveSubsystem",
    "FileWriting",
    "FileReading",
    "Exporter",
    "Compressor",
    "String",
    "StringTable",
    "VertexLayout",
    "Mesh",
    "Property",
    "Skeleton",
    "Animation",
    "SetupGraph",
    "Texture",
    "BSpline",
    "Hash",
    "Linker",
    "Instantiator",
    "DataType",
    "NameMap",
    "Material",
    "Model",
    "StackAllocator",
    "FixedAllocator",
    "Scene",
    "TrackMask",
    "LocalPose",
    "WorldPose",
    "NameLibrary",
    "Control",
    "MeshBinding",
    "Math",
    "Version",
    "Memory",
    "Deformer",
    "Voxel",
    "Bitmap",
    "IK",
    "Curve",
    "TrackGroup",
    "ThreadSafety",
    "Quantize",
    "BlendDag",
    "Assertion",
    "ArenaAllocator",
    "FileOperation",
};
static_assert(std::size(kOriginNames) == kLogOriginCount);

}  // namespace

const char* GetLogMessageTypeString(LogType type) {
    const auto index = static_cast<uint32_t>(type);
    return index < std::size(kTypeNames) ? kTypeNames[index] : "UnknownMessageType";
}

const char* GetLogMessageOriginString(LogOrigin origin) {
    const auto index = static_cast<uint32_t>(origin);
    return index < std::size(kOriginNames) ? kOriginNames[index] : "UnknownMessageOrigin";
}

}  // namespace sinew
