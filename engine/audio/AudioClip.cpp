/*
 * Turns WAV files under the resource root into shared clips of 16-bit samples. A load looks in the
 * process-wide cache first, then checks the path, reads the whole file, compares its chunk sizes
 * with the bytes present and hands it to SDL for decoding and conversion. A step that fails leaves
 * its reason in a string, which the load logs, and the null result is cached like a good one.
 * Content fields go through the same load, so fields with equal paths share one clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>

namespace engine {

namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

// A leading slash is refused because joining an absolute path to the root would replace the root.
// Parts are compared whole: "Sounds/../x" is refused, "Sounds/a..b" passes.
bool InsideResources(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// Why the chunks of a RIFF WAVE file do not fit in the file, or nothing. SDL's decoder reserves what a
// chunk declares before it reads it, so a few corrupt bytes would otherwise ask for gigabytes.
std::string ChunkSizesProblem(std::string_view bytes) {
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(k)]);
        return v;
    };
    // Anything else passes here and is left for SDL to judge.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return {};
    size_t at = 12;
    // A whole 8-byte header must remain, or reading the length would run past the end and the room
    // below would wrap around.
    while (at + 8 <= bytes.size()) {
        const uint32_t length = u32(at + 4);
        const size_t room = bytes.size() - at - 8;
        // In a 244-byte file a chunk at byte 36 has 244 - 36 - 8 = 200 bytes of room, so a
        // declared 1000 is reported.
        if (length > room)
            return "its chunk \"" + Excerpt(bytes.substr(at, 4)) + "\" at byte " + std::to_string(at) + " declares " +
                   std::to_string(length) + " bytes, but only " + std::to_string(room) + " follow";
        // Chunks are padded to an even size: 5 data bytes advance by 8 + 5 + 1 = 14.
        at += 8 + static_cast<size_t>(length) + (length & 1u);
    }
    return {};
}

// Any WAV that SDL reads, converted to signed 16-bit samples of the same rate and channels.
AudioClipPtr Decode(const std::string& path, const std::filesystem::path& file, std::string& why) {
    std::string fileBytes;
    {
        std::string readWhy;
        auto bytes = Files::Read(file, readWhy);
        if (!bytes) {
            why = readWhy == "not found" ? "file " + file.string() + " not found"
                                         : "cannot read " + file.string() + ": " + readWhy;
            return nullptr;
        }
        fileBytes = std::move(*bytes);
    }
    // SDL_RWFromConstMem takes the size as an int.
    if (fileBytes.size() > static_cast<size_t>(INT32_MAX)) {
        why = "too large for a sound clip";
        return nullptr;
    }
    if (why = ChunkSizesProblem(fileBytes); !why.empty()) return nullptr;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 size = 0;
    SDL_RWops* source = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    // SDL reads straight from fileBytes, which must therefore outlive this call. The 1 makes SDL
    // close the source itself, on failure too.
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &data, &size)) {
        why = SDL_GetError();
        return nullptr;
    }
    if (spec.channels < 1 || spec.channels > 2 || spec.freq <= 0) {
        SDL_FreeWAV(data);
        why = "only mono and stereo clips play";
        return nullptr;
    }
    if (size == 0) {
        SDL_FreeWAV(data);
        why = "no samples";
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(data);
        why = SDL_GetError();
        return nullptr;
    }
    // The conversion works in place and may need up to len_mult times the input size on the way.
    std::vector<Uint8> bytes(static_cast<size_t>(size) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(bytes.data(), data, size);
    SDL_FreeWAV(data);
    cvt.len = static_cast<int>(size);
    cvt.buf = bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // Without a conversion len_cvt does not hold the size. 1000 bytes of 8-bit input become 2000
    // bytes here, which makes 1000 samples.
    size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : size;
    std::vector<int16_t> samples(converted / sizeof(int16_t));
    if (samples.empty()) {
        why = "no samples";
        return nullptr;
    }
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<AudioClip>(path, std::move(samples), spec.freq, spec.channels);
}

}  // namespace

// At least one channel is kept because length() divides by it.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency), channels_(channels < 1 ? 1 : channels) {}

// The device keeps a raw pointer to each clip it has buffered, so the clip must take itself out
// before it goes.
AudioClip::~AudioClip() { AudioDevice::ReleaseBuffer(*this); }

float AudioClip::length() const {
    if (frequency_ <= 0) return 0;
    // Samples count all channels: 88200 stereo samples at 44100 Hz are 44100 frames, or 1 second.
    return static_cast<float>(samples_.size() / static_cast<size_t>(channels_)) / static_cast<float>(frequency_);
}

AudioClipPtr AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string key(path);
    std::string why;
    AudioClipPtr clip;
    auto file = Resources::Root() / (key + ".wav");
    if (!InsideResources(path)) why = "not a resource path";
    else clip = Decode(key, file, why);
    if (!clip) Log::Error("Sound clip '{}': {}; it plays nothing", key, why);
    // Null is stored too, so a bad path is read and logged once until the cache is cleared.
    cache[key] = clip;
    return clip;
}

// Clips still held elsewhere live on; the next load of their path decodes a separate copy.
void AudioClip::ClearCache() { Cache().clear(); }

// Null empties the field, and only a value of the wrong type fails the read, leaving the field as
// it was.
bool Codec<AudioClipPtr>::Read(const Json& j, AudioClipPtr& out, LoadContext& ctx) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) {
        ctx.Error("expected a sound clip path");
        return false;
    }
    // A missing clip has its own log line; the field stays empty and plays nothing.
    out = AudioClip::Load(j.get<std::string>());
    return true;
}

}  // namespace engine
