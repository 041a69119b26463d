#pragma once

#include "baker/markup/element.h"
#include "engine/data/cast/cast_document.h"

namespace baker {

/// Turns a `<cast>` element, as docs/content.md describes it, into what a cast file holds. It knows no classes: a
/// value's type follows from how it is written. Mistakes fail the job.
orvandel::CastDocument CompileCast(Job& job, const Element& cast);

}  // namespace baker
