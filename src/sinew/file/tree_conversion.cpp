#include "sinew/file/tree_conversion.h"

#include <map>
#include <optional>

#include "sinew/core/format.h"
#include "sinew/core/log.h"
#include "sinew/core/memory.h"
#include "sinew/core/memory_ops.h"
#include "sinew/curve/curve.h"
#include "sinew/curve/curve_builder.h"
#include "sinew/types/pointer_members.h"
#include "sinew/types/type_conversion.h"

namespace sinew {
namespace {

using enum MemberType;

/// An address in the destination block. While the tree is only being measured there is no block, and writes vanish;
/// that way both passes take the same steps.
struct Dest {
    uint8_t* address;

    Dest operator+(size_t bytes) const { return {address ? address + bytes : nullptr}; }

    template <class T>
    void Store(const T& value) const {
        if (address) StoreUnaligned(address, value);
    }
};

bool IsCurveLayout(const TypeDefinition* type) {
    return type && type->Type == VariantReferenceMember && DataTypesAreEqualWithNames(type, Curve2Type);
}

int32_t FormatNumber(MemberType type, const void* value, int32_t capacity, char* text) {
    switch (type) {
    case Int8Member:
    case UInt8Member:
    case Int16Member:
    case UInt16Member:
    case Int32Member:
    case UInt32Member: return FormatInt32(capacity, text, ReadMemberAsInt32(type, value));
    default: return FormatReal64(capacity, text, ReadMemberAsReal32(type, value));
    }
}

/// The named array of an old curve; empty unless it really is an array of floats.
Array<const float> FindFloats(const TypeDefinition* type, const void* object, const char* name) {
    Variant match;
    const bool found = FindMatchingMember(type, object, name, match) && match.Type->Type == ReferenceToArrayMember &&
                       DataTypesAreEqual(match.Type->ReferenceType, Real32Type);
    return found ? LoadUnaligned<Array<const float>>(match.Object) : Array<const float>{};
}

class sinew_conversion_context {
public:
    explicit sinew_conversion_context(void* memory) : base{static_cast<uint8_t*>(memory)} {}

    /// The bytes used, or nothing for a tree that cannot be converted.
    std::optional<size_t> Run(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType) {
        if (source) Place(sourceType, source, 1, destType);
        while (!refused && !pending.empty()) {
            const Objects objects = pending.back();
            pending.pop_back();
            Convert(objects);
        }
        if (refused) return {};
        for (const SharedPointer& pointer : shared) Redirect(pointer);
        return used;
    }

private:
    struct Objects {
        const TypeDefinition* sourceType;
        const void* source;
        int32_t count;
        const TypeDefinition* destType;
        Dest dest;
    };

    /// A member that still points into the source, though perhaps at something that is converted along another path.
    struct SharedPointer {
        MemberType kind;
        PointerTarget target;
        Dest field;
    };

    Dest Take(size_t size) {
        const Dest place = base + used;
        used += AlignUp(size, 4);
        return place;
    }

    /// A null type accepts a copy in any layout.
    const Objects* FindCopy(const void* source, int32_t count, const TypeDefinition* destType) const {
        for (auto [entry, end] = placed.equal_range(source); entry != end; ++entry) {
            const Objects& copy = entry->second;
            if (copy.count >= count && (!destType || DataTypesAreEqual(copy.destType, destType))) return &copy;
        }
        return nullptr;
    }

    /// Finds room for the converted objects, and leaves filling it for later.
    Dest Place(const TypeDefinition* sourceType, const void* source, int32_t count, const TypeDefinition* destType) {
        if (!source || count <= 0 || refused) return {};
        if (const Objects* copy = FindCopy(source, count, destType)) return copy->dest;
        // One object stands for the field that points at it. Beyond that, objects that take no room in the source are
        // backed by nothing in it: their count alone, which may be anything, would set the size of the copy.
        if (count > 1 && GetTotalObjectSize(sourceType) == 0 && GetTotalObjectSize(destType) > 0) {
            LogError(LogOrigin::DataType, "Unable to convert an array of %d objects that take no room in the source",
                     count);
            refused = true;
            return {};
        }
        const Dest dest = Take(static_cast<size_t>(count) * GetTotalObjectSize(destType));
        pending.push_back({sourceType, source, count, destType, dest});
        placed.insert({source, pending.back()});
        return dest;
    }

    void Convert(const Objects& objects) {
        const size_t sourceSize = GetTotalObjectSize(objects.sourceType);
        const size_t destSize = GetTotalObjectSize(objects.destType);
        const bool needsRoom = TypeHasPointers(objects.destType);
        for (int32_t i = 0; i < objects.count; ++i) {
            const void* source = OffsetBytes(objects.source, i * sourceSize);
            const Dest dest = objects.dest + i * destSize;
            if (dest.address) ConvertSingleObject(objects.sourceType, source, objects.destType, dest.address);
            if (needsRoom) FinishObject(objects.sourceType, source, objects.destType, dest);
        }
    }

    /// Does what converting a single object cannot: everything that needs memory of its own.
    void FinishObject(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType, Dest dest) {
        for (const TypeDefinition& member : Members(destType)) {
            Variant match;
            if (FindMatchingMember(sourceType, source, member.Name, match)) {
                FinishMember(*match.Type, match.Object, member, dest);
                if (IsCurveLayout(destType) && match.Type->Type == member.Type) RefreshCurveFormat(match.Object);
            } else if (IsCurveLayout(&member)) {
                BuildCurveFromOldLayout(sourceType, source, dest);
            }
            dest = dest + GetMemberTypeSize(member);
        }
    }

    void FinishMember(const TypeDefinition& from, const void* source, const TypeDefinition& to, Dest dest) {
        const MemberType kind = to.Type;
        if (kind == StringMember && from.Type >= Real32Member && from.Type <= Real16Member) {
            return WriteNumberAsText(from.Type, source, dest);
        }
        if (from.Type != kind) return;
        if (kind == InlineMember) return FinishObject(from.ReferenceType, source, to.ReferenceType, dest);
        if (!HasReferenceType(kind) && kind != VariantReferenceMember) return;

        const PointerTarget target = ReadPointerMember(from, source);
        if (!target.address) return;
        if (kind == VariantReferenceMember ||
            (DataTypesAreEqual(target.type, to.ReferenceType) && !IsCurveLayout(to.ReferenceType))) {
            return shared.push_back({kind, target, dest});
        }
        const Dest copy =
            kind == ArrayOfReferencesMember
                ? CopySlots(target, [&](void* item) { return Place(target.type, item, 1, to.ReferenceType).address; })
                : Place(target.type, target.address, target.count, to.ReferenceType);
        (dest + DataFieldOffset(kind)).Store(copy.address);
    }

    static void* Slot(const PointerTarget& slots, int32_t index) {
        return LoadUnaligned<void*>(OffsetBytes(slots.address, index * sizeof(void*)));
    }

    template <class Map>
    Dest CopySlots(const PointerTarget& slots, Map map) {
        if (slots.count <= 0) return {};
        const Dest copy = Take(slots.count * sizeof(void*));
        for (int32_t i = 0; i < slots.count; ++i) (copy + i * sizeof(void*)).Store(map(Slot(slots, i)));
        return copy;
    }

    void WriteNumberAsText(MemberType type, const void* value, Dest field) {
        char text[256] = {};
        const size_t size = AlignUp(FormatNumber(type, value, sizeof text, text) + 1, 4);
        const Dest copy = Take(size);
        if (copy.address) std::memcpy(copy.address, text, size);
        field.Store(copy.address);
    }

    /// The format numbers may have changed since the curve was written; its type has not.
    void RefreshCurveFormat(const void* sourceCurve) const {
        const auto data = LoadUnaligned<Variant>(sourceCurve);
        if (!base.address || !data.Object || GetTotalObjectSize(data.Type) == 0 || MemberHasPointers(*data.Type))
            return;
        auto curve = LoadUnaligned<sinew_curve2>(sourceCurve);
        CurveInitializeFormat(curve);
    }

    void BuildCurveFromOldLayout(const TypeDefinition* sourceType, const void* source, Dest field) {
        const Dest record = Take(sizeof(FloatCurveData));
        if (!record.address) return;
        constexpr TypeDefinition kDegreeType[] = {member::Int32("Degree"), member::End()};
        int32_t degree;
        ConvertSingleObject(sourceType, source, kDegreeType, &degree);
        const auto knots = FindFloats(sourceType, source, "Knots");
        const auto controls = FindFloats(sourceType, source, "Controls");

        sinew_curve2 curve;
        CurveMakeStaticDaK32fC32f(curve, *new (record.address) FloatCurveData(), knots.Count, degree,
                                  knots.empty() ? 0 : controls.Count / knots.Count, knots.Items, controls.Items);
        field.Store(curve);
    }

    void Redirect(const SharedPointer& pointer) {
        const PointerTarget& target = pointer.target;
        if (pointer.kind == ArrayOfReferencesMember) return RedirectSlots(pointer);
        if (pointer.kind == ReferenceMember) {
            if (const Objects* copy = FindCopy(target.address, 1, target.type)) pointer.field.Store(copy->dest.address);
        } else if (pointer.kind == VariantReferenceMember) {
            const Objects* copy = FindCopy(target.address, 1, nullptr);
            if (copy && DataTypesAreEqual(copy->sourceType, target.type)) {
                pointer.field.Store(Variant{copy->destType, copy->dest.address});
            }
        }
    }

    /// The slots are the source's, so changing any of them takes a copy.
    void RedirectSlots(const SharedPointer& pointer) {
        const PointerTarget& slots = pointer.target;
        bool anyConverted = false;
        for (int32_t i = 0; i < slots.count; ++i) anyConverted |= FindCopy(Slot(slots, i), 1, slots.type) != nullptr;
        if (!anyConverted) return;
        const Dest copy = CopySlots(slots, [&](void* item) -> void* {
            const Objects* converted = FindCopy(item, 1, slots.type);
            return converted ? converted->dest.address : item;
        });
        (pointer.field + DataFieldOffset(pointer.kind)).Store(copy.address);
    }

    Dest base;
    size_t used = 0;
    bool refused = false;
    std::multimap<const void*, Objects> placed;
    Vector<Objects> pending;
    Vector<SharedPointer> shared;
};

}  // namespace

size_t GetConvertedTreeSize(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType) {
    return sinew_conversion_context(nullptr).Run(sourceType, source, destType).value_or(0);
}

size_t ConvertTree(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType, void* memory) {
    return sinew_conversion_context(memory).Run(sourceType, source, destType).value_or(0);
}

void* ConvertTreeToNewMemory(const TypeDefinition* sourceType, const void* source, const TypeDefinition* destType) {
    const std::optional<size_t> size =
        source ? sinew_conversion_context(nullptr).Run(sourceType, source, destType) : std::nullopt;
    void* memory = size ? Allocate(*size) : nullptr;
    if (memory) ConvertTree(sourceType, source, destType, memory);
    return memory;
}

}  // namespace sinew
