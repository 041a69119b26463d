#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "baker/core/content.h"

namespace baker {

/// A place in the content, for error messages. Line 0 stands for the whole file.
struct Location {
    std::string file;
    int line = 0;
};

/// A file of the game's data. Its path starts below "[PP]", as in "common/cursor/cursor.tga".
struct Output {
    std::string path;
    std::string bytes;
};

/// One piece of baking, and its only way to the world outside. The job notes all that is read through it, and is not
/// run again until one of those inputs or its code changes. So its outputs must depend on nothing else: no clock, no
/// unseeded randomness, no file opened behind its back. Jobs run in parallel; each belongs to one thread.
class Job {
public:
    Job(const Content& content, std::string name) : content(content), name(std::move(name)) {}

    /// What its `JobKind` called it, usually the path of its main source.
    const std::string& Name() const { return name; }

    /// Reads a content file or, by an absolute path, a packaged one. If it is missing, the job fails at `wantedAt`.
    std::optional<std::string> Read(const std::string& path, const Location& wantedAt = {});

    /// Also the way to depend on a file that a library is going to open by itself.
    bool Exists(const std::string& path);

    /// As `Content::List`. A file that is added there later makes the job run again.
    std::vector<std::string> List(std::string_view folder, std::string_view suffix);

    /// The path is folded to lower case.
    void Write(std::string_view path, std::string_view bytes);
    void Write(std::string_view path, std::span<const uint8_t> bytes);

    /// Fails the bake with "content/file:line: message". Returns false, so that it can end a function.
    bool Fail(const Location& where, std::string_view message);
    bool Failed() const { return !errors.empty(); }

    const std::set<Input>& Inputs() const { return inputs; }
    const std::vector<Output>& Outputs() const { return outputs; }
    const std::vector<std::string>& Errors() const { return errors; }

private:
    const Content& content;
    std::string name;
    std::set<Input> inputs;
    std::vector<Output> outputs;
    std::vector<std::string> errors;
};

/// One way of turning content into data. All of them are listed in job_kinds.cpp.
struct JobKind {
    /// "folder" or "folder/anything": the subfolder of src/baker that holds `run`. A change to that folder, or to
    /// code that it includes, runs the jobs again.
    std::string_view name;

    /// The names of the jobs that the content calls for.
    std::vector<std::string> (*find)(const Content& content);

    void (*run)(Job& job);

    /// Roughly how long one job takes. The longest start first, which keeps all cores busy to the end.
    float seconds = 0;
};

}  // namespace baker
