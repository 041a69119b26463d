#include "engine/data/object/serializer.h"

#include <algorithm>
#include <limits>

#include "engine/foundation/log.h"

namespace orvandel {
namespace {

// A double holds every value of these types exactly, so only a number stored as another type is ever changed.
template <class Number>
Number Narrow(double stored) {
    if constexpr (std::is_same_v<Number, bool>) {
        return stored != 0;
    } else {
        using Limits = std::numeric_limits<Number>;
        return static_cast<Number>(std::clamp<double>(stored, Limits::lowest(), Limits::max()));
    }
}

}  // namespace

template <class... Number>
bool Serializer::Numbers(std::string_view key, Number&... values) {
    double numbers[] = {static_cast<double>(values)...};
    if (!VisitNumbers(key, numbers)) return false;
    if (reading) {
        const double* next = numbers;
        ((values = Narrow<Number>(*next++)), ...);
    }
    return true;
}

bool Serializer::Field(std::string_view key, bool& value) {
    return Numbers(key, value);
}

bool Serializer::Field(std::string_view key, int& value) {
    return Numbers(key, value);
}

bool Serializer::Field(std::string_view key, unsigned& value) {
    return Numbers(key, value);
}

bool Serializer::Field(std::string_view key, float& value) {
    return Numbers(key, value);
}

bool Serializer::Field(std::string_view key, Vector2& value) {
    return Numbers(key, value.x, value.y);
}

bool Serializer::Field(std::string_view key, Vector3& value) {
    return Numbers(key, value.x, value.y, value.z);
}

bool Serializer::Field(std::string_view key, Quaternion& value) {
    return Numbers(key, value.w, value.x, value.y, value.z);
}

bool Serializer::Field(std::string_view key, ColorF& value) {
    return Numbers(key, value.r, value.g, value.b, value.a);
}

bool Serializer::Field(std::string_view key, FloatRect& value) {
    return Numbers(key, value.x, value.y, value.width, value.height);
}

bool Serializer::Field(std::string_view key, IntRect& value) {
    return Numbers(key, value.x, value.y, value.width, value.height);
}

size_t Serializer::Count(std::string_view key, size_t current, int limit) {
    int count = static_cast<int>(current);
    if (!Field(key, count) || !reading) return current;
    if (count < 0 || count > limit) {
        DebugPrint("%s: \"%s\" is %d, but must lie between 0 and %d", sourceName.c_str(), std::string(key).c_str(),
                   count, limit);
    }
    return std::clamp(count, 0, limit);
}

}  // namespace orvandel
