#pragma once

/// The Sinew records that the game's headers point to, so that they need not include the whole library.
namespace sinew {
struct sinew_animation;
struct sinew_control;
struct sinew_dag2;
struct sinew_dag2_info;
struct sinew_data_type_definition;
struct sinew_file;
struct sinew_file_info;
struct sinew_file_reader;
struct sinew_local_pose;
struct sinew_mesh;
struct sinew_mesh_binding;
struct sinew_mesh_deformer;
struct sinew_model;
struct sinew_model_instance;
struct sinew_morph_target;
struct sinew_track_mask;
struct sinew_transform;
struct sinew_vertex_data;
struct sinew_world_pose;
}  // namespace sinew

namespace tavrolo {

/// For a `std::unique_ptr` that owns one of them.
struct SinewDeleter {
    void operator()(sinew::sinew_control* control) const;
    void operator()(sinew::sinew_file* file) const;
    void operator()(sinew::sinew_local_pose* pose) const;
    void operator()(sinew::sinew_mesh_binding* binding) const;
    void operator()(sinew::sinew_mesh_deformer* deformer) const;
    void operator()(sinew::sinew_model_instance* instance) const;
    void operator()(sinew::sinew_world_pose* pose) const;
};

}  // namespace tavrolo
