#include "baker/music/vorbis_encoder.h"

#include <algorithm>
#include <span>

#include <vorbis/vorbisenc.h>

namespace baker {
namespace {

class Encoder {
public:
    Encoder() {
        // About 110 kilobits a second.
        constexpr float kQuality = 0.3f;
        vorbis_info_init(&info);
        vorbis_encode_init_vbr(&info, 2, kSampleRate, kQuality);
        vorbis_analysis_init(&state, &info);
        vorbis_block_init(&state, &block);
        ogg_stream_init(&stream, 1);
        WriteHeaders();
    }

    Encoder(const Encoder&) = delete;

    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&state);
        vorbis_info_clear(&info);
    }

    /// No frames mark the end.
    void Write(std::span<const StereoFrame> frames) {
        float** channels = vorbis_analysis_buffer(&state, static_cast<int>(frames.size()));
        for (size_t i = 0; i < frames.size(); ++i) {
            channels[0][i] = frames[i].left;
            channels[1][i] = frames[i].right;
        }
        vorbis_analysis_wrote(&state, static_cast<int>(frames.size()));
        while (vorbis_analysis_blockout(&state, &block) == 1) {
            ogg_packet packet;
            vorbis_analysis(&block, &packet);
            ogg_stream_packetin(&stream, &packet);
            TakePages(ogg_stream_pageout);
        }
    }

    std::string bytes;

private:
    void WriteHeaders() {
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        ogg_packet headers[3];
        vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
        vorbis_comment_clear(&comment);
        // The audio must start on a page of its own.
        TakePages(ogg_stream_flush);
    }

    void TakePages(int (*next)(ogg_stream_state*, ogg_page*)) {
        for (ogg_page page; next(&stream, &page);) {
            bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
            bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    }

    vorbis_info info;
    vorbis_dsp_state state;
    vorbis_block block;
    ogg_stream_state stream;
};

}  // namespace

std::string EncodeVorbis(const Audio& audio) {
    constexpr size_t kChunk = 4096;
    Encoder encoder;
    for (size_t first = 0; first < audio.size(); first += kChunk) {
        encoder.Write(std::span(audio).subspan(first, std::min(kChunk, audio.size() - first)));
    }
    encoder.Write({});
    return std::move(encoder.bytes);
}

}  // namespace baker
