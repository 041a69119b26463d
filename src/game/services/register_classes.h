#pragma once

namespace tavrolo {

/// Lets casts create this layer's objects by class name.
void RegisterServiceClasses();

}  // namespace tavrolo
