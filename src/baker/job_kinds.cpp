#include "baker/job_kinds.h"

#include "baker/casts/cast_job.h"
#include "baker/fonts/font_job.h"
#include "baker/pictures/picture_job.h"
#include "baker/shaders/shader_job.h"
#include "baker/texts/text_job.h"

namespace baker {

std::span<const JobKind> AllJobKinds() {
    static constexpr JobKind kKinds[] = {
        {"casts", FindCasts, BakeCasts},
        {"fonts", FindFonts, BakeFonts, 2},
        {"pictures", FindPictures, BakePictures, 1},
        {"shaders", FindShaders, BakeShader},
        {"texts", FindTexts, BakeTexts},
    };
    return kKinds;
}

}  // namespace baker
