#pragma once

/// Sinew, the animation library: everything that an application or a tool calls. Code inside the library includes the
/// headers it needs instead.

#include "sinew/core/default_allocator.h"
#include "sinew/core/log.h"
#include "sinew/core/memory.h"
#include "sinew/core/memory_arena.h"
#include "sinew/core/strings.h"
#include "sinew/core/version.h"
#include "sinew/math/half.h"
#include "sinew/math/matrix3x3.h"
#include "sinew/math/matrix4x4.h"
#include "sinew/math/quaternion.h"
#include "sinew/math/scalar.h"
#include "sinew/math/similarity.h"
#include "sinew/math/transform.h"
#include "sinew/math/vector.h"
#include "sinew/texture/texture.h"
#include "sinew/types/type_table.h"
