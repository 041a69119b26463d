#include "baker/shaders/shader_job.h"

namespace baker {

std::vector<std::string> FindShaders(const Content& content) {
    return content.List("common/shaders", "");
}

void BakeShader(Job& job) {
    if (const auto source = job.Read(job.Name())) job.Write(job.Name(), *source);
}

}  // namespace baker
