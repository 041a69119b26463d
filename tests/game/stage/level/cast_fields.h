#pragma once

#include <gmock/gmock.h>

#include "engine/data/object/binary_serializer.h"

/// Short ways to write the fields of a cast.
inline orvandel::FieldNode Number(const char* key, std::vector<double> numbers) {
    return orvandel::FieldNode::Numbers(key, std::move(numbers));
}

inline orvandel::FieldNode Number(const char* key, double number) {
    return orvandel::FieldNode::Numbers(key, {number});
}

inline orvandel::FieldNode Text(const char* key, const char* text) {
    return orvandel::FieldNode::Text(key, text);
}

inline orvandel::FieldNode Group(const char* key, std::vector<orvandel::FieldNode> children) {
    return orvandel::FieldNode::Group(key, std::move(children));
}

/// Fails the test on a field that the object does not read.
template <class T>
void Fill(T& object, const std::vector<orvandel::FieldNode>& fields) {
    orvandel::BinarySerializerToObject serializer(fields);
    object.Serialize(serializer);
    EXPECT_THAT(serializer.GetUnread(), testing::IsEmpty());
}

inline auto IsCloseTo(const orvandel::Vector3& v, float tolerance = 1e-3f) {
    using testing::FloatNear;
    return testing::FieldsAre(FloatNear(v.x, tolerance), FloatNear(v.y, tolerance), FloatNear(v.z, tolerance));
}
