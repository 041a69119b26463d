#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/foundation/math/color.h"
#include "engine/foundation/math/quaternion.h"
#include "engine/foundation/math/rect.h"
#include "engine/foundation/math/vector.h"
#include "engine/foundation/non_copyable.h"
#include "engine/foundation/string.h"

namespace orvandel {

/// Visits an object's fields by key, either filling them or storing them.
///
/// A field call returns true when the field is present, which it always is when writing. An absent field keeps its
/// value, and so does everything in an absent group. A key that is visited twice in one group matches the stored ones
/// in order. Numbers convert freely between bool, int, unsigned and float.
class Serializer : NonCopyable {
public:
    /// Opens a group for the rest of the scope.
    class Group : NonCopyable {
    public:
        Group(Serializer& serializer, std::string_view name) : serializer(serializer) { serializer.BeginGroup(name); }
        ~Group() { serializer.EndGroup(); }

    private:
        Serializer& serializer;
    };

    static constexpr int kMaxCount = 16384;

    virtual ~Serializer() = default;

    /// True while objects are being filled.
    bool IsReading() const { return reading; }

    /// Needs its `EndGroup` whether or not the group is present.
    virtual bool BeginGroup(std::string_view name) = 0;
    virtual void EndGroup() = 0;

    bool Field(std::string_view key, bool& value);
    bool Field(std::string_view key, int& value);
    bool Field(std::string_view key, unsigned& value);
    bool Field(std::string_view key, float& value);
    bool Field(std::string_view key, String& value) { return VisitText(key, value); }
    bool Field(std::string_view key, Vector2& value);
    bool Field(std::string_view key, Vector3& value);
    bool Field(std::string_view key, Quaternion& value);
    bool Field(std::string_view key, ColorF& value);
    bool Field(std::string_view key, FloatRect& value);
    bool Field(std::string_view key, IntRect& value);

    /// The stored number is not checked against the enumerators.
    template <class Enum>
    requires std::is_enum_v<Enum>
    bool Field(std::string_view key, Enum& value) {
        int number = static_cast<int>(value);
        const bool present = Field(key, number);
        value = static_cast<Enum>(number);
        return present;
    }

    /// Visits a number that the caller is about to allocate by. One that is outside 0 to `limit` is reported and
    /// clamped.
    size_t Count(std::string_view key, size_t current, int limit = kMaxCount);

    /// Visits the group `name` holding "<name>_count", then calls `visit("<name>_<i>", element)` for each element.
    template <class T, class Visit>
    void List(std::string_view name, std::vector<T>& list, Visit visit, int limit = kMaxCount) {
        const Group group(*this, name);
        const std::string prefix = std::string(name) + '_';
        list.resize(Count(prefix + "count", list.size(), limit));
        for (size_t i = 0; i < list.size(); ++i) visit(prefix + std::to_string(i), list[i]);
    }

    /// A list of plain fields, or of records with a `Serialize` of their own, each in its group.
    template <class T>
    void List(std::string_view name, std::vector<T>& list, int limit = kMaxCount) {
        const auto visit = [this](std::string_view key, T& element) {
            if constexpr (requires { element.Serialize(*this); }) {
                const Group group(*this, key);
                element.Serialize(*this);
            } else {
                Field(key, element);
            }
        };
        List(name, list, visit, limit);
    }

    /// The file being read, for reports about what it holds.
    const String& GetSourceName() const { return sourceName; }

protected:
    enum class Direction { Reading, Writing };

    explicit Serializer(Direction direction, String sourceName = {})
        : reading(direction == Direction::Reading), sourceName(std::move(sourceName)) {}

    virtual bool VisitNumbers(std::string_view key, std::span<double> numbers) = 0;
    virtual bool VisitText(std::string_view key, String& text) = 0;

private:
    template <class... Number>
    bool Numbers(std::string_view key, Number&... values);

    bool reading;
    String sourceName;
};

}  // namespace orvandel
