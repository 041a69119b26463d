#include "engine/foundation/string_tokenizer.h"

#include <algorithm>

namespace orvandel {

StringTokenizer::StringTokenizer(std::string_view text, std::string_view delimiters, bool keepEmpty) {
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(delimiters, begin), text.size());
        if (keepEmpty || end > begin) tokens.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

}  // namespace orvandel
