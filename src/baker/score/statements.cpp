#include "baker/score/statements.h"

#include "baker/core/words.h"

namespace baker {

std::vector<Statement> ReadStatements(Job& job, const std::string& path, const Location& wantedAt) {
    std::vector<Statement> statements;
    int number = 0;
    for (const std::string& line : Split(job.Read(path, wantedAt).value_or(""), '\n')) {
        ++number;
        if (!line.empty() && line[0] != '#') statements.push_back({Words(line), {path, number}});
    }
    return statements;
}

}  // namespace baker
