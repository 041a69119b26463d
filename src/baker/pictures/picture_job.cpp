#include "baker/pictures/picture_job.h"

#include "baker/core/files.h"
#include "baker/pictures/svg.h"
#include "engine/data/image/tga.h"

namespace baker {

std::vector<std::string> FindPictures(const Content& content) {
    return content.List("common", ".svg");
}

void BakePictures(Job& job) {
    for (const Drawing& drawing : LoadDrawings(job, job.Name())) {
        const auto image = Render(job, drawing);
        if (!image) return;
        job.Write(ResolveReference(job.Name(), drawing.name) + ".tga", orvandel::EncodeTga(*image));
    }
}

}  // namespace baker
