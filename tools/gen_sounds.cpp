// Writes every game sound into assets/sounds/ from nothing but code: oscillators, noise,
// envelopes, filters and a small reverb. The output is the same on every run (own random
// generator, fixed seeds), so the WAV files can be regenerated and diffed.
//
//   gen_sounds [output folder]      (default: <assets>/sounds)
//
// Loops (crowds, music) are rendered circularly: every event that runs past the end wraps to
// the start, and filters and reverbs run over the loop twice, keeping the second pass, so the
// seam is sample-continuous.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace {

// Every buffer is mono at this rate: Samples() turns seconds into indices with it, the oscillators
// advance by freq / RATE, and WriteWav puts it in the header. The reverb delay tunings are plain
// sample counts halved to suit this value, so changing the rate also shifts the sound of every
// room unless they are rescaled.
constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2 * PI;

using Buffer = std::vector<float>;

// Rounds to the nearest sample instead of truncating, so lengths that should be whole come out
// exact despite floating-point error: 0.5 s gives 11025.
size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * RATE));
}
// Equal temperament around A4: note 69 gives 440 Hz and each 12 notes double it, so 81 gives 880
// Hz and 57 gives 220 Hz. Fractional notes work, which SizeChange relies on for its glide.
double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
// Amplitude ratio, not power: -20 dB gives 0.1, -3 dB about 0.708 and -60 dB 0.001.
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// xorshift64*: the standard library's distributions differ between implementations.
struct Rng {
    uint64_t s;
    // The + 1 keeps seed 0 from producing an all-zero state, which xorshift could never leave. The
    // odd multiplier spreads small neighbouring seeds such as 1, 2, 3 far apart, so sounds seeded
    // in sequence don't start with related noise.
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t NextU64() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1Dull;
    }
    // Keeps the top 53 bits and divides by 2^53, as many bits as a double holds exactly. The
    // result lies in [0, 1), never 1, and Int() depends on that to stay below n.
    double Next() { return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double a, double b) { return a + (b - a) * Next(); }
    double Bipolar() { return Next() * 2 - 1; }
    // Yields 0 to n - 1, so Int(6) can index a six-entry table directly.
    int Int(int n) { return static_cast<int>(Next() * n); }
};

// ---------------------------------------------------------------------------------------------
// Filters

// Biquad after the well-known cookbook formulas; coefficients may change per sample (sweeps).
struct Biquad {
    // The default coefficients pass the input through unchanged until one of the design methods is
    // called.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The filter's memory. Set() leaves it alone, so cut-offs can move in the middle of a sound
    // without a click; a fresh Biquad starts from silence.
    double z1 = 0, z2 = 0;

    // Transposed direct form II: two state values carry the whole history. The order matters,
    // since z1 has to take the old z2 before z2 is overwritten. State and arithmetic stay in
    // double and just the result is narrowed to float.
    float Process(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
    // Divides everything by na0, so Process() can assume a leading coefficient of 1 and skip the
    // division per sample.
    void Set(double nb0, double nb1, double nb2, double na0, double na1, double na2) {
        b0 = nb0 / na0;
        b1 = nb1 / na0;
        b2 = nb2 / na0;
        a1 = na1 / na0;
        a2 = na2 / na0;
    }
    // Converts Hz to radians per sample. The clamp to 10 Hz to 9922.5 Hz (0.45 of the rate) keeps
    // swept or randomised cut-offs off zero and below Nyquist, where the designs break down.
    static double Omega(double f) { return TAU * std::clamp(f, 10.0, RATE * 0.45) / RATE; }
    void LowPass(double f, double q = 0.707) {
        double w = Omega(f), c = std::cos(w), al = std::sin(w) / (2 * q);
        Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
    }
    void HighPass(double f, double q = 0.707) {
        double w = Omega(f), c = std::cos(w), al = std::sin(w) / (2 * q);
        Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
    }
    // Band-pass with 0 dB at the centre.
    void BandPass(double f, double q) {
        double w = Omega(f), c = std::cos(w), al = std::sin(w) / (2 * q);
        Set(al, 0, -al, 1 + al, -2 * c, 1 - al);
    }
    void Peak(double f, double q, double db) {
        double A = std::pow(10.0, db / 40), w = Omega(f), c = std::cos(w), al = std::sin(w) / (2 * q);
        Set(1 + al * A, -2 * c, 1 - al * A, 1 + al / A, -2 * c, 1 - al / A);
    }
};

// The Make helpers return a filter by value with empty memory, handy for initialising locals and
// lambda captures so that each note or voice owns its own state.
Biquad MakeLowPass(double f, double q = 0.707) {
    Biquad b;
    b.LowPass(f, q);
    return b;
}
Biquad MakeHighPass(double f, double q = 0.707) {
    Biquad b;
    b.HighPass(f, q);
    return b;
}
Biquad MakeBandPass(double f, double q) {
    Biquad b;
    b.BandPass(f, q);
    return b;
}

// Pink noise (Paul Kellet's economy filter).
struct Pink {
    // Three leaky integrators with different time constants. Summed with a little direct white
    // noise they approximate a spectrum falling 3 dB per octave, so the struct must persist across
    // samples and be fed from one generator.
    double b0 = 0, b1 = 0, b2 = 0;
    float Next(Rng& r) {
        double w = r.Bipolar();
        b0 = 0.99765 * b0 + w * 0.0990460;
        b1 = 0.96300 * b1 + w * 0.2965164;
        b2 = 0.57000 * b2 + w * 1.0526913;
        return static_cast<float>((b0 + b1 + b2 + w * 0.1848) * 0.2);
    }
};

// Freeverb-style reverb: eight damped combs into four allpasses, tunings halved for 22.05 kHz.
struct Reverb {
    // A delay line whose output is fed back through a one-pole low-pass, so each echo comes back
    // duller than the last. The size of buf is the delay in samples.
    struct Comb {
        std::vector<float> buf;
        size_t i = 0;
        float store = 0;
        // Reads the oldest sample before overwriting the slot, which gives a delay of exactly
        // buf.size(). A larger `damp` keeps more of the previous `store` and so darkens the tail
        // faster. The buffer must not be empty, because it is indexed before any size test.
        float Process(float x, float feedback, float damp) {
            float y = buf[i];
            store = y * (1 - damp) + store * damp;
            buf[i] = x + store * feedback;
            if (++i >= buf.size()) i = 0;
            return y;
        }
    };
    struct Allpass {
        std::vector<float> buf;
        size_t i = 0;
        // Smears echoes in time with little change of tone; four in series turn the combs'
        // distinct repeats into a dense wash.
        float Process(float x) {
            float b = buf[i];
            buf[i] = x + b * 0.5f;
            if (++i >= buf.size()) i = 0;
            return b - x;
        }
    };
    Comb combs[8];
    Allpass allpasses[4];
    float feedback, damp;

    // `room` sets how long the tail lasts, `damping` how quickly it loses treble, and `sizeScale`
    // stretches the delays. With a scale of 1 the first comb is 558 samples long, with 1.4 it is
    // 781. The scale must leave every delay at least one sample long.
    Reverb(double room, double damping, double sizeScale = 1.0) {
        // The lengths share few common factors, so the combs' echoes seldom coincide and the tail
        // doesn't ring at one pitch.
        const int combTune[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        const int apTune[4] = {556, 441, 341, 225};
        for (int k = 0; k < 8; ++k)
            combs[k].buf.assign(static_cast<size_t>(combTune[k] * 0.5 * sizeScale), 0.f);
        for (int k = 0; k < 4; ++k)
            allpasses[k].buf.assign(static_cast<size_t>(apTune[k] * 0.5 * sizeScale), 0.f);
        // Maps room 0..1 to feedback 0.70..0.98. It has to stay below 1 or the combs would grow
        // without end; room 0.85 gives 0.938.
        feedback = static_cast<float>(0.7 + 0.28 * room);
        damp = static_cast<float>(damping);
    }
    // Returns the wet signal alone; callers add the dry part. The combs run in parallel on the
    // same attenuated input, where the small factor offsets the gain that eight high-feedback
    // loops build up, and their sum then passes through the allpasses in series.
    float Process(float x) {
        float in = x * 0.015f, out = 0;
        for (auto& c : combs) out += c.Process(in, feedback, damp);
        for (auto& a : allpasses) out = a.Process(out);
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// Oscillators and envelopes

double PolyBlep(double t, double dt) {
    // Just after the wrap (t counted in samples since the jump) the correction runs from -1 to 0.
    // The branch below covers the last sample before the wrap, from 0 to 1. Elsewhere it is zero,
    // so the waveform is touched only next to a jump, which is rounded over two samples to reduce
    // aliasing.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Band-limited oscillator; the caller advances it one sample at a time with the current pitch.
struct Osc {
    double phase = 0;  // 0..1
    // Returns the phase before advancing, so a new oscillator starts at 0, while `phase` then
    // already holds the next sample's value. Accumulating phase rather than computing freq * t is
    // what lets the pitch change at any sample without a jump.
    double Step(double freq) {
        double p = phase;
        phase += freq / RATE;
        phase -= std::floor(phase);
        return p;
    }
    double Sine(double freq) { return std::sin(TAU * Step(freq)); }
    // Runs from -1 up to 1 and drops back. At the wrap the raw value is -1 and PolyBlep gives -1,
    // so the output is 0, the middle of the jump.
    double Saw(double freq) {
        double dt = freq / RATE, p = Step(freq);
        return 2 * p - 1 - PolyBlep(p, dt);
    }
    // `width` is the fraction of the cycle spent high. There are two jumps per cycle and each gets
    // its own correction: added at the rise (phase 0) and subtracted at the fall.
    double Square(double freq, double width = 0.5) {
        double dt = freq / RATE, p = Step(freq);
        double v = p < width ? 1 : -1;
        v += PolyBlep(p, dt);
        // Phase measured from the falling edge and wrapped into 0..1. With width 0.3, p = 0.4
        // gives 0.1 and p = 0.1 gives 0.8.
        double q = p - width + (p < width ? 1 : 0);
        v -= PolyBlep(q, dt);
        return v;
    }
    // Starts at -1, peaks at 1 in mid-cycle. It has corners but no jumps, so its harmonics fall
    // off quickly and it goes without a PolyBlep correction.
    double Triangle(double freq) {
        double p = Step(freq);
        return 1 - 4 * std::fabs(p - 0.5);
    }
};

// Attack, decay to a sustain level, release after `hold` seconds.
double Adsr(double t, double attack, double decay, double sustain, double hold, double release) {
    if (t < 0) return 0;
    double v;
    if (t < attack)
        v = t / attack;
    else if (t < attack + decay)
        v = 1 - (1 - sustain) * (t - attack) / decay;
    else
        v = sustain;
    // Scales whatever level the earlier stages reached, so a note released during its attack or
    // decay still falls smoothly from there.
    if (t > hold) v *= std::max(0.0, 1 - (t - hold) / release);
    return v;
}

// `tau` is the time to fall to about 37 %; after five of them less than 1 % is left. Zero for
// negative t lets callers pass a delayed time such as t - spread for a burst that hasn't begun.
double ExpDecay(double t, double tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}

// Smooth 0→1→0 bump over [0, 1].
double Hann(double x) {
    return x <= 0 || x >= 1 ? 0 : 0.5 - 0.5 * std::cos(TAU * x);
}

// ---------------------------------------------------------------------------------------------
// Buffer helpers

void AddAt(Buffer& out, size_t at, const Buffer& in, double gain = 1.0, bool wrap = false) {
    for (size_t i = 0; i < in.size(); ++i) {
        size_t j = at + i;
        if (wrap) j %= out.size();
        if (j >= out.size()) break;
        out[j] += static_cast<float>(in[i] * gain);
    }
}

double Peak(const Buffer& b) {
    double p = 0;
    for (float v : b) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double Rms(const Buffer& b) {
    double s = 0;
    for (float v : b) s += static_cast<double>(v) * v;
    return b.empty() ? 0 : std::sqrt(s / b.size());
}

void Scale(Buffer& b, double g) {
    for (float& v : b) v = static_cast<float>(v * g);
}

// Leaves a silent buffer untouched instead of dividing by zero. The generators call it last,
// because reverb, trimming and fades all change the peak.
void NormalizePeak(Buffer& b, double peakDb) {
    double p = Peak(b);
    if (p > 0) Scale(b, DbToGain(peakDb) / p);
}

// Loops of noise-like beds are set by loudness, with the peak kept under the ceiling.
void NormalizeRms(Buffer& b, double rmsDb, double peakCeilingDb) {
    double r = Rms(b);
    if (r <= 0) return;
    Scale(b, DbToGain(rmsDb) / r);
    if (Peak(b) > DbToGain(peakCeilingDb)) NormalizePeak(b, peakCeilingDb);
}

// Short fades so a one-shot never starts or ends on a step.
void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    // Each fade is capped at the buffer's length, so very short sounds are still handled. A zero
    // duration skips that side, as TrimTail does for the start.
    size_t fi = std::min(b.size(), Samples(inSeconds)), fo = std::min(b.size(), Samples(outSeconds));
    for (size_t i = 0; i < fi; ++i) b[i] *= static_cast<float>(i) / fi;
    for (size_t i = 0; i < fo; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fo;
}

// Trims trailing near-silence (keeps a short tail), then fades the end.
void TrimTail(Buffer& b, double thresholdDb = -60) {
    // The threshold is relative to the buffer's own peak, so trimming works the same before and
    // after normalising. For a silent buffer it is 0, the comparison below is never true, and
    // nothing is cut.
    double th = DbToGain(thresholdDb) * Peak(b);
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < th) --end;
    // Keeps 20 ms past the last audible sample, never growing the buffer, so that the 15 ms fade
    // falls mostly on near-silence.
    b.resize(std::min(b.size(), end + Samples(0.02)));
    FadeEdges(b, 0, 0.015);
}

// Runs a stateful effect over a loop as if it had always been looping: two passes, keep the
// second, so the effect's memory at the seam is the loop's own end.
void Circular(Buffer& loop, const std::function<float(float)>& fx) {
    for (float v : loop) fx(v);
    for (float& v : loop) v = fx(v);
}

// Mixes in a reverb (wet amount) over a one-shot that has room for the tail.
void AddReverb(Buffer& b, double room, double damp, double wet, double size = 1.0) {
    Reverb r(room, damp, size);
    for (float& v : b) v = static_cast<float>(v + wet * r.Process(v));
}

void AddReverbCircular(Buffer& b, double room, double damp, double wet, double size = 1.0) {
    Reverb r(room, damp, size);
    Circular(b, [&](float v) { return static_cast<float>(v + wet * r.Process(v)); });
}

bool WriteWav(const std::string& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 36 bytes of remaining header plus the
    // samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. The 2s and the 16 belong together with the 16-bit samples written
    // below.
    u32(16);
    u16(1);
    u16(1);
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (float v : b) {
        // Clamps before scaling so that an overshoot saturates instead of wrapping to the opposite
        // sign. The range is symmetric: -1 becomes -32767 and -32768 is not used.
        long s = std::lround(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return static_cast<bool>(out);
}

// ---------------------------------------------------------------------------------------------
// Referee whistle: a pea whistle is a ~2.8 kHz tone whose pea chops it into a fast trill
// (pitch and loudness wobble together at 25-40 Hz), over breath noise.

struct Blast {
    double start, length;
};

// Each blast is synthesised separately into one shared buffer, with its own oscillators, filters,
// trill rate and slight detuning, so repeated blasts aren't identical. The reverb runs once over
// the sum and the gaps between blasts are filled by the tail of the one before.
Buffer Whistle(const std::vector<Blast>& blasts, uint64_t seed, double pitch = 2850) {
    Rng rng(seed);
    double total = 0;
    for (const auto& b : blasts) total = std::max(total, b.start + b.length);
    // 0.6 s beyond the last blast is room for the reverb tail; TrimTail removes what isn't needed.
    Buffer out(Samples(total + 0.6), 0.f);
    for (const auto& blast : blasts) {
        Osc tone, trill;
        Biquad breath = MakeBandPass(pitch, 4);
        Biquad air = MakeHighPass(1800);
        double trillRate = rng.Range(27, 33);
        double drift = rng.Range(-40, 40);
        size_t n = Samples(blast.length + 0.05);
        size_t at = Samples(blast.start);
        for (size_t i = 0; i < n && at + i < out.size(); ++i) {
            double t = static_cast<double>(i) / RATE;
            // The pea settles into a steadier, faster roll as the breath builds.
            double rate = trillRate * (1 + 0.15 * std::min(1.0, t / 0.3)) + 2 * std::sin(TAU * 1.3 * t);
            double tr = trill.Sine(rate);
            // Hold is the blast length less the 60 ms release, so the tone is silent exactly at
            // blast.length.
            double env = Adsr(t, 0.025, 0.08, 0.85, blast.length - 0.06, 0.06);
            double swell = 1 + 0.06 * std::sin(TAU * 2.1 * t);  // breath pressure
            // Base pitch plus the blast's detuning, the trill's swing of 120 Hz either way, a 60
            // Hz rise during the first 0.1 s as the breath builds, and a slight sag at the end.
            double f = pitch + drift + 120 * tr + 60 * std::min(1.0, t / 0.1) -
                       50 * std::max(0.0, t - blast.length + 0.1);
            // Follows the same trill value as the pitch, between 0.24 and 1, so the loudest moment
            // is also the highest, as with a real pea.
            double am = 0.62 + 0.38 * tr;
            // Has to come before the next line, which reads tone.phase after this step to add a
            // weak second harmonic. The cube of the sine adds a third.
            double s = tone.Sine(f);
            double v = (0.8 * s + 0.12 * s * s * s + 0.05 * std::sin(2 * TAU * tone.phase)) * am;
            double noise = breath.Process(rng.Bipolar()) * 0.5 + air.Process(rng.Bipolar()) * 0.04;
            out[at + i] += static_cast<float>(env * swell * (v + noise * (0.6 + 0.4 * am)));
        }
    }
    // A little pitch-room so it sounds out on a pitch rather than in a box.
    AddReverb(out, 0.55, 0.4, 0.18);
    TrimTail(out);
    FadeEdges(out, 0.003, 0.02);
    NormalizePeak(out, -3);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Ball sounds: a pitched thump (the air inside) plus a filtered slap (the leather).

struct Thump {
    // Filled by position in main, so the order of the fields matters. `sweep`, `bodyDecay` and
    // `slapDecay` are time constants in seconds.
    double startHz, endHz, sweep, bodyDecay;  // body
    double slapHz, slapQ, slapDecay, slapGain;
    double length;
};

Buffer BallHit(const Thump& p, uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(p.length), 0.f);
    Osc body;
    Biquad slap = MakeBandPass(p.slapHz, p.slapQ);
    Biquad low = MakeLowPass(p.slapHz * 2.5);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The pitch falls exponentially from startHz towards endHz. With 210, 85 and a sweep of
        // 0.018 s it has reached about 131 Hz after 18 ms; a quicker sweep sounds like a tighter,
        // harder ball.
        double f = p.endHz + (p.startHz - p.endHz) * std::exp(-t / p.sweep);
        // The 1.5 ms ramp softens the onset of the body, leaving the unramped slap to supply the
        // attack.
        double b = body.Sine(f) * ExpDecay(t, p.bodyDecay) * std::min(1.0, t / 0.0015);
        double n = low.Process(slap.Process(rng.Bipolar())) * ExpDecay(t, p.slapDecay);
        out[i] = static_cast<float>(b + p.slapGain * n * 3);
    }
    AddReverb(out, 0.3, 0.5, 0.08, 0.6);
    TrimTail(out);
    FadeEdges(out, 0.0005, 0.01);
    NormalizePeak(out, -3);
    return out;
}

// Same layout as BallHit with fixed values and no reverb: a 130 Hz to 55 Hz body under three noise
// layers, each with its own filter and decay, for the dull contact, the grass and a longer low
// rumble.
Buffer BallGround(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(0.3), 0.f);
    Osc body;
    Biquad grass = MakeBandPass(2400, 0.8), dull = MakeLowPass(900), rumble = MakeLowPass(180);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        double f = 55 + 75 * std::exp(-t / 0.02);
        double b = body.Sine(f) * ExpDecay(t, 0.05) * std::min(1.0, t / 0.002);
        double thud = dull.Process(rng.Bipolar()) * ExpDecay(t, 0.025) * 1.6;
        double swish = grass.Process(rng.Bipolar()) * ExpDecay(t, 0.04) * 0.35;  // turf brushing
        double r = rumble.Process(rng.Bipolar()) * ExpDecay(t, 0.08) * 2.0;
        out[i] = static_cast<float>(b + thud + swish + r);
    }
    TrimTail(out);
    FadeEdges(out, 0.001, 0.01);
    NormalizePeak(out, -4);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Crowd voices: a syllable is a buzzing glottal source through two vowel formants.

struct Vowel {
    double f1, f2;
};
// First two formants in Hz, in the order of VowelIndex below. CrowdBed picks with rng.Int(6), so
// entries added here need that number and the enum changed as well.
constexpr Vowel VOWELS[] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}, {660, 1700}};
enum VowelIndex { A = 0, E = 1, I = 2, O = 3, U = 4, AE = 5 };

struct Syllable {
    double start, length, pitch, glide;  // glide: semitones over the syllable
    Vowel from, to;
    double gain, brightness;  // brightness: distance low-pass in Hz
};

// Adds one voice into `out`. Source, formants, distance filter and envelope are all local, so
// hundreds of calls can overlap freely. The generator is shared and is drawn on for every sample,
// so altering one syllable's length changes the random values of everything after it.
void AddSyllable(Buffer& out, const Syllable& s, Rng& rng, bool wrap) {
    Osc src, vib;
    Biquad f1, f2, dist = MakeLowPass(s.brightness), dc = MakeHighPass(90);
    size_t n = Samples(s.length), at = Samples(s.start);
    double vibRate = rng.Range(4.5, 6.5);
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / n;
        // Recomputing two filters' trigonometry for each sample would be costly and a 1.5 ms step
        // isn't audible. Index 0 passes the test, so both formants are set before their first use.
        if (i % 32 == 0) {  // formant glide, updated at a control rate
            f1.BandPass(s.from.f1 + (s.to.f1 - s.from.f1) * x, 5);
            f2.BandPass(s.from.f2 + (s.to.f2 - s.from.f2) * x, 7);
        }
        // Glide and a 0.15-semitone vibrato are added in semitones and then turned into one ratio.
        // A glide of 12 would end an octave up.
        double pitch = s.pitch * std::pow(2.0, (s.glide * x + 0.15 * vib.Sine(vibRate)) / 12);
        double g = src.Saw(pitch) + 0.15 * rng.Bipolar();  // breathiness
        double v = f1.Process(g) + 0.6 * f2.Process(g);
        v = dist.Process(dc.Process(v));
        // Quick rise, long fall: how a voice in a crowd comes and goes.
        double env = x < 0.2 ? std::sin(0.5 * PI * x / 0.2) : std::cos(0.5 * PI * (x - 0.2) / 0.8);
        size_t j = at + i;
        if (wrap) j %= out.size();
        if (j >= out.size()) break;
        out[j] += static_cast<float>(v * env * s.gain);
    }
}

// A single handclap: a few quick noise bursts in the clap band.
void AddClap(Buffer& out, double start, double gain, Rng& rng, bool wrap, double tone = 1500) {
    Biquad band = MakeBandPass(tone * rng.Range(0.8, 1.25), 1.6);
    size_t n = Samples(0.09), at = Samples(start);
    // Delay between the three bursts that make up a clap. Each later burst is weaker, and the last
    // decays more slowly, like the palms and the space around them.
    double spread = rng.Range(0.004, 0.008);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double env = ExpDecay(t, 0.012) + 0.6 * ExpDecay(t - spread, 0.012) * (t > spread) +
                     0.4 * ExpDecay(t - 2 * spread, 0.02) * (t > 2 * spread);
        double v = band.Process(rng.Bipolar()) * env * gain;
        size_t j = at + i;
        if (wrap) j %= out.size();
        if (j >= out.size()) break;
        out[j] += static_cast<float>(v);
    }
}

// Distant air horn: a few detuned buzzing saws through a horn-shaped band.
void AddHorn(Buffer& out, double start, double length, double pitch, double gain, Rng& rng, bool wrap) {
    Osc o1, o2, o3, wob;
    Biquad body = MakeBandPass(pitch * 3, 1.2), hi = MakeLowPass(2600);
    size_t n = Samples(length), at = Samples(start);
    double wobRate = rng.Range(3, 6);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        // Starts 3 % flat and settles within about 0.1 s, like a horn coming up to pressure, with
        // a slow 0.6 % wobble on top.
        double f = pitch * (1 + 0.006 * wob.Sine(wobRate)) * (1 - 0.03 * ExpDecay(t, 0.05));
        // Three separate oscillators slightly out of tune beat against each other, which sounds
        // like several reeds rather than one synthetic tone.
        double v = o1.Saw(f) + 0.7 * o2.Saw(f * 1.004) + 0.5 * o3.Saw(f * 0.997);
        v = hi.Process(body.Process(v) * 1.5 + 0.2 * v);
        double env = Adsr(t, 0.03, 0.1, 0.8, length - 0.12, 0.12);
        size_t j = at + i;
        if (wrap) j %= out.size();
        if (j >= out.size()) break;
        out[j] += static_cast<float>(v * env * gain);
    }
}

// A distant bass drum hit (supporters' drums).
void AddDrum(Buffer& out, double start, double gain, bool wrap) {
    Osc o;
    size_t n = Samples(0.5), at = Samples(start);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double f = 58 + 50 * std::exp(-t / 0.03);
        double v = o.Sine(f) * ExpDecay(t, 0.16) * std::min(1.0, t / 0.003);
        size_t j = at + i;
        if (wrap) j %= out.size();
        if (j >= out.size()) break;
        out[j] += static_cast<float>(v * gain);
    }
}

// Settings for one crowd loop, filled by position in main, so fields can't be reordered without
// changing every initialiser there.
struct CrowdStyle {
    double seconds;
    double density;  // syllables per second at rest
    double pitchLow, pitchHigh;
    double bedLevel;                                // noise bed under the voices
    std::vector<std::pair<double, double>> swells;  // (centre, width) in seconds; wrap round
    double swellDepth;
    double clapRate;    // scattered claps per second
    double brightness;  // Hz, how near the crowd is
    // Passed on as the reverb's `room`, so it governs the feedback and the length of the tail; the
    // delay scale is fixed at 1.4 in CrowdBed.
    double room;        // reverb size
    uint64_t seed;
};

// Excitement at time t: the sum of the swells, wrapping round the loop.
double SwellAt(const CrowdStyle& st, double t) {
    double s = 0;
    for (auto [c, w] : st.swells)
        for (double k : {-st.seconds, 0.0, st.seconds}) s += Hann((t - (c + k - w / 2)) / w);
    return std::min(1.0, s);
}

// Builds a loop in a fixed order: voices, noise bed, claps, `extras`, reverb, high-pass, loudness.
// Levels from the bed onwards are set relative to what is already mixed, and `extras` sees that
// mix at its raw level, so it should scale by Rms(out). Everything before the reverb shares the
// same room.
Buffer CrowdBed(const CrowdStyle& st, const std::function<void(Buffer&, Rng&)>& extras = {}) {
    Rng rng(st.seed);
    Buffer out(Samples(st.seconds), 0.f);

    // Murmur: many overlapping syllables, denser, higher and brighter in a swell.
    double t = 0;
    while (t < st.seconds) {
        double ex = SwellAt(st, t) * st.swellDepth;
        double rate = st.density * (1 + 1.5 * ex);
        // Exponentially distributed gaps make the voices arrive at random with a mean of 1 / rate
        // seconds. The 0.999 keeps the logarithm's argument at 0.001 or more, so a gap is at most
        // about 6.9 times the mean.
        t += -std::log(1 - rng.Next() * 0.999) / rate;
        if (t >= st.seconds) break;
        Syllable s;
        s.start = t;
        s.length = rng.Range(0.12, 0.42) * (1 + 0.6 * ex);
        s.pitch = rng.Range(st.pitchLow, st.pitchHigh) * (1 + 0.25 * ex);
        s.glide = rng.Range(-3, 2) + 3 * ex;
        s.from = VOWELS[rng.Int(6)];
        s.to = VOWELS[rng.Int(6)];
        s.gain = rng.Range(0.3, 1.0) * (1 + 1.2 * ex);
        s.brightness = st.brightness * rng.Range(0.6, 1.3) * (1 + 0.5 * ex);
        AddSyllable(out, s, rng, true);
    }

    // Bed: pink noise shaped like distant voices, opening up in the swells.
    Buffer bed(out.size());
    Pink pink;
    for (float& v : bed) v = pink.Next(rng);
    {
        Biquad lo, band = MakeBandPass(700, 0.7), hp = MakeHighPass(150);
        size_t i = 0;
        Circular(bed, [&](float v) {
            // `i` runs on through both passes of Circular; the modulo restarts the swell's clock
            // at the second pass so that it lines up with the voices.
            double tt = static_cast<double>(i++ % out.size()) / RATE;
            double ex = SwellAt(st, tt) * st.swellDepth;
            // `i` has already been incremented, so a remainder of 1 is true on the very first
            // sample and the low-pass is set before it is used.
            if (i % 64 == 1) lo.LowPass(st.brightness * (0.5 + 0.6 * ex));
            return static_cast<float>(hp.Process(lo.Process(band.Process(v) * 2 + 0.3 * v)) * (1 + 1.2 * ex));
        });
    }
    // Measured before the bed goes in, because both the bed and the claps are levelled against the
    // voices alone.
    double voiceRms = Rms(out);
    double bedRms = Rms(bed);
    // Brings the bed to bedLevel times the voices' RMS whatever the density and gain of the
    // murmur; 0.9 puts it just below them.
    if (bedRms > 0) AddAt(out, 0, bed, st.bedLevel * voiceRms / bedRms);

    // Scattered claps and shouts.
    double ct = rng.Range(0, 1);
    // Testing clapRate first lets a style switch claps off with 0 and keeps the division in the
    // loop from using it.
    while (st.clapRate > 0 && ct < st.seconds) {
        double ex = SwellAt(st, ct) * st.swellDepth;
        AddClap(out, ct, rng.Range(0.3, 0.8) * voiceRms * 6, rng, true);
        ct += -std::log(1 - rng.Next() * 0.999) / (st.clapRate * (1 + 2 * ex));
    }
    if (extras) extras(out, rng);

    // A stadium is a big room: the voices blur together.
    AddReverbCircular(out, st.room, 0.45, 0.55, 1.4);
    {
        Biquad hp = MakeHighPass(80);
        // Run circularly like the reverb; starting this filter from silence would leave a step
        // where the loop joins.
        Circular(out, [&](float v) { return hp.Process(v); });
    }
    NormalizeRms(out, -20, -4);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Goal celebration: a roaring crowd that leaps up, an air horn and applause.

Buffer GoalCheer(uint64_t seed) {
    Rng rng(seed);
    double len = 4.2;
    Buffer out(Samples(len), 0.f);
    for (int k = 0; k < 260; ++k) {
        Syllable s;
        // The power crowds the starts towards zero: half of the voices come in within about 0.26 s
        // and the rest straggle until 1.2 s. The latest and longest ends at 3.8 s, inside the
        // buffer.
        s.start = std::pow(rng.Next(), 2.2) * 1.2;
        s.length = rng.Range(0.8, 2.6);
        s.pitch = rng.Range(150, 420);
        s.glide = rng.Range(1, 6);
        s.from = VOWELS[rng.Next() < 0.6 ? A : AE];
        s.to = VOWELS[rng.Next() < 0.5 ? A : E];
        s.gain = rng.Range(0.4, 1.0);
        s.brightness = rng.Range(2500, 5000);
        AddSyllable(out, s, rng, false);
    }
    // The roar's shape: a jump in the first tenth of a second, held, then easing off.
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // Applied to the voices before noise, claps and horns are added, so those keep envelopes
        // of their own.
        out[i] *= static_cast<float>(std::min(1.0, t / 0.12) * (t < 2.4 ? 1 : std::exp(-(t - 2.4) / 0.7)));
    }
    Buffer noise(out.size());
    Pink pink;
    Biquad band = MakeBandPass(1100, 0.6);
    for (size_t i = 0; i < noise.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        double env = std::min(1.0, t / 0.1) * (t < 2.2 ? 1 : std::exp(-(t - 2.2) / 0.8));
        noise[i] = band.Process(pink.Next(rng)) * static_cast<float>(env);
    }
    // Sets the noise to 0.6 of the voices' RMS; the tiny floor prevents a division by zero if the
    // noise were silent.
    AddAt(out, 0, noise, 0.6 * Rms(out) / std::max(1e-9, Rms(noise)));
    // Measured again with the noise included, as the reference for claps and horns.
    double r = Rms(out);
    for (int k = 0; k < 140; ++k)
        AddClap(out, 0.4 + rng.Next() * 3.0, rng.Range(0.5, 1.0) * r * 3, rng, false);
    AddHorn(out, 0.05, 0.55, 233, r * 0.9, rng, false);
    AddHorn(out, 0.75, 0.55, 233, r * 0.9, rng, false);
    AddHorn(out, 1.45, 1.1, 233, r * 0.9, rng, false);
    AddReverb(out, 0.85, 0.45, 0.5, 1.4);
    Biquad hp = MakeHighPass(70);
    for (float& v : out) v = hp.Process(v);
    TrimTail(out, -50);
    FadeEdges(out, 0.005, 0.3);
    NormalizePeak(out, -3);
    return out;
}

// The crowd's groan when the home side concedes.
Buffer GoalGroan(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(2.6), 0.f);
    for (int k = 0; k < 180; ++k) {
        Syllable s;
        s.start = rng.Next() * 0.25;
        s.length = rng.Range(1.0, 2.0);
        s.pitch = rng.Range(110, 260);
        s.glide = rng.Range(-7, -3);
        s.from = VOWELS[rng.Next() < 0.5 ? O : A];
        s.to = VOWELS[U];
        s.gain = rng.Range(0.4, 1.0);
        s.brightness = rng.Range(1500, 3000);
        AddSyllable(out, s, rng, false);
    }
    AddReverb(out, 0.85, 0.5, 0.5, 1.4);
    TrimTail(out, -50);
    FadeEdges(out, 0.02, 0.3);
    NormalizePeak(out, -4);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Effects

Buffer Jump(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(0.42), 0.f);
    Osc o, wob;
    Biquad whoosh;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // A spring: the pitch bounces up with a wobble that dies away.
        double f =
            190 * std::pow(3.2, std::min(1.0, t / 0.22)) * (1 + 0.12 * wob.Sine(26) * ExpDecay(t, 0.12));
        double tone =
            (0.7 * o.Sine(f) + 0.3 * std::sin(2 * TAU * o.phase)) * Adsr(t, 0.004, 0.1, 0.6, 0.24, 0.16);
        // The noise band climbs from 500 Hz to 4 kHz over 0.3 s along with the tone. It is set at
        // i = 0, before the filter's first use.
        if (i % 32 == 0) whoosh.BandPass(500 + 3500 * std::min(1.0, t / 0.3), 1.5);
        double air = whoosh.Process(rng.Bipolar()) * Hann(t / 0.38) * 0.5;
        out[i] = static_cast<float>(tone * 0.8 + air);
    }
    TrimTail(out);
    FadeEdges(out, 0.002, 0.02);
    NormalizePeak(out, -3);
    return out;
}

Buffer MenuTap(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(0.09), 0.f);
    Osc o;
    Biquad click = MakeBandPass(3500, 2);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // A drop from 1120 Hz towards 620 Hz within a few milliseconds is heard as a tap rather
        // than a note.
        double f = 620 + 500 * std::exp(-t / 0.008);
        double v = o.Sine(f) * ExpDecay(t, 0.018) + click.Process(rng.Bipolar()) * ExpDecay(t, 0.002) * 0.6;
        out[i] = static_cast<float>(v);
    }
    FadeEdges(out, 0.0005, 0.01);
    NormalizePeak(out, -4);
    return out;
}

// A bell from a few inharmonic partials.
void AddBell(Buffer& out, double start, double freq, double gain, double decay) {
    const double ratios[] = {1, 2.76, 5.4, 8.93};
    const double amps[] = {1, 0.5, 0.25, 0.12};
    // After five time constants the lowest partial is below 1 %, so stopping there isn't heard.
    size_t at = Samples(start), n = Samples(decay * 5);
    for (int k = 0; k < 4; ++k) {
        Osc o;
        for (size_t i = 0; i < n && at + i < out.size(); ++i) {
            double t = static_cast<double>(i) / RATE;
            // Partial k decays k + 1 times as fast as the first, so the strike is bright and
            // metallic and the ring that follows is nearly pure. The 1 ms ramp avoids a click.
            out[at + i] += static_cast<float>(o.Sine(freq * ratios[k]) * amps[k] * gain *
                                              ExpDecay(t, decay / (1 + k)) * std::min(1.0, t / 0.001));
        }
    }
}

Buffer CoinCount() {
    Buffer out(Samples(0.35), 0.f);
    Osc a, b;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The oscillators carry their phase across the change of note at 60 ms, so the jump in
        // pitch makes no click.
        double f = t < 0.06 ? MidiToHz(83) : MidiToHz(88);  // B5 then E6: the classic coin lift
        double v = 0.6 * a.Square(f, 0.5) + 0.3 * b.Sine(f * 2);
        double env = (t < 0.06 ? 1 : ExpDecay(t - 0.06, 0.09)) * std::min(1.0, t / 0.002);
        out[i] = static_cast<float>(v * env * 0.5);
    }
    Biquad lp = MakeLowPass(7000);
    for (float& v : out) v = lp.Process(v);
    FadeEdges(out, 0.001, 0.02);
    NormalizePeak(out, -5);
    return out;
}

Buffer Purchase() {
    Buffer out(Samples(1.2), 0.f);
    const double notes[] = {76, 79, 84, 88};
    // Four quick rising notes 60 ms apart, followed at 0.3 s by a held C major chord. The chord's
    // bells would outlast the 1.2 s buffer; TrimTail's fade covers the cut.
    for (int k = 0; k < 4; ++k) AddBell(out, 0.06 * k, MidiToHz(notes[k]), 0.5, 0.25);
    AddBell(out, 0.3, MidiToHz(84), 0.6, 0.5);
    AddBell(out, 0.3, MidiToHz(88), 0.4, 0.5);
    AddBell(out, 0.3, MidiToHz(91), 0.3, 0.5);
    AddReverb(out, 0.6, 0.4, 0.3);
    TrimTail(out);
    NormalizePeak(out, -3);
    return out;
}

Buffer Shutter(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(0.25), 0.f);
    Biquad band = MakeBandPass(2500, 1.5), low = MakeBandPass(600, 1);
    // Two clicks 85 ms apart, for the shutter opening and closing.
    for (double at : {0.0, 0.085}) {
        size_t s = Samples(at);
        for (size_t i = 0; i < Samples(0.06) && s + i < out.size(); ++i) {
            double t = static_cast<double>(i) / RATE;
            out[s + i] += static_cast<float>(
                (band.Process(rng.Bipolar()) * 1.2 + low.Process(rng.Bipolar()) * 0.8) * ExpDecay(t, 0.008));
        }
    }
    TrimTail(out);
    FadeEdges(out, 0.001, 0.01);
    NormalizePeak(out, -4);
    return out;
}

// Rising whoosh into a punch: the skill shot leaving the shoe.
Buffer SkillShot(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(1.0), 0.f);
    Osc zap, sub;
    Biquad sweep, crack = MakeHighPass(2000);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // Reaches 1 at 0.25 s, the moment of impact. That time is repeated as a literal in the
        // lines below, so moving the impact means changing all of them together.
        double rise = std::min(1.0, t / 0.25);
        if (i % 16 == 0)
            sweep.BandPass(300 + 3700 * rise * rise * (t < 0.25 ? 1 : std::exp(-(t - 0.25) / 0.2)) + 200, 2);
        double air = sweep.Process(rng.Bipolar()) * (t < 0.25 ? rise : std::exp(-(t - 0.25) / 0.25));
        // Negative until the impact. The conditions on it also keep both oscillators from stepping
        // early, so the punch and the zap start at phase 0.
        double punchT = t - 0.25;
        double punch =
            punchT > 0 ? sub.Sine(45 + 140 * std::exp(-punchT / 0.03)) * ExpDecay(punchT, 0.18) : 0;
        double z =
            punchT > 0 ? zap.Saw(900 * std::exp(-punchT / 0.12) + 120) * ExpDecay(punchT, 0.1) * 0.3 : 0;
        double c = punchT > 0 ? crack.Process(rng.Bipolar()) * ExpDecay(punchT, 0.015) : 0;
        out[i] = static_cast<float>(air * 0.9 + punch * 1.2 + z + c * 0.6);
    }
    AddReverb(out, 0.6, 0.4, 0.25);
    TrimTail(out);
    FadeEdges(out, 0.005, 0.03);
    NormalizePeak(out, -3);
    return out;
}

// Ice forming: a shimmer of high partials, crackles and a cold hiss.
Buffer Freeze(uint64_t seed, bool ball) {
    Rng rng(seed);
    Buffer out(Samples(ball ? 1.3 : 1.5), 0.f);
    // Crystal notes, rising for the ball, falling for the opponent.
    const double ballNotes[] = {84, 88, 91, 96, 100};
    const double oppNotes[] = {100, 96, 91, 88, 84};
    // The same five pitches 70 ms apart in either direction, so the two freeze skills are
    // recognisably related but can be told apart.
    for (int k = 0; k < 5; ++k)
        AddBell(out, 0.05 + 0.07 * k, MidiToHz(ball ? ballNotes[k] : oppNotes[k]), ball ? 0.35 : 0.25, 0.35);
    Biquad hiss = MakeHighPass(4500), crack = MakeBandPass(3000, 3);
    double nextCrack = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        double env = Adsr(t, 0.05, 0.3, 0.5, ball ? 0.7 : 0.9, 0.5);
        double v = hiss.Process(rng.Bipolar()) * env * (ball ? 0.12 : 0.25);
        // Each crack is a single-sample impulse. The band-pass below makes it ring at around 3
        // kHz, and the random wait gives an uneven crackle, denser for the opponent version
        // because its longest gap is 40 ms rather than 80 ms.
        if (t >= nextCrack && t < 1.0) {  // ice cracking as it sets
            nextCrack = t + rng.Range(0.01, ball ? 0.08 : 0.04);
            v += rng.Bipolar() * 0.6;
        }
        out[i] += static_cast<float>(v + crack.Process(v) * 0.8);
    }
    if (!ball) {  // a low frosty swell under the opponent freeze
        Osc o;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / RATE;
            out[i] += static_cast<float>(o.Triangle(MidiToHz(48) * (1 - 0.05 * t)) *
                                         Adsr(t, 0.1, 0.3, 0.6, 0.9, 0.5) * 0.2);
        }
    }
    AddReverb(out, 0.8, 0.3, 0.45);
    TrimTail(out);
    FadeEdges(out, 0.003, 0.05);
    NormalizePeak(out, -3);
    return out;
}

// A power-up sweep with a wobble; `up` grows, otherwise it shrinks.
Buffer SizeChange(uint64_t seed, bool up, double length, double fromNote, double toNote, bool chirps) {
    Rng rng(seed);
    Buffer out(Samples(length + 0.4), 0.f);
    Osc a, b, wob;
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        double x = std::min(1.0, t / length);
        // Growing uses a square root, which moves fast at first and then settles; shrinking uses a
        // smooth S-curve. Growing from note 43 to 72, a quarter of the way through (x = 0.25) is
        // already halfway, at 57.5.
        double note = fromNote + (toNote - fromNote) * (up ? std::sqrt(x) : x * x * (3 - 2 * x));
        // Adds a ramp of 0 to 3 semitones that snaps back twelve times a second.
        if (chirps) note += 3 * std::fmod(t * 12, 1.0);  // stepped little chirps
        double f = MidiToHz(note) * (1 + 0.03 * wob.Sine(up ? 9 : 12));
        double v = 0.55 * a.Square(f, 0.3 + 0.15 * std::sin(TAU * 3 * t)) + 0.45 * b.Saw(f * 1.005);
        // Brightness follows size: 800 Hz up to 4300 Hz when growing, 4300 Hz down to 1850 Hz when
        // shrinking.
        if (i % 32 == 0) lp.LowPass(800 + 3500 * (up ? x : 1 - x * 0.7), 2.5);
        double env = Adsr(t, 0.01, 0.1, 0.8, length - 0.05, 0.25);
        out[i] = static_cast<float>(lp.Process(v) * env * 0.6);
    }
    // A sub hit marks the moment of the change.
    Osc sub;
    // Growing lands its hit near the end of the sweep, shrinking starts with it.
    size_t hit = Samples(up ? length * 0.9 : 0.0);
    for (size_t i = 0; i < Samples(0.3) && hit + i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        out[hit + i] += static_cast<float>(sub.Sine(50 + 60 * std::exp(-t / 0.03)) * ExpDecay(t, 0.1) * 0.7);
    }
    AddReverb(out, 0.6, 0.4, 0.25);
    TrimTail(out);
    FadeEdges(out, 0.003, 0.03);
    NormalizePeak(out, -3);
    return out;
}

// Clock ticks and a chime: time added to the match clock.
Buffer ExtraTime(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(1.6), 0.f);
    for (int k = 0; k < 4; ++k) {
        // Alternating between two pitches gives tick, tock. A new filter per tick means no ringing
        // is carried over from the previous one.
        Biquad b = MakeBandPass(k % 2 ? 1800 : 2400, 6);
        size_t at = Samples(0.12 * k);
        // There is no bounds test in this loop. The last tick ends at 0.41 s of a 1.6 s buffer, so
        // added or later ticks have to fit.
        for (size_t i = 0; i < Samples(0.05); ++i) {
            double t = static_cast<double>(i) / RATE;
            out[at + i] += static_cast<float>(b.Process(rng.Bipolar()) * ExpDecay(t, 0.006) * 3);
        }
    }
    AddBell(out, 0.5, MidiToHz(84), 0.5, 0.4);
    AddBell(out, 0.62, MidiToHz(91), 0.4, 0.5);
    AddReverb(out, 0.6, 0.4, 0.3);
    TrimTail(out);
    FadeEdges(out, 0.001, 0.02);
    NormalizePeak(out, -3);
    return out;
}

// Start-of-match sting: a thunder crack and a rising synth chord.
Buffer LightningSting(uint64_t seed) {
    Rng rng(seed);
    Buffer out(Samples(2.6), 0.f);
    Biquad crackHp = MakeHighPass(1500), rumbleLp = MakeLowPass(160), mid = MakeBandPass(500, 0.8);
    Pink pink;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The crack is a fast train of sparks; the rumble rolls on after it.
        double spark = (rng.Next() < 0.25 * ExpDecay(t, 0.05) ? rng.Bipolar() * 3 : 0);
        double crack = crackHp.Process(rng.Bipolar() * ExpDecay(t, 0.04) + spark);
        // Two slow sines multiplied together make the rumble surge irregularly rather than pulse.
        double roll = 1 + 0.5 * std::sin(TAU * 3.1 * t) * std::sin(TAU * 1.3 * t);
        double rumble = rumbleLp.Process(pink.Next(rng)) * Adsr(t, 0.03, 0.2, 0.7, 0.8, 1.4) * roll * 6;
        double body = mid.Process(rng.Bipolar()) * ExpDecay(t, 0.15) * 0.8;
        out[i] = static_cast<float>(crack * 0.9 + rumble + body);
    }
    const double chord[] = {50, 57, 62, 66, 69};  // D major, wide
    for (double note : chord) {
        Osc o1, o2;
        Biquad lp;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / RATE;
            if (i % 32 == 0) lp.LowPass(300 + 3000 * std::min(1.0, t / 1.2), 1.2);
            double f = MidiToHz(note);
            // The 0.6 % detuning makes each pair beat slowly, under once a second on the lowest
            // note, which thickens the chord.
            double v = o1.Saw(f) + o2.Saw(f * 1.006);
            // The 0.9 s attack lets the chord swell up from behind the thunder, and the release
            // ends at 2.5 s, just inside the buffer.
            out[i] += static_cast<float>(lp.Process(v) * Adsr(t, 0.9, 0.3, 0.7, 1.7, 0.8) * 0.08);
        }
    }
    AddReverb(out, 0.85, 0.35, 0.4, 1.3);
    TrimTail(out);
    FadeEdges(out, 0.001, 0.2);
    NormalizePeak(out, -3);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Menu music: a bright little loop in C major at 140 beats a minute, sixteen bars
// (bass, off-beat chord stabs, a soft pad, a square lead with echo, drums).

struct Note {
    int midi;  // 0 = rest
    int eighths;
};

// Calls `voice` once per sample in order, so a voice may keep oscillators and filters in its
// captures. Each note passes a new lambda and therefore starts with fresh state. The buffer index
// wraps, so the last notes ring into the start of the loop. Up to 0.6 s past `length` is rendered,
// so voices must have faded or cut themselves off by then.
void RenderNote(Buffer& out, double start, double length, const std::function<float(double, double)>& voice) {
    // `voice(t, length)` gives the sample at t seconds; the note may ring on past `length`.
    size_t at = Samples(start), n = Samples(length + 0.6);
    for (size_t i = 0; i < n; ++i) {
        float v = voice(static_cast<double>(i) / RATE, length);
        out[(at + i) % out.size()] += v;
    }
}

Buffer MenuMusic() {
    const double bpm = 140, beat = 60 / bpm, eighth = beat / 2;
    const int bars = 16;
    const double barLen = beat * 4;
    // Sixteen bars at this tempo are 27.43 s, exactly 604800 samples, so the beat doesn't drift at
    // the seam.
    size_t total = Samples(barLen * bars);
    // Separate tracks let the echo apply to the lead alone and the balance be set in one place at
    // the end.
    Buffer drums(total, 0.f), bass(total, 0.f), chords(total, 0.f), pad(total, 0.f), lead(total, 0.f);
    Rng rng(140);

    // C G Am F | C G F G || Am F C G | Am F G G   (roots as MIDI)
    const int roots[bars] = {48, 43, 45, 41, 48, 43, 41, 43, 45, 41, 48, 43, 45, 41, 43, 43};
    const bool minor[bars] = {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

    // Drums.
    for (int bar = 0; bar < bars; ++bar) {
        double b0 = bar * barLen;
        bool fill = bar == 7 || bar == 15;
        for (int e = 0; e < 8; ++e) {
            double t = b0 + e * eighth;
            bool kick = e == 0 || e == 4 || (e == 5 && bar % 2 == 1) || (e == 3 && bar % 4 == 3 && !fill);
            if (kick)
                RenderNote(drums, t, 0.3, [](double tt, double) {
                    // Pitch falls 160 -> 50 Hz; the phase is its integral.
                    double phase = 50 * tt + 110 * 0.025 * (1 - std::exp(-tt / 0.025));
                    return static_cast<float>(std::sin(TAU * phase) * ExpDecay(tt, 0.13) *
                                              std::min(1.0, tt / 0.002));
                });
            // In fill bars the snare on the last beat gives way to the run of four added after
            // this loop.
            bool snare = (e == 2 || e == 6) && !(fill && e == 6);
            if (snare) {
                // Each hit gets a seed of its own from the main generator, so its noise doesn't
                // depend on how many samples other hits consumed.
                uint64_t seed = rng.NextU64();
                RenderNote(drums, t, 0.2,
                           [seed, bp = MakeBandPass(1800, 0.7), r = Rng(seed)](double tt, double) mutable {
                               double noise = bp.Process(r.Bipolar()) * ExpDecay(tt, 0.07);
                               double tone = std::sin(TAU * 190 * tt) * ExpDecay(tt, 0.04);
                               return static_cast<float>((noise * 1.4 + tone * 0.5) * (tt < 0.3));
                           });
            }
            // Hats on every eighth, the off-beats louder; open on the last eighth of each 4th bar.
            bool open = e == 7 && bar % 4 == 3 && !fill;
            uint64_t hs = rng.NextU64();
            double hatGain = (e % 2 ? 0.35 : 0.2) * (open ? 1.2 : 1);
            double hatDecay = open ? 0.12 : 0.018;
            RenderNote(drums, t, 0.1,
                       [hp = MakeHighPass(7000), r = Rng(hs), hatGain, hatDecay](double tt, double) mutable {
                           return static_cast<float>(hp.Process(r.Bipolar()) * ExpDecay(tt, hatDecay) *
                                                     hatGain * (tt < 0.4));
                       });
        }
        if (fill)  // a snare run into the next section
            for (int s = 0; s < 4; ++s) {
                uint64_t seed = rng.NextU64();
                double g = 0.6 + 0.15 * s;
                // Four sixteenths across the bar's last beat, with gain rising from 0.6 to 1.05.
                RenderNote(drums, b0 + 3 * beat + s * eighth / 2, 0.15,
                           [bp = MakeBandPass(1800, 0.7), r = Rng(seed), g](double tt, double) mutable {
                               double noise = bp.Process(r.Bipolar()) * ExpDecay(tt, 0.05);
                               double tone = std::sin(TAU * 200 * tt) * ExpDecay(tt, 0.03);
                               return static_cast<float>((noise * 1.4 + tone * 0.5) * g * (tt < 0.25));
                           });
            }
    }

    // Bass: bouncing eighths round the root.
    const int bassPattern[8] = {0, 0, 12, 0, 7, 0, 12, 7};
    for (int bar = 0; bar < bars; ++bar)
        for (int e = 0; e < 8; ++e) {
            double f = MidiToHz(roots[bar] - 12 + bassPattern[e]);
            RenderNote(bass, bar * barLen + e * eighth, eighth * 0.8,
                       [f, o = Osc(), lp = Biquad()](double tt, double len) mutable {
                           // The cut-off matches the end of the envelope's release, so it silences
                           // nothing audible and saves the work on the remaining samples.
                           if (tt > len + 0.05) return 0.f;
                           // Closing from 1700 Hz to 300 Hz on every note gives the plucked
                           // attack.
                           lp.LowPass(300 + 1400 * ExpDecay(tt, 0.06), 1.5);
                           double v = o.Saw(f) * 0.6 + 0.5 * std::sin(TAU * o.phase);
                           return static_cast<float>(lp.Process(v) * Adsr(tt, 0.004, 0.08, 0.7, len, 0.05));
                       });
        }

    // Chords: stabs on the off-beats, plus a soft pad holding the bar.
    for (int bar = 0; bar < bars; ++bar) {
        int r = roots[bar] + 12;
        int third = minor[bar] ? 3 : 4;
        int chord[3] = {r, r + third, r + 7};
        // Lifts low notes by an octave, inverting the chord. For F, 53 57 60 becomes 65 57 60,
        // while the C, G and Am chords already lie high enough and stay as they are.
        for (int& n : chord)
            if (n < 55) n += 12;  // keep the stabs in one register
        for (int e = 1; e < 8; e += 2)
            for (int n : chord) {
                double f = MidiToHz(n);
                RenderNote(
                    chords, bar * barLen + e * eighth, eighth * 0.5,
                    [f, o1 = Osc(), o2 = Osc(), lp = MakeLowPass(2400)](double tt, double len) mutable {
                        if (tt > len + 0.1) return 0.f;
                        double v = o1.Square(f, 0.35) + o2.Saw(f * 1.003);
                        return static_cast<float>(lp.Process(v) * Adsr(tt, 0.003, 0.06, 0.4, len, 0.06) *
                                                  0.35);
                    });
            }
        for (int n : chord) {
            double f = MidiToHz(n - 12);
            // Held for the whole bar and released over 0.3 s into the next, so neighbouring chords
            // crossfade. It uses the same inverted notes as the stabs, one octave lower.
            RenderNote(pad, bar * barLen, barLen,
                       [f, o = Osc(), lp = MakeLowPass(1200)](double tt, double len) mutable {
                           if (tt > len + 0.4) return 0.f;
                           return static_cast<float>(lp.Process(o.Triangle(f)) *
                                                     Adsr(tt, 0.15, 0.2, 0.8, len, 0.3) * 0.3);
                       });
        }
    }

    // Lead melody, eight bars A then eight bars B.
    const std::vector<Note> melody = {
        {76, 2}, {79, 1}, {76, 1}, {74, 1}, {72, 1}, {74, 2},           // C
        {71, 2}, {74, 1}, {71, 1}, {67, 2}, {0, 2},                     // G
        {72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2},           // Am
        {77, 3}, {76, 1}, {74, 2}, {72, 2},                             // F
        {76, 2}, {79, 1}, {76, 1}, {74, 1}, {72, 1}, {76, 2},           // C
        {74, 2}, {71, 1}, {74, 1}, {79, 2}, {77, 2},                    // G
        {81, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2}, {72, 2},           // F
        {74, 6}, {0, 2},                                                // G
        {69, 1}, {72, 1}, {76, 1}, {81, 1}, {79, 2}, {76, 2},           // Am
        {77, 1}, {76, 1}, {74, 1}, {72, 1}, {69, 2}, {72, 2},           // F
        {79, 2}, {76, 2}, {72, 1}, {74, 1}, {76, 2},                    // C
        {74, 3}, {71, 1}, {67, 4},                                      // G
        {69, 1}, {71, 1}, {72, 1}, {76, 1}, {81, 2}, {79, 2},           // Am
        {77, 2}, {81, 2}, {79, 1}, {77, 1}, {76, 2},                    // F
        {74, 1}, {76, 1}, {77, 1}, {79, 1}, {83, 2}, {81, 1}, {79, 1},  // G
        {79, 2}, {74, 1}, {71, 1}, {67, 2}, {0, 2},                     // G
    };
    // Running position in the melody. Rests advance it too, and the note lengths add up to 128
    // eighths, exactly the sixteen bars; an edit has to keep that sum or the lead slips against
    // the other tracks.
    double t = 0;
    for (const Note& n : melody) {
        double len = n.eighths * eighth;
        if (n.midi) {
            double f = MidiToHz(n.midi);
            RenderNote(
                lead, t, len * 0.92,
                [f, o1 = Osc(), o2 = Osc(), vib = Osc(), lp = MakeLowPass(3200)](double tt,
                                                                                 double l) mutable {
                    if (tt > l + 0.15) return 0.f;
                    // Vibrato waits 0.15 s and then deepens over 0.2 s, so short notes stay plain
                    // and held ones come alive.
                    double depth = 0.004 * std::min(1.0, std::max(0.0, tt - 0.15) / 0.2);
                    double ff = f * (1 + depth * vib.Sine(5.5));
                    double v = 0.6 * o1.Square(ff, 0.5) + 0.4 * o2.Saw(ff * 2.0 * 1.002) * 0.5;
                    return static_cast<float>(lp.Process(v) * Adsr(tt, 0.008, 0.1, 0.75, l, 0.1) * 0.5);
                });
        }
        t += len;
    }

    // Echo on the lead (a dotted eighth), a little room on everything; both run circularly.
    {
        // The delay is three eighth notes, 0.643 s or 14175 samples.
        std::vector<float> line(Samples(eighth * 3), 0.f);
        size_t i = 0;
        Circular(lead, [&](float v) {
            // The old sample is read before its slot is overwritten. 35 % of it goes back in for
            // further repeats, while 30 % is heard. The index isn't reset between Circular's
            // passes, so echoes from the end of the tune reach its start.
            float d = line[i];
            line[i] = v + d * 0.35f;
            i = (i + 1) % line.size();
            return static_cast<float>(v + 0.3 * d);
        });
    }
    Buffer mix(total, 0.f);
    AddAt(mix, 0, drums, 0.9);
    AddAt(mix, 0, bass, 0.8);
    AddAt(mix, 0, chords, 0.5);
    AddAt(mix, 0, pad, 0.35);
    AddAt(mix, 0, lead, 0.75);
    AddReverbCircular(mix, 0.5, 0.5, 0.18);
    {
        Biquad hp = MakeHighPass(35);
        Circular(mix, [&](float v) { return hp.Process(v); });
    }
    NormalizePeak(mix, -3);
    return mix;
}

// ---------------------------------------------------------------------------------------------

struct Output {
    const char* file;
    // Deferred, so that one sound is rendered, written and freed before the next is made.
    std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : engine::Assets::Root() + "/sounds";
    std::filesystem::create_directories(dir);

    // Positional values in the order of CrowdStyle: seconds, density, pitch range, bed level,
    // swells, swell depth, clap rate, brightness, room, seed.
    CrowdStyle calm{10.0, 22, 110, 230, 0.9, {{2.5, 3.0}, {7.5, 2.5}}, 0.5, 0.6, 2200, 0.8, 7};
    CrowdStyle excited{12.0, 30,  120,  260,  0.8, {{1.5, 2.5}, {5.0, 3.5}, {9.5, 2.0}},
                       0.9,  1.2, 3000, 0.85, 8};
    CrowdStyle chant{9.6, 18, 110, 220, 0.7, {{4.8, 4.0}}, 0.4, 0.3, 2500, 0.85, 9};
    CrowdStyle horns{11.0, 24, 110, 240, 0.9, {{3.0, 3.0}, {8.0, 3.0}}, 0.6, 0.8, 2600, 0.9, 10};
    CrowdStyle drums{8.0, 20, 100, 210, 1.0, {{4.0, 3.0}}, 0.5, 0.4, 2000, 0.85, 11};

    const std::vector<Output> outputs = {
        {"music_menu.wav", MenuMusic},
        {"ui_tap.wav", [] { return MenuTap(1); }},
        {"whistle_kickoff.wav",
         [] {
             return Whistle({{0.0, 0.42}}, 2);
         }},
        {"ball_ground.wav", [] { return BallGround(3); }},
        {"ball_hit_1.wav",
         [] {
             return BallHit({210, 85, 0.018, 0.06, 1400, 1.2, 0.012, 0.5, 0.3}, 4);
         }},
        {"ball_hit_2.wav",
         [] {
             return BallHit({320, 140, 0.012, 0.045, 2000, 1.5, 0.01, 0.6, 0.25}, 5);
         }},
        {"ball_hit_3.wav",
         [] {
             return BallHit({160, 60, 0.025, 0.09, 1100, 1.0, 0.015, 0.45, 0.35}, 6);
         }},
        {"crowd_1.wav", [calm] { return CrowdBed(calm); }},
        {"crowd_2.wav", [excited] { return CrowdBed(excited); }},
        {"crowd_3.wav",
         [chant] {
             // Supporters chanting two notes and clapping along, four beats a phrase.
             return CrowdBed(chant, [](Buffer& out, Rng& rng) {
                 // Sixteen beats of 0.6 s fill the chant's 9.6 s loop exactly, so the rhythm
                 // carries on across the seam. Both numbers have to change together. `r` is taken
                 // once, before any claps raise the level.
                 double beat = 0.6, r = Rms(out);
                 for (int b = 0; b < 16; ++b) {
                     for (int c = 0; c < 24; ++c)
                         AddClap(out, b * beat + rng.Range(-0.015, 0.015), r * 1.5, rng, true);
                     // Two held notes per four beats, G3 on the first and E3 on the third, each
                     // sung by 26 slightly detuned and staggered voices of which about three in
                     // ten are an octave higher.
                     if (b % 4 == 0 || b % 4 == 2)
                         for (int v = 0; v < 26; ++v) {
                             Syllable s;
                             s.start = b * beat + rng.Range(0.0, 0.05);
                             s.length = beat * rng.Range(1.5, 1.8);
                             s.pitch = MidiToHz(b % 4 == 0 ? 55 : 52) * rng.Range(0.98, 1.02) *
                                       (rng.Next() < 0.3 ? 2 : 1);
                             s.glide = 0;
                             s.from = VOWELS[O];
                             s.to = VOWELS[b % 4 == 0 ? E : O];
                             s.gain = rng.Range(0.7, 1.2);
                             s.brightness = 2500;
                             AddSyllable(out, s, rng, true);
                         }
                 }
             });
         }},
        {"crowd_4.wav",
         [horns] {
             return CrowdBed(horns, [](Buffer& out, Rng& rng) {
                 double r = Rms(out);
                 for (int k = 0; k < 9; ++k)
                     AddHorn(out, rng.Range(0, 11.0), rng.Range(0.4, 1.6), rng.Range(225, 245), r * 0.35, rng,
                             true);
             });
         }},
        {"crowd_5.wav",
         [drums] {
             return CrowdBed(drums, [](Buffer& out, Rng&) {
                 double r = Rms(out);
                 // Eight one-second patterns match the 8 s loop of this style, so a different
                 // length needs a different count.
                 for (int b = 0; b < 8; ++b) {  // boom-boom ... boom-boom
                     AddDrum(out, b * 1.0, r * 4, true);
                     AddDrum(out, b * 1.0 + 0.25, r * 3, true);
                 }
             });
         }},
        {"goal_cheer.wav", [] { return GoalCheer(12); }},
        {"goal_groan.wav", [] { return GoalGroan(13); }},
        {"whistle_end.wav",
         [] {
             return Whistle({{0.0, 0.35}, {0.5, 0.35}, {1.0, 1.2}}, 14, 2800);
         }},
        {"skill_small_goal.wav", [] { return SizeChange(15, false, 0.7, 84, 60, false); }},
        {"skill_large_goal.wav", [] { return SizeChange(16, true, 0.7, 55, 79, false); }},
        {"skill_shot.wav", [] { return SkillShot(17); }},
        {"skill_freeze_opps.wav", [] { return Freeze(18, false); }},
        {"skill_freeze_ball.wav", [] { return Freeze(19, true); }},
        {"whistle_start.wav",
         [] {
             return Whistle({{0.0, 1.0}}, 20);
         }},
        {"skill_grow.wav", [] { return SizeChange(21, true, 0.9, 43, 72, true); }},
        {"skill_miniature.wav", [] { return SizeChange(22, false, 0.6, 88, 70, true); }},
        {"sting_lightning.wav", [] { return LightningSting(23); }},
        {"jump.wav", [] { return Jump(24); }},
        {"camera_shutter.wav", [] { return Shutter(25); }},
        // Not addressed by a sound type: for buttons and screens that carry their own clip.
        {"skill_extra_time.wav", [] { return ExtraTime(26); }},
        {"coin_count.wav", CoinCount},
        {"purchase.wav", Purchase},
    };

    // A file that can't be written is reported and skipped so the rest are still produced; the
    // exit code then tells a build script that something failed.
    int failures = 0;
    for (const auto& o : outputs) {
        Buffer b = o.make();
        std::string path = dir + "/" + o.file;
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        // The 1e-9 floor shows a silent buffer as -180 dB instead of taking the logarithm of zero.
        std::printf("%-24s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS\n", o.file, b.size() / double(RATE),
                    20 * std::log10(std::max(1e-9, Peak(b))), 20 * std::log10(std::max(1e-9, Rms(b))));
    }
    return failures ? 1 : 0;
}
