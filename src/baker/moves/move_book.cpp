#include "baker/moves/move_book.h"

#include <algorithm>

#include "baker/core/words.h"
#include "baker/moves/arm_space.h"
#include "baker/score/statements.h"

namespace baker {
namespace {

/// The move that stands in for the controls that another leaves out.
constexpr char kRestMove[] = "rest";

float PositiveOrZero(std::string_view word) {
    return static_cast<float>(std::max(ParseNumber(word).value_or(0), 0.0));
}

/// Takes in statements one by one. Shapes and moves are known from where they are defined, in later files too.
class MoveReader {
public:
    explicit MoveReader(Job& job) : job(job) {}

    bool Read(const Statement& statement) {
        where = statement.where;
        words = statement.words;
        const std::string first = Take();
        if (first == "shape") return ReadShape();
        if (first == "move") return ReadHeading();
        const std::optional<double> beat = ParseNumber(first);
        return beat && move ? ReadKeys(static_cast<float>(*beat)) : Fail("expected shape, move or a beat of a move");
    }

    std::map<std::string, Move> Finish() {
        for (const std::string& name : twoSided) AppendOtherSide(moves[name]);
        return std::move(moves);
    }

private:
    bool Fail(const std::string& message) { return job.Fail(where, message); }

    /// Empty at the end of the line.
    std::string Take() {
        if (words.empty()) return {};
        const std::string& word = words.front();
        words = words.subspan(1);
        return word;
    }

    /// A shape's numbers, if one is named, and then those that are written out.
    std::vector<float> TakeNumbers() {
        std::vector<float> numbers;
        if (!words.empty() && shapes.contains(words.front())) numbers = shapes[Take()];
        while (!words.empty() && ParseNumber(words.front()))
            numbers.push_back(static_cast<float>(*ParseNumber(Take())));
        return numbers;
    }

    bool ReadShape() {
        const std::string name = Take();
        const std::vector<float> numbers = TakeNumbers();
        if (numbers.empty() || !words.empty()) return Fail("a shape is a name and numbers");
        return shapes.emplace(name, numbers).second || Fail("there is already a shape called " + name);
    }

    bool ReadHeading() {
        const std::string name = Take();
        if (moves.contains(name)) return Fail("there is already a move called " + name);
        move = &moves[name];
        move->beats = PositiveOrZero(Take());
        while (!words.empty()) {
            const std::string option = Take();
            if (option == "twosided") {
                twoSided.insert(name);
            } else if (option == "pace") {
                move->pace = PositiveOrZero(Take());
            } else {
                return Fail("a move has no option " + option);
            }
        }
        return (move->beats > 0 && move->pace > 0) || Fail("a move's beats and pace must be above 0");
    }

    bool ReadKeys(float beat) {
        if (beat < 0 || beat >= move->beats) return Fail("this beat is outside the move");
        while (!words.empty()) {
            const std::string name = Take();
            const std::vector<float> numbers = TakeNumbers();
            bool known = false;
            for (const ControlInfo& info : kControls) {
                if (name != info.name && name != info.pairName) continue;
                if (!AddKey(info, beat, numbers)) return false;
                known = true;
            }
            if (!known) return Fail("there is no control or shape called " + name);
        }
        return true;
    }

    bool AddKey(const ControlInfo& info, float beat, const std::vector<float>& numbers) {
        const std::string name(info.name);
        if (numbers.empty() || numbers.size() > info.numbers) {
            return Fail(name + " takes a shape or 1 to " + std::to_string(info.numbers) + " numbers");
        }
        std::vector<Key>& keys = move->keys[info.control];
        if (!keys.empty() && keys.back().beat >= beat) return Fail("the keys of " + name + " are out of order");
        Setting setting{};
        std::ranges::copy(numbers, setting.begin());
        keys.push_back({beat, IsArm(info.control) ? ToArmAngles(setting) : setting});
        return true;
    }

    static void AppendOtherSide(Move& half) {
        const Move other = half.Mirrored();
        for (const ControlInfo& info : kControls) {
            for (const Key& key : other.keys[info.control]) {
                half.keys[info.control].push_back({key.beat + half.beats, key.setting});
            }
        }
        half.beats *= 2;
    }

    Job& job;
    Location where;
    std::span<const std::string> words;
    std::map<std::string, std::vector<float>> shapes;
    std::map<std::string, Move> moves;
    std::set<std::string> twoSided;
    Move* move = nullptr;
};

}  // namespace

std::optional<MoveBook> MoveBook::Load(Job& job) {
    MoveReader reader(job);
    for (const std::string& path : job.List("moves", ".moves")) {
        for (const Statement& statement : ReadStatements(job, path)) {
            if (!reader.Read(statement)) return {};
        }
    }

    MoveBook book = {reader.Finish()};
    const Move rest = book.moves[kRestMove];
    for (auto& [name, move] : book.moves) {
        for (const ControlInfo& info : kControls) {
            if (!move.keys[info.control].empty()) continue;
            const std::vector<Key>& resting = rest.keys[info.control];
            move.keys[info.control] = {{0, resting.empty() ? Setting{} : resting.front().setting}};
        }
    }
    if (rest.beats == 0) job.Fail({"moves"}, std::string("there must be a move called ") + kRestMove);
    return job.Failed() ? std::nullopt : std::optional(std::move(book));
}

std::optional<Routine> MoveBook::ReadRoutine(Job& job, std::string_view text, const Location& where) const {
    Routine routine;
    for (const std::string& word : Words(text)) {
        const bool mirrored = word.starts_with('~');
        const size_t colon = word.find(':');
        const auto found = moves.find(word.substr(0, colon).substr(mirrored ? 1 : 0));
        if (found == moves.end()) {
            job.Fail(where, "there is no move called " + word);
            return {};
        }
        const Move& move = found->second;
        const float beats = colon == std::string::npos ? move.beats : PositiveOrZero(word.substr(colon + 1));
        if (beats < move.beats) {
            job.Fail(where, word + " is shorter than its move");
            return {};
        }
        routine.push_back({mirrored ? move.Mirrored() : move, beats});
    }
    if (routine.empty()) job.Fail(where, "a routine needs a move");
    return routine.empty() ? std::nullopt : std::optional(std::move(routine));
}

}  // namespace baker
