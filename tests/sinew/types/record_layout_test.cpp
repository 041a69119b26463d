#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "sinew/file/file_info.h"
#include "sinew/file/string_database.h"
#include "sinew/skeleton/local_pose.h"
#include "sinew/skeleton/track_mask.h"

namespace sinew {
namespace {

// The compiler's view of a record, got by initialising each field from a probe that notes what it is converted to,
// is held against the table's view. Equal fields in equal order with no padding means equal offsets.
using Fields = std::vector<std::string>;

std::string Field(const char* kind, size_t size) {
    return kind + std::to_string(size);
}

template <class T>
std::string FieldOf(const T*) {
    if constexpr (std::is_same_v<T, float>) return "real";
    if constexpr (std::is_same_v<T, Variant>) return "variant";
    if constexpr (std::is_same_v<T, VariantArray>) return "variants";
    if constexpr (std::is_same_v<T, StringPtr>) return "string";
    return Field(std::is_class_v<T> ? "record" : "integer", sizeof(T));
}

template <class T>
requires(!std::is_same_v<T, const char>) std::string FieldOf(const Ptr<T>*) {
    return Field("reference", sizeof(T));
}

template <class T>
std::string FieldOf(const Array<T>*) {
    return Field("array", sizeof(T));
}

template <class T>
requires(!std::is_same_v<T, const char>) std::string FieldOf(const RefArray<T>*) {
    return Field("references", sizeof(T));
}

std::string FieldOf(const TypeDefinition& member) {
    const auto referenced = static_cast<size_t>(GetTotalObjectSize(member.ReferenceType));
    switch (member.Type) {
    case MemberType::Real32Member: return "real";
    case MemberType::VariantReferenceMember: return "variant";
    case MemberType::ReferenceToVariantArrayMember: return "variants";
    case MemberType::StringMember: return "string";
    case MemberType::ReferenceMember: return Field("reference", referenced);
    case MemberType::ReferenceToArrayMember: return Field("array", referenced);
    case MemberType::ArrayOfReferencesMember: return Field("references", referenced);
    case MemberType::InlineMember:
    case MemberType::TransformMember: return Field("record", GetMemberUnitSize(member));
    default: return Field("integer", GetMemberUnitSize(member));
    }
}

struct Probe {
    Fields* fields;

    template <class T>
    operator T() const {
        fields->push_back(FieldOf(static_cast<const T*>(nullptr)));
        return {};
    }
};

template <class Record, class... Probes>
void ProbeFields(Probe probe, Probes... probes) {
    if constexpr (requires { Record{probes..., probe}; }) {
        ProbeFields<Record>(probe, probes..., probe);
    } else {
        [[maybe_unused]] const Record record{probes...};
    }
}

template <class Record>
void ExpectLayout(const TypeDefinition* type, size_t storedSize = sizeof(Record)) {
    Fields compiled;
    ProbeFields<Record>({&compiled});
    Fields described;
    for (const TypeDefinition& member : Members(type)) {
        // An empty reference is a pointer to something that is not stored, so any pointer will do.
        const size_t next = described.size();
        if (member.Type == MemberType::EmptyReferenceMember && compiled.at(next).starts_with("reference")) {
            described.push_back(compiled[next]);
        } else {
            described.insert(described.end(), GetMemberArrayWidth(member), FieldOf(member));
        }
    }
    EXPECT_EQ(compiled, described) << testing::internal::GetTypeName<Record>();
    EXPECT_EQ(GetTotalObjectSize(type), storedSize) << testing::internal::GetTypeName<Record>();
}

TEST(RecordLayout, EveryStoredRecordMatchesItsTable) {
    ExpectLayout<sinew_file_info>(FileInfoType);
    ExpectLayout<sinew_art_tool_info>(ArtToolInfoType);
    ExpectLayout<sinew_string_database>(StringDatabaseType, 32);
    ExpectLayout<sinew_pixel_layout>(PixelLayoutType, 36);
    ExpectLayout<sinew_texture_mip_level>(TextureMIPLevelType, 16);
    ExpectLayout<sinew_texture_image>(TextureImageType, 12);
    ExpectLayout<sinew_texture>(TextureType, 92);
    ExpectLayout<sinew_material_map>(MaterialMapType);
    ExpectLayout<sinew_material>(MaterialType);
    ExpectLayout<sinew_tri_material_group>(TriMaterialGroupType);
    ExpectLayout<sinew_tri_annotation_set>(TriAnnotationSetType);
    ExpectLayout<sinew_tri_topology>(TriTopologyType);
    ExpectLayout<sinew_vertex_annotation_set>(VertexAnnotationSetType);
    ExpectLayout<sinew_vertex_data>(VertexDataType);
    ExpectLayout<sinew_morph_target>(MorphTargetType, 20);
    ExpectLayout<sinew_material_binding>(MaterialBindingType);
    ExpectLayout<sinew_bone_binding>(BoneBindingType, 44);
    ExpectLayout<sinew_mesh>(MeshType);
    ExpectLayout<sinew_model_mesh_binding>(ModelMeshBindingType);
    ExpectLayout<sinew_model>(ModelType);
    ExpectLayout<sinew_bone>(BoneType, 164);
    ExpectLayout<sinew_skeleton>(SkeletonType, 24);
    ExpectLayout<sinew_track_mask>(TrackMaskType);
    ExpectLayout<sinew_unbound_weight>(UnboundWeightType);
    ExpectLayout<sinew_unbound_track_mask>(UnboundTrackMaskType);
    ExpectLayout<sinew_local_pose_transform>(LocalPoseTransformType);
    ExpectLayout<sinew_local_pose>(LocalPoseType);
    ExpectLayout<sinew_curve2>(Curve2Type, 16);
    ExpectLayout<sinew_old_curve>(OldCurveType, 28);
    ExpectLayout<sinew_transform_track>(TransformTrackType);
    ExpectLayout<sinew_vector_track>(VectorTrackType);
    ExpectLayout<sinew_text_track_entry>(TextTrackEntryType);
    ExpectLayout<sinew_text_track>(TextTrackType);
    ExpectLayout<sinew_periodic_loop>(PeriodicLoopType);
    ExpectLayout<sinew_track_group>(TrackGroupType);
    ExpectLayout<sinew_animation>(AnimationType);
}

}  // namespace
}  // namespace sinew
