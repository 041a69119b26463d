#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/chime/decoder.h"
#include "platform/chime/ogg_pages.h"

namespace platform::chime {
namespace {

std::int16_t Convert(float value) {
    return static_cast<std::int16_t>(std::min(1.0f, std::max(-1.0f, value)) * INT16_MAX);
}

class VorbisDecoder final : public Decoder {
public:
    explicit VorbisDecoder(std::unique_ptr<Reader> reader) : reader(std::move(reader)) {}
    ~VorbisDecoder() override { ov_clear(&file); }

    bool ReadHeader() {
        if (ov_open_callbacks(this, &file, nullptr, 0, {ReadBytes, SeekBytes, nullptr, TellBytes}) != 0) return false;
        rate = static_cast<int>(ov_info(&file, 0)->rate);
        length = ov_pcm_total(&file, -1);
        return true;
    }

    std::size_t Decode(std::span<Frame> frames) override {
        const auto wanted = static_cast<int>(std::min<std::size_t>(frames.size(), INT_MAX));
        float** channels = nullptr;
        long count = OV_HOLE;
        while (count == OV_HOLE) count = ov_read_float(&file, &channels, wanted, nullptr);
        if (count < 0) hasFailed = true;
        if (count <= 0) return 0;

        const float* right = channels[ov_info(&file, -1)->channels > 1 ? 1 : 0];
        for (long i = 0; i < count; ++i) frames[i] = {Convert(channels[0][i]), Convert(right[i])};
        return static_cast<std::size_t>(count);
    }

    // Once the library has failed to decode, its decoder may be half built, and a seek would decode with it.
    bool Seek(std::int64_t frame) override { return !hasFailed && ov_pcm_seek(&file, frame) == 0; }

private:
    static std::size_t ReadBytes(void* bytes, std::size_t size, std::size_t count, void* source) {
        auto& self = *static_cast<VorbisDecoder*>(source);
        const std::size_t read = self.reader->ReadAt(self.offset, {static_cast<std::uint8_t*>(bytes), size * count});
        self.offset += read;
        errno = 0;  // Or the library takes the end of the file for a failure.
        return read / size;
    }

    static int SeekBytes(void* source, ogg_int64_t distance, int origin) {
        auto& self = *static_cast<VorbisDecoder*>(source);
        const std::uint64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? self.offset : self.reader->Size();
        self.offset = base + static_cast<std::uint64_t>(distance);
        return 0;
    }

    static long TellBytes(void* source) { return static_cast<long>(static_cast<VorbisDecoder*>(source)->offset); }

    std::unique_ptr<Reader> reader;
    std::uint64_t offset = 0;
    OggVorbis_File file{};
    bool hasFailed = false;
};

}  // namespace

std::unique_ptr<Decoder> OpenVorbis(std::unique_ptr<Reader> reader) {
    // The library is given only files whose framing and headers have been read here first: music can come from
    // outside the game, and the library trusts fields that it cannot decode with.
    if (!OggVorbisFileIsSound(*reader)) return nullptr;
    auto decoder = std::make_unique<VorbisDecoder>(std::move(reader));
    return decoder->ReadHeader() ? std::move(decoder) : nullptr;
}

}  // namespace platform::chime
