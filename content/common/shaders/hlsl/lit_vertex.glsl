uniform mat4 matrixWorldViewProjection;
uniform mat4 matrixWorldView;
uniform mat4 normalMatrix;

out vec4 color;
out vec2 texCoord0;
out vec2 texCoord1;
// Both in view space, with z toward the viewer.
out vec3 normal;
out vec3 fromEye;

vec4 Vertex() {
    color = inColor;
    texCoord0 = inTexCoord0;
    texCoord1 = inTexCoord1;
    normal = mat3(normalMatrix) * inNormal.xyz;
    fromEye = (matrixWorldView * inPosition).xyz * vec3(1.0, 1.0, -1.0);
    return matrixWorldViewProjection * inPosition;
}
