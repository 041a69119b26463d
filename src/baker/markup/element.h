#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "baker/core/job.h"

namespace baker {

struct Attribute {
    std::string name;
    std::string value;
};

/// An XML element that remembers where it was written.
struct Element {
    std::string name;
    std::vector<Attribute> attributes;
    std::vector<Element> children;
    std::string text;
    Location where;

    /// Null if there is no such attribute.
    const std::string* Find(std::string_view attribute) const;
    std::string Get(std::string_view attribute, std::string_view fallback = {}) const;
    void Set(std::string_view attribute, std::string value);
    void Remove(std::string_view attribute);

    // These fail the job at this element if the attribute is missing without a fallback, or malformed. They then
    // return something harmless, so a caller can read on and ask `Job::Failed` once.
    std::string Require(Job& job, std::string_view attribute) const;
    double Number(Job& job, std::string_view attribute) const;
    double Number(Job& job, std::string_view attribute, double fallback) const;
    std::vector<double> Numbers(Job& job, std::string_view attribute, size_t count) const;

    /// Catches typing mistakes: fails the job if there is any other attribute.
    bool AllowOnly(Job& job, std::initializer_list<std::string_view> known) const;

    std::string ToXml() const;
};

/// The root element of a content file just as it is written. Most callers want `LoadMarkup`.
std::optional<Element> ParseXml(Job& job, const std::string& path, const Location& wantedAt = {});

}  // namespace baker
