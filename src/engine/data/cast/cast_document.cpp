#include "engine/data/cast/cast_document.h"

#include <cmath>

#include "engine/data/files/compression.h"
#include "engine/data/files/memory_input_stream.h"
#include "engine/data/files/memory_output_stream.h"
#include "engine/foundation/log.h"

namespace orvandel {
namespace {

constexpr uint32_t kMagic = 0x31545343;  // "CST1"
constexpr size_t kHeaderSize = 8;
constexpr int kMaxDepth = 64;
// No field, member or cast is shorter than its name's length and one count.
constexpr size_t kSmallestRecord = 8;

void Write(MemoryOutputStream& out, double number);
void Write(MemoryOutputStream& out, const FieldNode& field);
void Write(MemoryOutputStream& out, const CastDocument::Member& member);
void Write(MemoryOutputStream& out, const CastDocument& document);

template <class T>
void WriteList(MemoryOutputStream& out, const std::vector<T>& list) {
    out.WriteCount(list.size());
    for (const T& element : list) Write(out, element);
}

void Write(MemoryOutputStream& out, double number) {
    out.WriteDouble(number);
}

void Write(MemoryOutputStream& out, const FieldNode& field) {
    out.WriteString(field.key);
    out.WriteUInt8(static_cast<uint8_t>(field.kind));
    switch (field.kind) {
    case FieldNode::Kind::Group: return WriteList(out, field.children);
    case FieldNode::Kind::Numbers: return WriteList(out, field.numbers);
    case FieldNode::Kind::Text: return out.WriteString(field.text);
    }
}

void Write(MemoryOutputStream& out, const CastDocument::Member& member) {
    out.WriteString(member.name);
    out.WriteString(member.className);
    WriteList(out, member.fields);
}

void Write(MemoryOutputStream& out, const CastDocument& document) {
    out.WriteString(document.name);
    WriteList(out, document.members);
    WriteList(out, document.subCasts);
}

/// The mirror of `Write`. Whatever it cannot accept sets the stream's error.
class CastParser {
public:
    explicit CastParser(MemoryInputStream& in) : in(in) {}

    void Read(CastDocument& document) {
        document.name = in.ReadString();
        ReadList(document.members);
        ReadList(document.subCasts);
    }

private:
    template <class T>
    void ReadList(std::vector<T>& list) {
        if (++depth > kMaxDepth) in.SetError();
        for (uint32_t left = in.ReadCount(kSmallestRecord); left > 0 && !in.HasError(); --left) {
            Read(list.emplace_back());
        }
        --depth;
    }

    void Read(double& number) {
        number = in.ReadDouble();
        if (!std::isfinite(number)) in.SetError();
    }

    void Read(FieldNode& field) {
        field.key = in.ReadString();
        field.kind = static_cast<FieldNode::Kind>(in.ReadUInt8());
        switch (field.kind) {
        case FieldNode::Kind::Group: return ReadList(field.children);
        case FieldNode::Kind::Numbers: return ReadList(field.numbers);
        case FieldNode::Kind::Text: field.text = in.ReadString(); return;
        }
        in.SetError();
    }

    void Read(CastDocument::Member& member) {
        member.name = in.ReadString();
        member.className = in.ReadString();
        ReadList(member.fields);
    }

    MemoryInputStream& in;
    int depth = 0;
};

}  // namespace

std::vector<uint8_t> EncodeCast(const CastDocument& document) {
    MemoryOutputStream body;
    Write(body, document);

    MemoryOutputStream file;
    file.WriteUInt32(kMagic);
    file.WriteUInt32(Crc32(body.GetBytes()));
    file.WriteBytes(body.GetBytes());
    return file.TakeBytes();
}

std::optional<CastDocument> DecodeCast(std::span<const uint8_t> bytes, const String& fileName) {
    const auto refuse = [&](const char* reason) {
        DebugPrint("%s: %s", fileName.c_str(), reason);
        return std::nullopt;
    };

    MemoryInputStream in(bytes);
    if (in.ReadUInt32() != kMagic) return refuse("not a cast file");
    const uint32_t checksum = in.ReadUInt32();
    if (in.HasError() || checksum != Crc32(bytes.subspan(kHeaderSize))) return refuse("the cast is damaged");

    CastDocument document;
    CastParser(in).Read(document);
    if (in.HasError() || in.GetRemaining() > 0) return refuse("the cast is malformed");
    return document;
}

}  // namespace orvandel
