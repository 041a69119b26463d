#include "character_vertex.glsl"
