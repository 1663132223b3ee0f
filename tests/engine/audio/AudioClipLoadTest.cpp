/*
 * Checks how clips load from WAV files under the resource root and what a failed load leaves
 * behind. The tests write small files into a temporary directory that the fixture installs as the
 * root, then ask for clips by path without the extension. Asking again for the same path gives the
 * same clip, or fails without a second log line, so the fixture clears the clip cache around each
 * test to keep results from leaking between them.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Writes a 44-byte PCM header followed by silence. The sizes derive from the frame count: 11025
// stereo 8-bit frames take 22050 bytes, and the RIFF size adds the 36 header bytes that come after
// that field. Integers go out in host byte order, which matches WAV on a little-endian machine.
void WriteWav(const fs::path& file, int frequency, int channels, int bits, size_t frames) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(frames * static_cast<size_t>(channels * bits / 8));
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * bits / 8));
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(static_cast<uint16_t>(bits));
    out.write("data", 4);
    u32(bytes);
    // 8-bit WAV samples are unsigned with their midpoint at 0x80, while 16-bit samples are signed,
    // so silence needs a different fill byte.
    std::vector<char> data(bytes, bits == 8 ? '\x80' : '\0');
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

class AudioClipLoadTest : public ::testing::Test {
protected:
    // The old root is saved in the initialiser, before the body replaces it. The process id keeps
    // test processes running side by side out of each other's directory.
    AudioClipLoadTest() : previous_(Resources::Root()) {
        root_ = fs::temp_directory_path() / ("storeyline-clips-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Sounds");
        Resources::SetRoot(root_);
        AudioClip::ClearCache();
    }
    ~AudioClipLoadTest() override {
        AudioClip::ClearCache();
        Resources::SetRoot(previous_);
        fs::remove_all(root_);
    }
    fs::path root_;
    fs::path previous_;
};

TEST_F(AudioClipLoadTest, WavFilesDecodeTo16BitAndLoadOncePerPath) {
    WriteWav(root_ / "Sounds/Mono16.wav", 22050, 1, 16, 11025);
    WriteWav(root_ / "Sounds/Stereo8.wav", 11025, 2, 8, 11025);
    auto mono = AudioClip::Load("Sounds/Mono16");
    auto stereo = AudioClip::Load("Sounds/Stereo8");
    ASSERT_TRUE(mono && stereo);
    // 11025 frames at 22050 Hz last half a second.
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);
    EXPECT_EQ(mono->samples().size(), 11025u);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    // Samples count both channels: 11025 frames times 2 gives 22050, while the length stays 11025
    // / 11025 = 1 second.
    EXPECT_EQ(stereo->samples().size(), 22050u) << "8-bit samples become 16-bit ones";
    EXPECT_EQ(AudioClip::Load("Sounds/Mono16"), mono);
}

TEST_F(AudioClipLoadTest, AMissingOrBrokenClipLogsOneLineNamingItAndGivesNothing) {
    std::ofstream(root_ / "Sounds/Broken.wav") << "RIFF not really a wave";
    WriteWav(root_ / "Sounds/Empty.wav", 22050, 1, 16, 0);
    for (const char* path : {"Sounds/Missing", "Sounds/Broken", "Sounds/Empty", "../outside"}) {
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        // The second request must fail quietly, or a clip asked for every frame would flood the
        // log.
        EXPECT_EQ(AudioClip::Load(path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << path;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
    }
}

// A few kilobytes whose chunk header declares gigabytes are refused before the decoder reserves them.
TEST_F(AudioClipLoadTest, ChunkSizesPastTheEndOfTheFileAreRefusedBeforeDecoding) {
    WriteWav(root_ / "Sounds/Huge.wav", 22050, 1, 16, 2000);
    {
        // Opening for both reading and writing keeps the existing bytes; writing alone would
        // truncate the file. The enclosing block closes the stream, so the patch is on disk before
        // the load.
        std::fstream f(root_ / "Sounds/Huge.wav", std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(40);  // the "data" chunk's length
        const uint32_t huge = 0xFFFFFF00u;
        f.write(reinterpret_cast<const char*>(&huge), 4);
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/Huge"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("Sounds/Huge"), std::string::npos) << line;
    EXPECT_NE(line.find("\"data\""), std::string::npos) << line;
    // 0xFFFFFF00 is 4294967040, and the 2000 mono 16-bit frames written above occupy 4000 bytes.
    EXPECT_NE(line.find("4294967040 bytes, but only 4000 follow"), std::string::npos) << line;
}

TEST_F(AudioClipLoadTest, ContentNamesClipsByPathAndAMissingOneLeavesTheFieldEmpty) {
    WriteWav(root_ / "Sounds/Tap.wav", 22050, 1, 16, 441);
    LoadContext ctx;
    AudioClipPtr clip;
    EXPECT_TRUE(Codec<AudioClipPtr>::Read(Json("Sounds/Tap"), clip, ctx));
    ASSERT_TRUE(clip);
    EXPECT_EQ(Codec<AudioClipPtr>::Write(clip), Json("Sounds/Tap"));
    LogCapture log;
    // A missing clip still counts as a successful read, and it clears the clip left by the
    // previous read. A value of the wrong type, such as the number below, makes the read itself
    // fail.
    EXPECT_TRUE(Codec<AudioClipPtr>::Read(Json("Sounds/Gone"), clip, ctx));
    EXPECT_EQ(clip, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(Codec<AudioClipPtr>::Read(Json(3), clip, ctx));
}

}  // namespace
