#include "game/stage/models/sinew_fwd.h"

#include "sinew/sinew.h"

namespace tavrolo {

void SinewDeleter::operator()(sinew::sinew_control* control) const {
    sinew::FreeControl(control);
}

void SinewDeleter::operator()(sinew::sinew_file* file) const {
    sinew::FreeFile(file);
}

void SinewDeleter::operator()(sinew::sinew_local_pose* pose) const {
    sinew::FreeLocalPose(pose);
}

void SinewDeleter::operator()(sinew::sinew_mesh_binding* binding) const {
    sinew::FreeMeshBinding(binding);
}

void SinewDeleter::operator()(sinew::sinew_mesh_deformer* deformer) const {
    sinew::FreeMeshDeformer(deformer);
}

void SinewDeleter::operator()(sinew::sinew_model_instance* instance) const {
    sinew::FreeModelInstance(instance);
}

void SinewDeleter::operator()(sinew::sinew_world_pose* pose) const {
    sinew::FreeWorldPose(pose);
}

}  // namespace tavrolo
