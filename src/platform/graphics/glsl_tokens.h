#pragma once

#include <algorithm>
#include <string_view>

namespace platform {

/// Cuts GLSL into words and single punctuation marks, skipping blanks and comments: enough to find declarations.
class GlslTokens {
public:
    explicit GlslTokens(std::string_view text) : rest(text) {}

    /// Empty at the end of the text.
    std::string_view Next() {
        SkipBlanksAndComments();
        const size_t wordLength = std::find_if_not(rest.begin(), rest.end(), IsWordCharacter) - rest.begin();
        const std::string_view token = rest.substr(0, std::max<size_t>(wordLength, 1));
        rest.remove_prefix(token.size());
        return token;
    }

private:
    static bool IsWordCharacter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    void SkipBlanksAndComments() {
        for (;;) {
            rest.remove_prefix(std::min(rest.find_first_not_of(" \t\r\n"), rest.size()));
            if (!rest.starts_with("//") && !rest.starts_with("/*")) return;
            const std::string_view closer = rest[1] == '/' ? "\n" : "*/";
            const size_t end = rest.find(closer, 2);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + closer.size());
        }
    }

    std::string_view rest;
};

}  // namespace platform
