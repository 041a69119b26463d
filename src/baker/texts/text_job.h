#pragma once

#include "baker/core/job.h"

/// The files text/<language>/<sheet>/*.csv become common/text/<language>/<sheet>.csv, for each language in
/// text/languages.txt. English says which sheets and ids there are. A language without files carries English; one with
/// files must have every id, and no others, and keep the mark-up and placeholders of each English text.
namespace baker {

std::vector<std::string> FindTexts(const Content& content);
void BakeTexts(Job& job);

}  // namespace baker
