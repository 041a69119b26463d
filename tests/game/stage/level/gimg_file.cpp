#include "game/stage/level/gimg_file.h"

#include "engine/data/files/memory_output_stream.h"

using namespace orvandel;

namespace {

struct Writer : MemoryOutputStream {
    void Words(std::initializer_list<uint32_t> words) {
        for (const uint32_t word : words) WriteUInt32(word);
    }

    void Point(const Vector3& point) {
        for (int axis = 0; axis < 3; ++axis) WriteFloat(point[axis]);
    }

    void Box(const GimgSquare& square) {
        Point(square.center - Vector3(1, 1, 0));
        Point(square.center + Vector3(1, 1, 0));
    }

    void Padding() {
        for (const uint8_t byte : {3, 0xEE, 0xEE, 0xEE}) WriteUInt8(byte);
    }

    void Material(const GimgSquare& square) {
        for (const std::string& text : {square.name, std::string("aux"), square.materialType}) WriteString(text);
        WriteUInt32(2);
        WriteString("diffusemap");
        WriteString(square.texture);
        WriteString("lightmap");
        WriteString(square.lightmap);
    }

    void Vertices(const GimgSquare& square) {
        if (square.interleaved) {
            Words({4, 2, /* position */ 0, 0, 3, 0, 0, /* colour */ 10, 1, 4, 0, 0});
        } else {
            Words({4, 1, /* position */ 0, 0, 3, 0, 0, 4});
        }
        Padding();
        for (const Vector3& corner : {Vector3(-1, 1, 0), {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}}) {
            Point(square.center + corner);
            if (square.interleaved) WriteUInt32(0xFFFFFFFF);
        }
    }

    void Model(const GimgSquare& square, uint32_t material) {
        WriteString(square.name);
        WriteUInt32(1);
        WriteUInt8(square.interleaved ? 0x03 : 0x02);
        WriteString(square.name + "Mesh");
        Box(square);
        Vertices(square);

        Words({1, material + square.materialOffset});
        Box(square);
        Words({square.primitiveType, square.primitiveCount, 0, square.indexType, 1, 0, 0});
        WriteCount(square.indices.size());
        Padding();
        const int indexSize = square.indexType < 3 ? 1 : square.indexType < 5 ? 2 : 4;
        for (const uint32_t index : square.indices) {
            for (int byte = 0; byte < indexSize; ++byte) WriteUInt8(static_cast<uint8_t>(index >> 8 * byte));
        }
    }
};

}  // namespace

std::vector<uint8_t> GimgFile(const std::vector<GimgSquare>& squares) {
    Writer out;
    out.WriteUInt32(0xAFFE0003);
    out.WriteCount(squares.size());
    for (const GimgSquare& square : squares) out.Material(square);
    out.WriteCount(squares.size());
    for (uint32_t i = 0; i < squares.size(); ++i) out.Model(squares[i], i);
    return out.TakeBytes();
}
