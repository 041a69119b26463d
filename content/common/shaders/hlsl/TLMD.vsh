#include "lit_vertex.glsl"
