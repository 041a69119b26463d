#include "sinew/file/load/tree_validation.h"

#include <algorithm>
#include <unordered_map>

#include "sinew/core/memory.h"
#include "sinew/types/pointer_members.h"
#include "sinew/types/type_validation.h"

namespace sinew {
namespace {

constexpr size_t kSlotSize = sizeof(Ptr<void>);

class TreeValidator {
public:
    explicit TreeValidator(const sinew_file* file)
        : file(file),
          stringsArePointers(file->Header->StringDatabaseCRC == 0),
          isEntirelyLoaded(IsEntirelyLoaded(file)),
          types([this](const void* address) { return ReadableBytes(address); }, stringsArePointers) {}

    bool CheckType(const TypeDefinition* type) { return types.Validate(type); }

    /// The type must be known to be sound.
    bool CheckTree(const TypeDefinition* type, const void* root) {
        CheckObjects(type, root, root ? 1 : 0);
        while (sound && !pending.empty()) {
            const Objects objects = pending.back();
            pending.pop_back();
            ForEachPointerMember(
                objects.type, objects.first, objects.count,
                [&](const TypeDefinition& member, const uint8_t* field) { CheckMember(member, field); });
        }
        return sound;
    }

private:
    struct Layout {
        size_t size;
        size_t alignment;
        bool hasPointers;
        std::unordered_map<const void*, int32_t> walked;  // How many objects of the type, from each address on.
    };

    struct Objects {
        const TypeDefinition* type;
        const uint8_t* first;
        int32_t count;
    };

    size_t ReadableBytes(const void* address) const {
        const int32_t index = GetFileSectionOfLoadedObject(file, address);
        if (index < 0) return 0;
        const uint32_t size = GetFileSectionArray(*file->Header)[index].ExpandedDataSize;
        return OffsetBytes(file->Sections[index], size) - static_cast<const uint8_t*>(address);
    }

    Layout& LayoutOf(const TypeDefinition* type) {
        const auto [entry, isNew] = layouts.try_emplace(type);
        Layout& layout = entry->second;
        if (isNew) {
            layout.size = GetTotalObjectSize(type);
            layout.hasPointers = TypeHasPointers(type);
            layout.alignment = layout.hasPointers ? alignof(Ptr<void>) : std::bit_floor(GetTypeMarshalling(type) | 1);
        }
        return layout;
    }

    void Refuse(const char* reason) {
        if (sound) LogError(LogOrigin::FileReading, "File is damaged: %s", reason);
        sound = false;
    }

    /// True when there is something at the address to look at.
    bool CheckBlock(const void* first, int32_t count, size_t size, size_t alignment) {
        if (count < 0) Refuse("an array has a negative count");
        if (!sound || count == 0 || size == 0 || (!first && !isEntirelyLoaded)) return false;
        if (ReadableBytes(first) / size < static_cast<size_t>(count)) {
            Refuse("an object lies outside its section");
            return false;
        }
        // A section may have asked to be packed more tightly than its objects would like.
        const FileSection& section = GetFileSectionArray(*file->Header)[GetFileSectionOfLoadedObject(file, first)];
        if (section.InternalAlignment > 0) alignment = std::min<size_t>(alignment, section.InternalAlignment);
        if (reinterpret_cast<uintptr_t>(first) % alignment != 0) Refuse("an object is misaligned");
        return sound;
    }

    void CheckObjects(const TypeDefinition* type, const void* first, int32_t count) {
        if (!type && first && isEntirelyLoaded) return Refuse("an object has no type");
        Layout& layout = LayoutOf(type);
        if (!CheckBlock(first, count, layout.size, layout.alignment) || !layout.hasPointers) return;
        if (int32_t& walked = layout.walked[first]; walked < count) {
            walked = count;
            pending.push_back({type, static_cast<const uint8_t*>(first), count});
        }
    }

    void CheckSlots(const TypeDefinition* type, const void* slots, int32_t count) {
        if (!CheckBlock(slots, count, kSlotSize, alignof(Ptr<void>))) return;
        for (int32_t i = 0; i < count; ++i) {
            const auto* target = LoadUnaligned<const void*>(OffsetBytes(slots, i * kSlotSize));
            if (target) CheckObjects(type, target, 1);
        }
    }

    void CheckString(const char* string) {
        if (!string || !stringsArePointers) return;
        const size_t readable = ReadableBytes(string);
        if (readable == 0 || !std::memchr(string, '\0', readable)) Refuse("a string does not end inside its section");
    }

    void CheckMember(const TypeDefinition& member, const uint8_t* field) {
        if (!sound) return;
        if (member.Type == MemberType::StringMember) return CheckString(LoadUnaligned<const char*>(field));

        const PointerTarget target = ReadPointerMember(member, field);
        if (IsVariant(member.Type) && !CheckType(target.type)) return Refuse("a variant has an unsound type");
        if (member.Type == MemberType::ArrayOfReferencesMember) {
            CheckSlots(target.type, target.address, target.count);
        } else {
            CheckObjects(target.type, target.address, target.count);
        }
    }

    const sinew_file* file;
    bool stringsArePointers;
    bool isEntirelyLoaded;  // Otherwise a null pointer may stand for something that was left out.
    bool sound = true;
    TypeValidator types;
    std::unordered_map<const TypeDefinition*, Layout> layouts;
    Vector<Objects> pending;
};

}  // namespace

bool CheckFileTree(sinew_file* file) {
    if (file->TreeIsChecked) return true;
    Variant root;
    GetDataTreeFromFile(file, &root);
    TreeValidator validator(file);
    file->TreeIsChecked = !root.Type || (validator.CheckType(root.Type) && validator.CheckTree(root.Type, root.Object));
    return file->TreeIsChecked;
}

bool CheckFileTreeAs(const sinew_file* file, const TypeDefinition* type) {
    return TreeValidator(file).CheckTree(type, ResolveSectionReference(file, file->Header->RootObject));
}

}  // namespace sinew
