#include "baker/casts/cast_job.h"

#include "baker/casts/cast_compiler.h"
#include "baker/core/files.h"
#include "baker/markup/markup.h"

namespace baker {
namespace {

constexpr char kPrelude[] = "kit/palette.xml";

void WriteCast(Job& job, const Element& cast, const std::string& file) {
    if (cast.name != "cast") job.Fail(cast.where, "expected <cast>, not <" + cast.name + ">");
    job.Write(ResolveReference(job.Name(), file) + ".bin", orvandel::EncodeCast(CompileCast(job, cast)));
}

}  // namespace

std::vector<std::string> FindCasts(const Content& content) {
    return content.List("common", ".cast.xml");
}

void BakeCasts(Job& job) {
    const auto root = LoadMarkup(job, job.Name(), job.Exists(kPrelude) ? kPrelude : "");
    if (!root) return;

    if (root->name == "casts") {
        for (const Element& cast : root->children) WriteCast(job, cast, cast.Require(job, "file"));
    } else {
        WriteCast(job, *root, StemOf(job.Name()));
    }
}

}  // namespace baker
