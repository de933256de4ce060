// Writes the game's sound effects to assets/Sounds as mono 16-bit WAV files,
// synthesised here so every sound the game plays is made for it:
//   make_sounds <folder>
// The noise comes from a fixed seed, so a rerun writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

Samples Render(double seconds, const std::function<double(double)>& voice) {
    Samples out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = voice(static_cast<double>(i) / kRate);
    return out;
}

// A fast attack (so the start does not click) and an exponential fall.
double Envelope(double t, double attack, double decay) {
    return std::min(1.0, t / attack) * std::exp(-t / decay);
}

// White noise through a one-pole low-pass whose cut-off follows `cutoff(t)`.
Samples FilteredNoise(double seconds, const std::function<double(double)>& cutoff,
                      const std::function<double(double)>& gain) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    double state = 0.0;
    return Render(seconds, [&](double t) {
        const double a = 1.0 - std::exp(-kTau * cutoff(t) / kRate);
        state += a * (noise(random) - state);
        return state * gain(t);
    });
}

Samples Whoosh() {
    // Noise that swells and fades while its colour rises and falls.
    const double length = 0.32;
    return FilteredNoise(
        length, [&](double t) { return 400.0 + 2600.0 * std::sin(std::numbers::pi * t / length); },
        [&](double t) { return 1.5 * std::pow(std::sin(std::numbers::pi * t / length), 2.0); });
}

Samples Tap() {
    // A short knock: a falling low tone under a click of noise.
    Samples knock = Render(0.09, [](double t) {
        return 0.8 * std::sin(kTau * (180.0 * t - 300.0 * t * t)) * Envelope(t, 0.001, 0.02);
    });
    const Samples click = FilteredNoise(
        0.09, [](double) { return 3000.0; },
        [](double t) { return 0.9 * Envelope(t, 0.0005, 0.004); });
    for (size_t i = 0; i < knock.size(); ++i) knock[i] += click[i];
    return knock;
}

Samples Plop() {
    // A bubble: a sine whose pitch jumps upward as it decays.
    return Render(0.22, [](double t) {
        const double phase = kTau * (300.0 * t + 2200.0 * t * t);
        return 0.9 * std::sin(phase) * Envelope(t, 0.002, 0.06);
    });
}

Samples Chime() {
    // Three rising bell notes (C6, E6, G6), each with a soft octave above.
    const double notes[] = {1046.5, 1318.5, 1568.0};
    const double step = 0.11;
    return Render(0.7, [&](double t) {
        double v = 0.0;
        for (int n = 0; n < 3; ++n) {
            const double s = t - n * step;
            if (s < 0.0) continue;
            const double e = Envelope(s, 0.003, 0.18);
            v += 0.35 * e *
                 (std::sin(kTau * notes[n] * s) + 0.3 * std::sin(kTau * 2.0 * notes[n] * s));
        }
        return v;
    });
}

Samples Pop() {
    // A thud (a low falling sine) with a burst of dark noise on top.
    Samples thud = Render(0.3, [](double t) {
        return 0.9 * std::sin(kTau * (110.0 * t - 120.0 * t * t)) * Envelope(t, 0.001, 0.07);
    });
    const Samples burst = FilteredNoise(
        0.3, [](double t) { return 2500.0 * std::exp(-t / 0.05) + 200.0; },
        [](double t) { return 1.6 * Envelope(t, 0.0005, 0.04); });
    for (size_t i = 0; i < thud.size(); ++i) thud[i] += burst[i];
    return thud;
}

Samples Click() {
    return Render(0.035, [](double t) {
        return 0.6 * std::sin(kTau * 1800.0 * t) * Envelope(t, 0.0005, 0.006);
    });
}

Samples Ding() {
    // Two bright partials, the upper one entering a beat later, ringing out.
    return Render(0.5, [](double t) {
        const double second = t - 0.06;
        double v = 0.45 * std::sin(kTau * 1975.5 * t) * Envelope(t, 0.002, 0.12);
        if (second > 0.0)
            v += 0.45 * std::sin(kTau * 2637.0 * second) * Envelope(second, 0.002, 0.16);
        return v;
    });
}

void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Every file peaks at the same level, so none clips and the game sets how
// loud each one plays.
Samples Normalised(Samples samples) {
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.0)
        for (double& s : samples) s *= 0.9 / peak;
    return samples;
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);         // the format chunk's size
    Put(out, 1, 2);          // PCM
    Put(out, 1, 2);          // mono
    Put(out, kRate, 4);      // frames a second
    Put(out, kRate * 2, 4);  // bytes a second
    Put(out, 2, 2);          // bytes a frame
    Put(out, 16, 2);         // bits a sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (double s : samples) {
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0))), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const struct {
        const char* name;
        Samples samples;
    } sounds[] = {
        {"throw", Whoosh()}, {"bounce", Tap()},       {"cup_hit", Plop()}, {"last_cup", Chime()},
        {"burst", Pop()},    {"button_tap", Click()}, {"coin", Ding()},
    };
    for (const auto& sound : sounds) {
        const std::filesystem::path path = folder / (std::string(sound.name) + ".wav");
        if (!WriteWav(path, Normalised(sound.samples))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
