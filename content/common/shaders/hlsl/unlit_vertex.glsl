uniform mat4 matrixWorldViewProjection;

out vec4 color;
out vec2 texCoord0;
out vec2 texCoord1;

vec4 Vertex() {
    color = inColor;
    texCoord0 = inTexCoord0;
    texCoord1 = inTexCoord1;
    return matrixWorldViewProjection * inPosition;
}
