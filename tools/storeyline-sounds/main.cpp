// Synthesises the game's sound clips and its music loop as small WAV files (mono, 22050 Hz, 16-bit):
//   storeyline-sounds [--out resources/Sounds]
// Every clip is made from oscillators, noise and simple filters with a fixed seed, so a run always writes
// the same files.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// Fractions of a sample are cut off; 0.5 s gives 11025 zeros. The generators only add to this
// buffer, so its length fixes the length of the clip.
Buffer Silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// A 32-bit linear congruential generator that relies on unsigned wrap-around; the same seed
// repeats the same sequence.
struct Noise {
    uint32_t state = 0x9e3779b9u;
    double Next() {
        state = state * 1664525u + 1013904223u;
        // The low eight bits, the least random in such a generator, are dropped. The other 24 give
        // 0 to 2^24 - 1; divided by 2^23 and less 1, the range is -1 up to just below 1.
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
};

// A low-pass that keeps its last output in y. High() runs Low() and subtracts the result, so both
// advance the same state and a sample should go through only one of them, once. Set() changes just
// the coefficient, which lets a cutoff glide without resetting the filter.
struct OnePole {
    double a = 0, y = 0;
    explicit OnePole(double cutoff) { Set(cutoff); }
    void Set(double cutoff) { a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate); }
    double Low(double x) { return y += a * (x - y); }
    double High(double x) { return x - Low(x); }
};

// A sine whose frequency glides exponentially from f0 to f1 over the clip, with an attack and an
// exponential decay.
void Tone(Buffer& b, double start, double length, double f0, double f1, double gain, double decay,
          double attack = 0.002) {
    size_t s = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    // The phase is summed step by step; computing it as f * t would give the wrong pitch while f
    // is changing.
    double phase = 0;
    for (size_t i = 0; i < n && s + i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Equal times give equal ratios: from 1500 to 1100 Hz the midpoint is about 1285 Hz, the
        // geometric mean. Both frequencies must be above zero.
        double f = f0 * std::pow(f1 / f0, t / length);
        phase += 2 * kPi * f / kRate;
        double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        b[s + i] += gain * env * std::sin(phase);
    }
}

// A struck bell: a few inharmonic partials, the higher ones dying sooner.
void Bell(Buffer& b, double start, double f, double gain, double decay) {
    const double ratios[] = {1.0, 2.0, 2.76, 5.4};
    const double gains[] = {1.0, 0.35, 0.25, 0.08};
    // Partial k gets decay / (1 + 0.8k): for 0.09 s the top one has about 0.026 s. Six decay times
    // bring the lowest down to e^-6, about 0.25 %, so little is left when the tone stops.
    for (int k = 0; k < 4; ++k)
        Tone(b, start, decay * 6, f * ratios[k], f * ratios[k], gain * gains[k], decay / (1 + k * 0.8), 0.001);
}

// Filtered noise with an attack and an exponential decay; cutoffs glide from c0 to c1.
void Burst(Buffer& b, double start, double length, double low0, double low1, double high, double gain, double decay,
           uint32_t seed, double attack = 0.002) {
    Noise noise{seed};
    // Low-pass, then high-pass, which together leave a band. Only the low-pass cutoff moves, from
    // low0 to low1; the high-pass stays at high.
    OnePole lp(low0), hp(high);
    size_t s = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n && s + i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        lp.Set(low0 * std::pow(low1 / low0, t / length));
        double x = hp.High(lp.Low(noise.Next()));
        double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        b[s + i] += gain * env * x;
    }
}

// Scales to the peak, fades the last few milliseconds so nothing clicks, and writes 16-bit mono.
bool Write(const std::filesystem::path& file, Buffer b, double peak, bool loop = false) {
    double m = 0;
    for (double v : b) m = std::max(m, std::abs(v));
    // A silent buffer has no peak to scale to and would mean dividing by zero, so it is refused
    // and counts as a failed write.
    if (m <= 0) return false;
    for (double& v : b) v *= peak / m;
    // The fade covers 22050 / 200 = 110 samples, about 5 ms, and brings the last one to exactly
    // zero. A loop skips it, as it would leave a dip at the seam.
    if (!loop) {
        size_t fade = std::min<size_t>(b.size(), kRate / 200);
        for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }
    std::vector<int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767));
    std::ofstream out(file, std::ios::binary);
    // Header fields and samples go out in the machine's own byte order, which has to be
    // little-endian for WAV.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after the first 8 bytes: 36 more bytes of header, then the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, sample rate, bytes per second, 2 bytes
    // per frame, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return static_cast<bool>(out);
}

// Twelve semitones double the frequency: 0 is 440 Hz, 12 is 880 Hz and 3 is about 523 Hz.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A plucked string (Karplus-Strong) mixed into the buffer, wrapping round its end so a loop is seamless.
void Pluck(Buffer& b, double start, double f, double gain, double length, uint32_t seed, double damping = 0.996) {
    Noise noise{seed};
    // The delay line holds one period, rounded down to whole samples: 130.8 Hz gives 168. The
    // minimum of 2 keeps the averaging below between two different samples.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / f));
    std::vector<double> line(period);
    OnePole soft(2500);
    for (auto& v : line) v = soft.Low(noise.Next());
    size_t s = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n; ++i) {
        size_t k = i % period;
        double v = line[k];
        // Averaging neighbouring samples wears off the high frequencies on each trip round the
        // line, and damping below 1 takes the whole level down.
        line[k] = damping * 0.5 * (v + line[(k + 1) % period]);
        // The last 22050 / 50 = 441 samples, 20 ms, fade out linearly so that stopping the string
        // at n makes no click.
        double env = i + kRate / 50 > n ? static_cast<double>(n - i) / (kRate / 50.0) : 1.0;
        b[(s + i) % b.size()] += gain * env * v;
    }
}

// A soft pad chord: detuned triangle-like partials with slow attack and release, wrapping round the end.
void Pad(Buffer& b, double start, double length, std::initializer_list<int> notes, double gain) {
    size_t s = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    for (int note : notes) {
        double f = Note(note);
        for (double detune : {0.997, 1.003}) {
            double phase = 0;
            for (size_t i = 0; i < n; ++i) {
                double t = static_cast<double>(i) / kRate;
                phase += 2 * kPi * f * detune / kRate;
                // Rises over 0.25 s and falls over the last 0.35 s; a chord 2.14 s long is at full
                // level from 0.25 to about 1.79 s.
                double env = std::min(1.0, t / 0.25) * std::min(1.0, (length - t) / 0.35);
                double wave = std::sin(phase) + std::sin(3 * phase) / 9 - std::sin(5 * phase) / 25;
                b[(s + i) % b.size()] += gain * env * wave;
            }
        }
    }
}

// Four bars at 112 beats a minute over C, A minor, F and G: pad, plucked bass and a small plucked tune.
Buffer MusicLoop() {
    const double beat = 60.0 / 112.0;
    // Sixteen beats of 60 / 112 s make about 8.57 s. Pad and Pluck wrap at this length, so the
    // buffer must span the whole loop before anything is mixed in.
    Buffer b = Silence(beat * 16);
    struct Bar {
        std::initializer_list<int> chord;
        int bass;
        int tune[8];
    };
    // Semitones from A4; -100 is a rest.
    const Bar bars[] = {
        {{-9, -5, -2}, -21, {3, -100, 7, 3, 10, -100, 7, -100}},
        {{-12, -9, -5}, -24, {3, -100, 0, 3, 7, -100, 3, 0}},
        {{-16, -12, -9}, -28, {0, -100, 3, 0, -4, -100, 0, -100}},
        {{-14, -10, -7}, -26, {2, -100, 5, 10, 7, -100, 2, -100}},
    };
    // Each pluck takes the next seed, so no two in the loop start from the same noise. A rest
    // takes none, so turning one into a note shifts the seeds after it.
    uint32_t seed = 11;
    for (int bar = 0; bar < 4; ++bar) {
        double at = bar * 4 * beat;
        Pad(b, at, 4 * beat, bars[bar].chord, 0.05);
        for (int q = 0; q < 4; ++q)
            Pluck(b, at + q * beat, Note(bars[bar].bass + (q == 2 ? 7 : 0)), q == 0 ? 0.55 : 0.4, beat * 0.95, seed++, 0.994);
        for (int e = 0; e < 8; ++e)
            if (bars[bar].tune[e] > -100) Pluck(b, at + e * beat / 2, Note(bars[bar].tune[e]), 0.3, beat, seed++);
    }
    // A light tick on the off-beats keeps it moving.
    for (int i = 0; i < 16; ++i) Burst(b, (i + 0.5) * beat, 0.05, 9000, 9000, 4000, 0.05, 0.012, 500 + static_cast<uint32_t>(i));
    return b;
}

// The peak decides how loud the finished file is, because Write rescales to it; the gains inside
// make only set the balance between the layers.
struct Clip {
    const char* name;
    double peak;
    std::function<Buffer()> make;
};

// An entry here is enough for main to write a file named after it. The bursts in this table all
// have different seeds, so no two repeat the same noise.
const Clip kClips[] = {
    {"Tap", 0.5,
     [] {
         Buffer b = Silence(0.06);
         Tone(b, 0, 0.06, 1500, 1100, 1.0, 0.012, 0.0005);
         Burst(b, 0, 0.01, 8000, 8000, 2000, 0.3, 0.003, 1);
         return b;
     }},
    {"Hammer", 0.8,
     [] {
         Buffer b = Silence(0.18);
         Tone(b, 0, 0.18, 190, 70, 1.0, 0.05, 0.001);
         Burst(b, 0, 0.05, 3500, 1200, 300, 0.7, 0.012, 2);
         Tone(b, 0, 0.03, 2400, 2200, 0.25, 0.006, 0.0005);
         return b;
     }},
    {"Buying", 0.7,
     [] {
         Buffer b = Silence(0.6);
         Bell(b, 0.0, Note(19), 0.8, 0.09);
         // Runs 6 * 0.12 = 0.72 s from 0.08 s, past the end of the 0.6 s buffer; Tone stops there
         // and the fade in Write smooths the cut.
         Bell(b, 0.08, Note(24), 1.0, 0.12);
         Burst(b, 0.0, 0.04, 9000, 9000, 3000, 0.15, 0.01, 3);
         return b;
     }},
    {"DigGround", 0.75,
     [] {
         Buffer b = Silence(0.25);
         Burst(b, 0, 0.25, 1800, 500, 80, 1.0, 0.07, 4, 0.004);
         Tone(b, 0, 0.12, 120, 70, 0.6, 0.04);
         return b;
     }},
    {"VacuumedBall", 0.6,
     [] {
         Buffer b = Silence(0.28);
         Tone(b, 0, 0.28, 300, 950, 0.9, 0.18, 0.02);
         Burst(b, 0, 0.28, 6000, 6000, 1500, 0.25, 0.15, 5, 0.03);
         return b;
     }},
    {"DroppedGarbageBag", 0.75,
     [] {
         Buffer b = Silence(0.22);
         Burst(b, 0, 0.22, 900, 400, 60, 1.0, 0.05, 6);
         Tone(b, 0, 0.15, 110, 70, 0.7, 0.05);
         return b;
     }},
    {"CollectedSwimmingCircle", 0.6,
     [] {
         Buffer b = Silence(0.2);
         Tone(b, 0, 0.12, 380, 1100, 1.0, 0.05, 0.003);
         Tone(b, 0.06, 0.12, 500, 1300, 0.6, 0.04, 0.003);
         return b;
     }},
    {"TakeProduct", 0.55,
     [] {
         Buffer b = Silence(0.1);
         Tone(b, 0, 0.1, 620, 930, 1.0, 0.03, 0.001);
         return b;
     }},
    {"PutProduct", 0.55,
     [] {
         Buffer b = Silence(0.1);
         Tone(b, 0, 0.1, 720, 460, 1.0, 0.03, 0.001);
         return b;
     }},
    {"OldBrick", 0.8,
     [] {
         Buffer b = Silence(0.22);
         Burst(b, 0, 0.22, 7000, 2000, 600, 1.0, 0.03, 7, 0.0005);
         Tone(b, 0, 0.12, 210, 120, 0.6, 0.035);
         Burst(b, 0.05, 0.15, 3000, 1500, 400, 0.3, 0.04, 8);
         return b;
     }},
    {"CutBush", 0.6,
     [] {
         Buffer b = Silence(0.2);
         // The four bursts start 0.04 s apart and last 0.06 s, so neighbours overlap; their gains
         // fall from 1.0 through 0.82 and 0.64 to 0.46.
         for (int i = 0; i < 4; ++i)
             Burst(b, i * 0.04, 0.06, 5000, 3000, 1200, 1.0 - i * 0.18, 0.018, 9 + static_cast<uint32_t>(i));
         return b;
     }},
    {"ChargeCar", 0.6,
     [] {
         Buffer b = Silence(0.5);
         // Notes 15, 19 and 22 form a rising major triad, each entering 0.09 s after the last; 34
         // adds a faint octave above the top one.
         Tone(b, 0.00, 0.2, Note(15), Note(15), 0.8, 0.07);
         Tone(b, 0.09, 0.2, Note(19), Note(19), 0.8, 0.07);
         Tone(b, 0.18, 0.3, Note(22), Note(22), 1.0, 0.11);
         Tone(b, 0.18, 0.3, Note(34), Note(34), 0.2, 0.08);
         return b;
     }},
    {"TakePlugCar", 0.6,
     [] {
         Buffer b = Silence(0.11);
         Burst(b, 0, 0.02, 9000, 9000, 2500, 1.0, 0.004, 13);
         Tone(b, 0, 0.03, 1800, 1600, 0.4, 0.008);
         Burst(b, 0.05, 0.02, 9000, 9000, 2500, 0.8, 0.004, 14);
         Tone(b, 0.05, 0.04, 1300, 1200, 0.4, 0.01);
         return b;
     }},
    {"TakeOutTrash", 0.7,
     [] {
         Buffer b = Silence(0.24);
         for (int i = 0; i < 5; ++i)
             Burst(b, i * 0.035, 0.05, 4500, 2500, 700, 1.0 - i * 0.15, 0.01, 15 + static_cast<uint32_t>(i));
         Tone(b, 0, 0.15, 140, 90, 0.5, 0.05);
         return b;
     }},
    {"SectionCompleting", 0.7,
     [] {
         Buffer b = Silence(0.7);
         Bell(b, 0.00, Note(10), 0.7, 0.14);
         Bell(b, 0.05, Note(14), 0.6, 0.14);
         Bell(b, 0.10, Note(17), 0.8, 0.18);
         Tone(b, 0, 0.12, 160, 80, 0.5, 0.04);
         return b;
     }},
    {"AsphaltBuilding", 0.7,
     [] {
         Buffer b = Silence(0.35);
         Burst(b, 0, 0.35, 700, 300, 40, 1.0, 0.12, 21, 0.02);
         Tone(b, 0, 0.35, 75, 55, 0.6, 0.12, 0.02);
         Burst(b, 0, 0.3, 6000, 6000, 3000, 0.12, 0.1, 22, 0.02);
         return b;
     }},
    {"GroundDestruction", 0.8,
     [] {
         Buffer b = Silence(0.45);
         Burst(b, 0, 0.45, 3000, 250, 40, 1.0, 0.13, 23, 0.003);
         Tone(b, 0, 0.3, 95, 45, 0.9, 0.09);
         for (int i = 0; i < 3; ++i)
             Burst(b, 0.06 + i * 0.07, 0.05, 5000, 3000, 900, 0.35, 0.012, 24 + static_cast<uint32_t>(i));
         return b;
     }},
};

}  // namespace

int main(int argc, char** argv) {
    std::string out = "resources/Sounds";
    CLI::App cli("Synthesises Storeyline's sound clips and music loop as WAV files", "storeyline-sounds");
    cli.add_option("--out", out, "Folder to write the clips to");
    CLI11_PARSE(cli, argc, argv);

    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, Write fails to open its
    // files and reports that.
    std::filesystem::create_directories(out, ec);
    int failed = 0;
    for (const auto& clip : kClips) {
        auto file = std::filesystem::path(out) / (std::string(clip.name) + ".wav");
        // A failed clip is counted and the rest are still written; one failure is enough for exit
        // code 1.
        if (!Write(file, clip.make(), clip.peak)) {
            std::fprintf(stderr, "storeyline-sounds: could not write %s\n", file.string().c_str());
            ++failed;
        }
    }
    auto music = std::filesystem::path(out) / "Music.wav";
    if (!Write(music, MusicLoop(), 0.6, true)) {
        std::fprintf(stderr, "storeyline-sounds: could not write %s\n", music.string().c_str());
        ++failed;
    }
    std::printf("storeyline-sounds: %zu clips and the music loop in %s\n", std::size(kClips), out.c_str());
    return failed ? 1 : 0;
}
