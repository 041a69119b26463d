#pragma once

#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "baker/core/files.h"
#include "baker/driver/bake.h"
#include "baker/job_kinds.h"
#include "support/sandbox.h"

/// A fixture for baking a little content of a test's own. The sandbox is the build folder.
class WorkshopTest : public SandboxTest {
protected:
    WorkshopTest() {
        for (const baker::JobKind& kind : settings.kinds) {
            settings.codeFingerprints[std::string(kind.name.substr(0, kind.name.find('/')))] = "1";
        }
    }

    void Author(const std::string& path, std::string_view text) const { WriteText("content/" + path, text); }

    /// Copies a file of the game's own content.
    void Borrow(const std::string& path) const { Author(path, baker::ReadFile(KESTRAVA_CONTENT "/" + path).value()); }

    /// Bakes, and returns the errors, one to a line.
    std::string Bake() {
        result = baker::Bake(settings);
        std::string errors;
        for (const std::string& error : result.errors) errors += error + '\n';
        return errors;
    }

    /// Empty if there is no such file.
    std::string Baked(const std::string& path) const { return baker::ReadFile(PathOf("baked/" + path)).value_or(""); }

    baker::BakeSettings settings = {
        .contentFolder = PathOf("content"),
        .buildFolder = PathOf("."),
        .cacheFolder = PathOf("cache"),
        .kinds = baker::AllJobKinds(),
        .codeFingerprints = {{"driver", "1"}},
    };
    baker::BakeResult result;
};
