#pragma once

#include "baker/snw/record_store.h"
#include "sinew/mesh/model.h"

namespace baker {

/// Null if Sinew refuses the model, which it then says itself.
sinew::sinew_model* BuildModelRecord(RecordStore& store, const Model& model);

}  // namespace baker
