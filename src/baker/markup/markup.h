#pragma once

#include <optional>
#include <string>

#include "baker/markup/element.h"

namespace baker {

/// Reads an XML content file and carries out what all such files may use: `<let>`, `<for>`, `<if>`, `<else>`,
/// `<template>`, `<include>` and `{expressions}` (see docs/content.md). The caller gets plain elements, each with the
/// file and line where it was written. A `prelude` is included ahead of the file's own first child.
/// On any mistake the job fails and nothing is returned.
std::optional<Element> LoadMarkup(Job& job, const std::string& path, const std::string& prelude = {});

}  // namespace baker
