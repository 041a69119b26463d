#pragma once

#include <string_view>
#include <utility>

#include "engine/foundation/string.h"

namespace orvandel {

class Serializer;
class Variant;

/// Base of everything that a cast can hold: a name, and one operation that describes the object's fields for both
/// loading and saving.
class Object {
public:
    Object() = default;
    explicit Object(String name) : objectName(std::move(name)) {}
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    const String& GetName() const { return objectName; }
    void SetName(String name) { objectName = std::move(name); }

    /// False when the object has no answer to the question.
    virtual bool HandleQuery(std::string_view /*query*/, Variant& /*answer*/) { return false; }

    /// Visits the stored fields. The name is not one of them: the cast keeps it.
    virtual void Serialize(Serializer& /*serializer*/) {}

    virtual void ToString(String& text) const { text = objectName; }

private:
    String objectName;
};

}  // namespace orvandel
