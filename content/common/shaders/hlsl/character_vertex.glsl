uniform mat4 matrixWorldViewProjection;
uniform mat4 matrixWorldView;
uniform mat4 normalMatrix;
uniform bool colorOnly;
uniform float meshGrowFactor;
uniform float near;
uniform float far;

out vec2 texCoord0;
// Both in view space, with z away from the viewer.
out vec3 normal;
out vec3 position;
// From 0 at the front of the body to 1 at its back.
out float bodyDepth;

vec4 Vertex() {
    vec4 grown = inPosition + vec4(inNormal.xyz * (colorOnly ? meshGrowFactor : 0.0), 0.0);
    texCoord0 = inTexCoord0;
    normal = mat3(normalMatrix) * inNormal.xyz;
    position = (matrixWorldView * grown).xyz;
    bodyDepth = (position.z - near) / max(far - near, 0.001);
    return matrixWorldViewProjection * grown;
}
