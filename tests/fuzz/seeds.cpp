// Writes the fuzz programs' first inputs: some made here by the game's own writers, some the smallest of the baked
// data.
//
//     kestrava-fuzz-seeds <baked data folder> <output folder>
//
// Each program's seeds land in a folder of its name.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "baker/music/vorbis_encoder.h"
#include "engine/data/cast/cast_document.h"
#include "engine/data/files/pack.h"
#include "engine/data/image/tga.h"
#include "fuzz/small_fonts.h"
#include "game/services/save/game_data.h"
#include "game/services/save/save_stream.h"
#include "game/stage/level/gimg_file.h"
#include "game/stage/models/puppet.h"
#include "sinew/codec/compression.h"
#include "sinew/codec/crimp1.h"
#include "sinew/file/file_format.h"
#include "sinew/texture/ripple/ripple_texture.h"
#include "sinew/texture/s3tc/s3tc.h"
#include "support/sound_files.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

fs::path output;

void Write(const std::string& target, const std::string& name, std::span<const uint8_t> bytes) {
    fs::create_directories(output / target);
    std::ofstream(output / target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& target, const std::string& name, std::string_view text) {
    Write(target, name, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

Bytes Join(Bytes prefix, std::span<const uint8_t> rest) {
    prefix.insert(prefix.end(), rest.begin(), rest.end());
    return prefix;
}

/// Colours that vary smoothly and with edges, so that every codec has something to do.
Bytes Picture(int width, int height) {
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 9),
                                         static_cast<uint8_t>((x ^ y) & 16 ? 250 : 10), static_cast<uint8_t>(x + y)});
        }
    }
    return pixels;
}

constexpr uintmax_t kLargestSeed = 64 * 1024;

/// A few baked files of each kind.
void CopyBaked(const fs::path& baked, const std::map<std::string, std::string>& targetOfExtension, size_t count) {
    std::map<std::string, std::vector<fs::path>> found;
    for (const auto& entry : fs::recursive_directory_iterator(baked)) {
        const auto target = targetOfExtension.find(entry.path().extension().string());
        if (entry.is_regular_file() && target != targetOfExtension.end()) found[target->second].push_back(entry.path());
    }
    for (auto& [target, paths] : found) {
        // The smallest, and some from further up, for variety; none so big that mutating it is slow.
        std::erase_if(paths, [](const fs::path& path) { return fs::file_size(path) > kLargestSeed; });
        std::ranges::sort(paths, {}, [](const fs::path& path) { return fs::file_size(path); });
        for (size_t i = 0; i < std::min(count, paths.size()); ++i) {
            const size_t pick = i < count / 2 ? i : paths.size() * i / count;
            fs::create_directories(output / target);
            fs::copy_file(paths[pick],
                          output / target / ("baked_" + std::to_string(i) + paths[pick].extension().string()),
                          fs::copy_options::overwrite_existing);
        }
    }
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Casts that the smallest of each kind leave out: the song list and a chart of gestures. The charts of one song for
/// each kind of device, behind the byte that chooses it.
void CopyBakedCasts(const fs::path& baked) {
    for (const char* name : {"common/global.bin", "common/songs/angels_gesture.bin"}) {
        fs::copy_file(baked / name, output / "cast_fuzz" / fs::path(name).filename(),
                      fs::copy_options::overwrite_existing);
    }
    for (uint8_t device = 0; const char* kind : {"controller", "dancemat", "gesture"}) {
        const std::string chart = ReadText(baked / "common/songs" / ("angels_" + std::string(kind) + ".bin"));
        Write("chart_fuzz", kind, Join({device++}, {reinterpret_cast<const uint8_t*>(chart.data()), chart.size()}));
    }
}

void Crimp() {
    std::string text;
    for (int i = 0; i < 120; ++i) text += "bone " + std::to_string(i * i % 17) + " ";
    const int32_t parts[] = {256, 128, static_cast<int32_t>(text.size())};
    const int32_t expanded = parts[0] + parts[1] + parts[2];
    Bytes section(static_cast<size_t>(expanded));
    for (int i = 0; i < parts[0] + parts[1]; ++i) section[i] = static_cast<uint8_t>(i % 7 == 0 ? i : 0);
    std::ranges::copy(text, section.begin() + parts[0] + parts[1]);

    sinew::sinew_crimp1_state* state = sinew::BeginCrimp1Compression(expanded, 3);
    for (int32_t part = 0, start = 0; part < 3; start += parts[part++])
        sinew::Crimp1CompressContext(state, parts[part], section.data() + start);
    const void* compressed = nullptr;
    const int32_t size = sinew::EndCrimp1Compression(state, compressed, false);
    const auto* begin = static_cast<const uint8_t*>(compressed);
    const Bytes prefix{static_cast<uint8_t>(sinew::Crimp1Compression),
                       0,
                       static_cast<uint8_t>(expanded),
                       static_cast<uint8_t>(expanded >> 8),
                       static_cast<uint8_t>(parts[0]),
                       0,
                       static_cast<uint8_t>(parts[1]),
                       0};
    Write("crimp_fuzz", "crimp1", Join(prefix, {begin, static_cast<size_t>(size)}));
    sinew::FreeCrimp1Compressor(state);
    Write("crimp_fuzz", "plain", Join({0, 0, 16, 0, 8, 0, 4, 0}, section));
}

void Textures() {
    for (const int side : {8, 12, 40}) {
        const Bytes pixels = Picture(side, side);
        const sinew::SourcePixels source{side, side, 4 * side, pixels.data()};
        for (int32_t format = sinew::S3TCColor; format <= sinew::S3TCInterpolatedAlpha; ++format) {
            Bytes blocks(static_cast<size_t>(sinew::GetS3TCImageSize(format, side, side)));
            constexpr decltype(&sinew::EncodeS3TCColor) kEncoders[] = {
                sinew::EncodeS3TCColor, sinew::EncodeS3TCColorWithAlpha, sinew::EncodeS3TCExplicitAlpha,
                sinew::EncodeS3TCInterpolatedAlpha};
            kEncoders[format](blocks.data(), source);
            const Bytes prefix{static_cast<uint8_t>(format), static_cast<uint8_t>(side - 1),
                               static_cast<uint8_t>(side - 1)};
            Write("s3tc_fuzz", std::to_string(side) + "_" + std::to_string(format), Join(prefix, blocks));
        }
        for (const int32_t flags : {0, 1, 3, 4, 5, 7}) {
            const auto stream = sinew::RippleCompressTexture(source, flags, 6);
            const Bytes prefix{static_cast<uint8_t>(flags), static_cast<uint8_t>(side - 1),
                               static_cast<uint8_t>(side - 1)};
            Write("ripple_fuzz", std::to_string(side) + "_" + std::to_string(flags),
                  Join(prefix, {stream.data(), stream.size()}));
        }
    }
}

void Sounds() {
    std::vector<int16_t> samples(3000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(i * 0.07));
    Write("wav_fuzz", "mono16", test::MonoWavFile(samples, 22050));
    const Bytes raw(reinterpret_cast<const uint8_t*>(samples.data()),
                    reinterpret_cast<const uint8_t*>(samples.data() + 400));
    Write("wav_fuzz", "stereo8", test::WavFile({.rate = 8000, .channels = 2, .bits = 8}, raw));
    Write("wav_fuzz", "float", test::WavFile({.rate = 48000, .channels = 1, .bits = 32, .encoding = 3}, raw));
    Write("wav_fuzz", "six24", test::WavFile({.rate = 44100, .channels = 6, .bits = 24}, raw));

    baker::Audio audio(4000);
    for (size_t i = 0; i < audio.size(); ++i) audio[i] = {0.5f * std::sin(i * 0.05f), 0.2f * std::sin(i * 0.11f)};
    WriteText("ogg_fuzz", "tone", baker::EncodeVorbis(audio));
}

void Saves() {
    using namespace tavrolo;
    GameData& game = GameData::Instance();
    game.Init();
    game.GetCareerRecord(0).SetBestScore(2, ControlCategory::DanceMat, 81234);
    game.GetCareerRecord(0).SetCompleted(0);
    game.GetHighScores(GameMode::Quickplay).Insert(ControlCategory::Controller, 3, 5000, "Zoë");
    for (const auto& [file, name] : {std::pair{SaveFile::Profile, "profile"}, std::pair{SaveFile::Shared, "shared"}}) {
        Bytes buffer(GameData::kFileSize);
        SaveStream stream;
        stream.OpenForWrite(buffer);
        game.GetSaveData(file).Serialize(stream);
        const size_t used = stream.CloseWrite();
        buffer.resize(used);
        Write("saves_fuzz", name, Join({static_cast<uint8_t>(file == SaveFile::Shared)}, buffer));
    }
}

/// Gives the file's last empty section an expanded size of almost 2 GB while it still stores nothing. Loading such a
/// file of a few kilobytes once allocated and cleared all of that.
Bytes WithHugeEmptySection(Bytes file) {
    sinew::FileHeader header;
    std::memcpy(&header, file.data() + sizeof(sinew::FileMagicValue), sizeof header);
    for (uint32_t index = header.SectionArrayCount; index-- > 0;) {
        sinew::FileSection section;
        uint8_t* entry =
            file.data() + sizeof(sinew::FileMagicValue) + header.SectionArrayOffset + index * sizeof section;
        std::memcpy(&section, entry, sizeof section);
        if (section.ExpandedDataSize != 0) continue;
        section.ExpandedDataSize = 0x7FFFFF00;
        std::memcpy(entry, &section, sizeof section);
        break;
    }
    return file;
}

void Containers() {
    const std::string text = "Some text that compresses, some text that compresses, some text.";
    const Bytes contents(text.begin(), text.end());
    Write("pack_fuzz", "pack",
          orvandel::EncodePack({orvandel::PackEntry::Make("common/a.bin", contents),
                                orvandel::PackEntry::Make("common/b.bin", Bytes{1, 2, 3}),
                                orvandel::PackEntry::Make("pc/levels/c.gimg", {})}));

    orvandel::Image image(5, 3);
    for (int i = 0; i < 15; ++i) image.SetPixel(i % 5, i / 5, orvandel::Color32(i * 17, 40, i < 8 ? 255 : 0, 200));
    Write("tga_fuzz", "packed", orvandel::EncodeTga(image));
    Write("tga_fuzz", "plain", orvandel::EncodeTga(image, orvandel::TgaPacking::Plain));

    using orvandel::FieldNode;
    orvandel::CastDocument cast;
    cast.members.push_back({"Menu", "Menu", {FieldNode::Text("name", "Options"), FieldNode::Numbers("x", {1, 2})}});
    cast.members.push_back({"Unknown", "NoSuchClass", {FieldNode::Group("group", {FieldNode::Numbers("a", {3})})}});
    cast.subCasts.push_back({.name = "sub", .members = {{"Level", "", {}}}});
    Write("cast_fuzz", "made", orvandel::EncodeCast(cast));

    Write("gimg_fuzz", "squares",
          GimgFile({{.interleaved = false}, {.name = "Floor"}, {.indexType = 4}, {.texture = "a.tga"}}));
    Write("snw_fuzz", "puppet",
          puppet::ModelFile(
              {{{0, 1, 0}, 0.5f}, {{1, 1, 0}, 0.1f, puppet::Hand, "m", true}, {{0.5f, 1, 0}, 0.2f, puppet::ForeArm}}));
    Write("snw_fuzz", "slide", puppet::SlideFile({1, 2, 0}));
    Write("snw_fuzz", "huge_empty_section", WithHugeEmptySection(puppet::SlideFile({1, 2, 0})));
    Write("graph_fuzz", "graphs", puppet::GraphFile(3));
}

void Texts() {
    WriteText("fonts_fuzz", "small.xml", fuzz::SmallFontSet());
    for (const auto& [name, markup] : std::map<std::string, std::string>{
             {"plain", "Ab AW ab?\nB"},
             {"tags", "[font big 0.5][scale 2 2]A[/font]a[/scale]a[br][align vbottom][align hcenter]W[/align][/align]"},
             {"colour", "[color 255 119 0 255]Ab[/color][block 20 10]a[font small]?[/font]"},
             {"wide", "\xd0\x96\xc5\x91 AWAWAWAW AWAW AWAW AW"}}) {
        WriteText("rich_text_fuzz", name, std::string("\x20\x10", 2) + markup);
    }
    WriteText("text_sheet_fuzz", "small.csv", "id,text,note\n10000,\"Career\",a\n10001,\"Two, \"\"quoted\"\"\"\n1,x\n");
    WriteText("settings_fuzz", "store.txt", "Resolution=1920x1080\nWidth=1920\n Height = 1080 \nLanguage=de\njunk\n");
    WriteText("settings_fuzz", "config.xml",
              "<Config><Display width=\"640\"/><Debug><Trace enabled=\"false\"/></Debug><Audio volume=\"0.5\"/>"
              "</Config>");
}

/// The file with each include of a file beside it put in its place, as the program sees it.
std::string Inlined(const fs::path& path) {
    std::string text;
    std::istringstream lines(ReadText(path));
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view kDirective = "#include \"";
        const bool include = line.starts_with(kDirective);
        text += include
                    ? Inlined(path.parent_path() / line.substr(kDirective.size(), line.rfind('"') - kDirective.size()))
                    : line + '\n';
    }
    return text;
}

/// A shader's two programs as one input: how long the first is, then both.
Bytes ShaderInput(std::string_view vertex, std::string_view pixel) {
    Bytes input{static_cast<uint8_t>(vertex.size()), static_cast<uint8_t>(vertex.size() >> 8)};
    input.insert(input.end(), vertex.begin(), vertex.end());
    input.insert(input.end(), pixel.begin(), pixel.end());
    return input;
}

void Shaders(const fs::path& baked) {
    const fs::path folder = baked / "common/shaders/hlsl";
    for (const char* name : {"tr", "character", "glowpattern", "dynamiclightmap"}) {
        Write("shader_fuzz", name,
              ShaderInput(Inlined(folder / (std::string(name) + ".vsh")),
                          Inlined(folder / (std::string(name) + ".psh"))));
    }
    // Each program includes the other and itself, which the expansion takes in once.
    Write("shader_fuzz", "includes",
          ShaderInput("#include \"fuzz.psh\"\nuniform mat4 matrixWorld;\nvec4 Vertex() { return vec4(0); }\n",
                      "  #include \"fuzz.vsh\"\n#include \"fuzz.psh\"\nuniform vec4 color, diffuse; /* a\n*/ // b\n"
                      "vec4 Pixel() { return color; }\n"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kestrava-fuzz-seeds <baked data folder> <output folder>\n";
        return 2;
    }
    output = argv[2];
    Crimp();
    Textures();
    Sounds();
    Saves();
    Containers();
    Texts();
    Shaders(argv[1]);
    CopyBaked(argv[1],
              {{".snw", "snw_fuzz"},
               {".gimg", "gimg_fuzz"},
               {".bin", "cast_fuzz"},
               {".tga", "tga_fuzz"},
               {".csv", "text_sheet_fuzz"},
               {".wav", "wav_fuzz"}},
              8);
    CopyBakedCasts(argv[1]);
    return 0;
}
