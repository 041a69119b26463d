#pragma once

#include <map>
#include <string>
#include <vector>

#include "baker/score/harmony.h"
#include "baker/score/pattern.h"
#include "baker/score/score.h"

namespace baker {

/// A pattern that some voices play in some sections.
struct Line {
    enum class Placement { Repeated, AtStart, AtEnd };

    Placement placement = Placement::Repeated;
    std::vector<std::string> sections;
    std::vector<std::string> voices;
    Pattern pattern;
    Location where;
};

/// A score as it is written, with its band's file read in, before the patterns are laid over the form.
struct Manuscript {
    /// All but the notes.
    Score outline;
    Key key;
    /// By section name; one chord to a bar, repeated.
    std::map<std::string, std::vector<Chord>> chords;
    std::vector<Line> lines;
    Location formWrittenAt;
};

/// Mistakes fail the job.
Manuscript ReadManuscript(Job& job, const std::string& path);

/// "chorus" for "chorus2".
std::string RoleNameOf(const std::string& sectionName);

}  // namespace baker
