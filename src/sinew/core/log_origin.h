#pragma once

#include <cstdint>

namespace sinew {

enum class sinew_log_message_type : int32_t { Ignored, Note, Warning, Error };

/// The module that speaks. Callbacks see the numbers, so new origins go at the end.
enum class sinew_log_message_origin : int32_t {
    NotImplemented,
    Application,
    Win32Subsystem,
    Win64Subsystem,
    MacOSSubsystem,
    ANSISubsystem,
    GamecubeSubsystem,
    PS2Subsystem,
    PSPSubsystem,
    PS3Subsystem,
    XboxSubsystem,
    XenonSubsystem,
    MAXSubsystem,
    MayaSubsystem,
    XSISubsystem,
    LightwaveSubsystem,
    FileWriting,
    FileReading,
    Exporter,
    Compressor,
    String,
    StringTable,
    VertexLayout,
    Mesh,
    Property,
    Skeleton,
    Animation,
    SetupGraph,
    Texture,
    BSpline,
    Hash,
    Linker,
    Instantiator,
    DataType,
    NameMap,
    Material,
    Model,
    StackAllocator,
    FixedAllocator,
    Scene,
    TrackMask,
    LocalPose,
    WorldPose,
    NameLibrary,
    Control,
    MeshBinding,
    Math,
    Version,
    Memory,
    Deformer,
    Voxel,
    Bitmap,
    IK,
    Curve,
    TrackGroup,
    ThreadSafety,
    Quantize,
    BlendDag,
    Assertion,
    ArenaAllocator,
    FileOperation,
};

using LogType = sinew_log_message_type;
using LogOrigin = sinew_log_message_origin;

inline constexpr int32_t kLogOriginCount = static_cast<int32_t>(LogOrigin::FileOperation) + 1;

const char* GetLogMessageTypeString(LogType type);
const char* GetLogMessageOriginString(LogOrigin origin);

}  // namespace sinew
