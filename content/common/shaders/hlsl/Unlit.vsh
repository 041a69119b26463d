#include "unlit_vertex.glsl"
