#include "sinew/playback/spu_animation.h"

#include "sinew/file/file.h"

namespace sinew {

sinew_spu_animation_info* ReadSPUAnimationInfo(sinew_file* file) {
    return static_cast<sinew_spu_animation_info*>(GetFileRootAs(file, SPUAnimationInfoType));
}

}  // namespace sinew
