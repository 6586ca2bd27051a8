// Composes the release's music and writes it as an Impulse Tracker module.
//
//   make_chiptune <output.it>
//
// Everything is synthesised here: looped single-cycle pulse and triangle
// waves, and one-shot kick, snare and hi-hat made from a sine sweep and a
// fixed-seed noise generator. Only +, -, *, / and comparisons are used on
// doubles, so every build on an IEEE machine writes the same bytes.
//
// Pitch convention: C-5 (note 60) sounds middle C, 261.63 Hz, so A-5 is
// 440 Hz; the wave samples' C5 speed is their cycle length times 261.63.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- bytes ---------------------------------------------------------------

class Bytes {
public:
    void U8(int v) { m_data.push_back(static_cast<std::uint8_t>(v)); }
    void U16(int v)
    {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(std::uint32_t v)
    {
        U16(static_cast<int>(v & 0xFFFF));
        U16(static_cast<int>(v >> 16));
    }
    void Text(const std::string& s, std::size_t width)
    {
        for (std::size_t i = 0; i < width; ++i)
            U8(i < s.size() ? s[i] : 0);
    }
    void Zeros(std::size_t n) { m_data.insert(m_data.end(), n, 0); }
    void PatchU32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_data[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::size_t Size() const { return m_data.size(); }
    const std::vector<std::uint8_t>& Data() const { return m_data; }

private:
    std::vector<std::uint8_t> m_data;
};

// ---- synthesis -----------------------------------------------------------

const double PI = 3.14159265358979323846;

// sin(2*pi*turns) from a Taylor series after range reduction, so the result
// does not depend on the C library's sin().
double Sine(double turns)
{
    double t = turns - static_cast<double>(static_cast<long long>(turns));
    if (t < 0)
        t += 1.0;
    double x = (t > 0.5 ? t - 1.0 : t) * 2.0 * PI;
    double term = x, sum = x;
    for (int k = 1; k < 12; ++k) {
        term = -term * x * x / static_cast<double>((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

// Per-sample factor of an exponential decay with time constant tau seconds.
double DecayFactor(double tau, int rate)
{
    return 1.0 - 1.0 / (tau * rate);
}

class Noise {
public:
    double Next()  // uniform in [-1, 1)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<double>(m_state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t m_state = 0x5EED1234u;
};

std::int16_t ToPcm(double v)
{
    double s = v * 32767.0;
    if (s > 32767.0)
        s = 32767.0;
    if (s < -32768.0)
        s = -32768.0;
    return static_cast<std::int16_t>(s < 0 ? s - 0.5 : s + 0.5);
}

struct Sample {
    std::string name;
    std::vector<std::int16_t> pcm;
    int c5Speed = 0;
    bool looped = false;
    int volume = 64;
    int vibSpeed = 0, vibDepth = 0, vibRate = 0;  // auto-vibrato
};

const int CYCLE = 64;
const int WAVE_C5_SPEED = 16744;  // 64 * 261.6256 Hz
const int DRUM_RATE = 22050;

// A pulse wave with `high` of 64 steps up; levels chosen so the mean is zero.
Sample PulseWave(const std::string& name, int high)
{
    Sample s{name, {}, WAVE_C5_SPEED, true};
    const int amplitude = 14000;
    for (int cycle = 0; cycle < 4; ++cycle)
        for (int i = 0; i < CYCLE; ++i)
            s.pcm.push_back(static_cast<std::int16_t>(i < high ? 2 * amplitude * (CYCLE - high) / CYCLE
                                                               : -2 * amplitude * high / CYCLE));
    return s;
}

Sample TriangleWave()
{
    Sample s{"triangle", {}, WAVE_C5_SPEED, true};
    const int amplitude = 24000;
    for (int cycle = 0; cycle < 4; ++cycle)
        for (int i = 0; i < CYCLE; ++i) {
            int ramp = i < CYCLE / 2 ? i : CYCLE - i;  // 0..32..1
            s.pcm.push_back(static_cast<std::int16_t>(amplitude * (ramp * 4 - CYCLE) / CYCLE));
        }
    return s;
}

Sample Kick()
{
    Sample s{"kick", {}, DRUM_RATE, false};
    double phase = 0, pitchSweep = 1, level = 1;
    const double pitchFall = DecayFactor(0.035, DRUM_RATE), levelFall = DecayFactor(0.11, DRUM_RATE);
    for (int i = 0; i < DRUM_RATE * 3 / 10; ++i) {
        double hz = 48.0 + 120.0 * pitchSweep;
        phase += hz / DRUM_RATE;
        double click = i < 40 ? (40 - i) / 40.0 * 0.3 : 0.0;
        s.pcm.push_back(ToPcm(0.9 * level * Sine(phase) + click * (i % 2 ? 1 : -1) * level));
        pitchSweep *= pitchFall;
        level *= levelFall;
    }
    return s;
}

Sample Snare(Noise& noise)
{
    Sample s{"snare", {}, DRUM_RATE, false};
    double phase = 0, body = 1, rattle = 1, previous = 0;
    const double bodyFall = DecayFactor(0.03, DRUM_RATE), rattleFall = DecayFactor(0.06, DRUM_RATE);
    for (int i = 0; i < DRUM_RATE / 4; ++i) {
        phase += 190.0 / DRUM_RATE;
        double n = noise.Next();
        double bright = n - 0.5 * previous;  // tilt the noise towards the top
        previous = n;
        s.pcm.push_back(ToPcm(0.45 * body * Sine(phase) + 0.5 * rattle * bright));
        body *= bodyFall;
        rattle *= rattleFall;
    }
    return s;
}

Sample HiHat(Noise& noise)
{
    Sample s{"hihat", {}, DRUM_RATE, false};
    double level = 1, previous = 0;
    const double fall = DecayFactor(0.022, DRUM_RATE);
    for (int i = 0; i < DRUM_RATE * 8 / 100; ++i) {
        double n = noise.Next();
        s.pcm.push_back(ToPcm(0.55 * level * (n - previous)));
        previous = n;
        level *= fall;
    }
    return s;
}

// ---- instruments ---------------------------------------------------------

struct Node {
    int tick, level;
};

struct Instrument {
    std::string name;
    int sample;                // 1-based
    std::vector<Node> volume;  // empty: no envelope, the sample plays out
    int sustainNode = -1;      // held here until note-off
};

// ---- patterns ------------------------------------------------------------

const int ROWS = 64;
const int CHANNELS = 6;
enum Channel { LEAD, ECHO, CHORD, BASS, DRUMS, HATS };
enum InstrumentId { I_LEAD = 1, I_ECHO, I_CHORD, I_BASS, I_KICK, I_SNARE, I_HAT };
const int NOTE_OFF = 255, NOTE_CUT = 254;
const int CMD_JUMP = 2, CMD_ARPEGGIO = 10;  // B and J

struct Cell {
    int note = -1, instrument = 0, volume = -1, command = 0, param = 0;
};

struct Pattern {
    Cell cells[ROWS][CHANNELS];
};

// "C-5" style names without the dash: "C5", "F#6". Octave 5 holds middle C.
int ParseNote(const std::string& name)
{
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    int note = semitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++note;
        ++i;
    }
    return note + 12 * (name[i] - '0');
}

struct Chord {
    int root;  // 0 = C
    bool minor;
};

const Chord Am{9, true}, Dm{2, true}, Em{4, true}, C{0, false}, F{5, false}, G{7, false}, E{4, false};

void Put(Pattern& p, int row, Channel ch, int note, int instrument, int volume)
{
    Cell& c = p.cells[row][ch];
    c.note = note;
    c.instrument = note < 120 ? instrument : 0;
    c.volume = note < 120 ? volume : -1;
}

// A melody as "note:rows" tokens, "r" for a rest; the rows add up to 64.
void Melody(Pattern& p, Channel ch, int instrument, int volume, const std::string& tokens)
{
    int row = 0;
    std::size_t at = 0;
    while (at < tokens.size() && row < ROWS) {
        std::size_t end = tokens.find(' ', at);
        if (end == std::string::npos)
            end = tokens.size();
        std::string token = tokens.substr(at, end - at);
        at = end + 1;
        if (token.empty())
            continue;
        std::size_t colon = token.find(':');
        std::string name = token.substr(0, colon);
        Put(p, row, ch, name == "r" ? NOTE_OFF : ParseNote(name), instrument, volume);
        row += std::stoi(token.substr(colon + 1));
    }
}

// The lead again, three rows later, quieter and thinner; cut at the pattern
// start so nothing from the pattern before hangs over.
void Echo(Pattern& p)
{
    const int delay = 3;
    Put(p, 0, ECHO, NOTE_CUT, 0, -1);
    for (int row = 0; row + delay < ROWS; ++row) {
        const Cell& lead = p.cells[row][LEAD];
        if (lead.note >= 0)
            Put(p, row + delay, ECHO, lead.note, I_ECHO, lead.note < 120 ? 22 : -1);
    }
}

// Broken chords an octave above the arpeggio, in eighths.
void Counter(Pattern& p, const Chord (&chords)[4])
{
    static const int shape[8] = {0, 1, 2, 3, 2, 1, 0, 1};  // root, third, fifth, octave
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& k = chords[bar];
        const int degrees[4] = {0, k.minor ? 3 : 4, 7, 12};
        for (int step = 0; step < 8; ++step)
            Put(p, bar * 16 + step * 2, ECHO, 60 + k.root + degrees[shape[step]], I_ECHO, step % 2 ? 18 : 24);
    }
}

// Chord stabs as tracker arpeggios (J), held on every row so the chord keeps
// cycling between the stabs.
void Chords(Pattern& p, const Chord (&chords)[4], const char* rhythm)
{
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& k = chords[bar];
        for (int r = 0; r < 16; ++r) {
            Cell& c = p.cells[bar * 16 + r][CHORD];
            c.command = CMD_ARPEGGIO;
            c.param = k.minor ? 0x37 : 0x47;
            if (rhythm[r] != '.')
                Put(p, bar * 16 + r, CHORD, 48 + k.root, I_CHORD, rhythm[r] == 'X' ? 30 : 22);
        }
    }
}

int BassRoot(const Chord& k)
{
    return 36 + k.root + (k.root < 4 ? 12 : 0);
}  // E-3 .. D#4

// 'o' root, 'O' root an octave up, '.' nothing.
void Bass(Pattern& p, const Chord (&chords)[4], const char* rhythm)
{
    for (int bar = 0; bar < 4; ++bar)
        for (int r = 0; r < 16; ++r)
            if (rhythm[r] != '.')
                Put(p, bar * 16 + r, BASS, BassRoot(chords[bar]) + (rhythm[r] == 'O' ? 12 : 0), I_BASS, 44);
}

// One string of 16 rows per bar. Drums: K kick, S snare, s ghost snare.
// Hats: H accent, h soft.
void Beat(Pattern& p, const char* const (&bars)[4], Channel ch)
{
    for (int bar = 0; bar < 4; ++bar)
        for (int r = 0; r < 16; ++r) {
            int row = bar * 16 + r;
            switch (bars[bar][r]) {
            case 'K':
                Put(p, row, ch, 60, I_KICK, 64);
                break;
            case 'S':
                Put(p, row, ch, 60, I_SNARE, 52);
                break;
            case 's':
                Put(p, row, ch, 60, I_SNARE, 24 + r * 2);
                break;
            case 'H':
                Put(p, row, ch, 60, I_HAT, 40);
                break;
            case 'h':
                Put(p, row, ch, 60, I_HAT, 24);
                break;
            default:
                break;
            }
        }
}

const char* const STABS = "X..x..x.X..x..x.";
const char* const PULSE = "X.x.X.x.X.x.X.xx";
const char* const ROOTS = "o.......o.......";
const char* const OCTAVES = "o.O.o.O.o.O.o.O.";
const char* const DRIVE = "o.oOo.oOo.oOo.oO";

const char* const BEAT = "K...S...K.K.S...";
const char* const BEAT_GHOST = "K...S...K.K.S..s";
const char* const FILL = "K...S...KsSsSsSS";
const char* const HATS_SOFT = "h...h...h...h...";
const char* const HATS_8 = "h.H.h.H.h.H.h.H.";
const char* const HATS_16 = "hhHhhhHhhhHhhhHh";

std::vector<Pattern> Compose()
{
    std::vector<Pattern> patterns(9);
    const Chord verse[4] = {Am, F, C, G};
    const Chord answer[4] = {Am, F, C, E};
    const Chord bridge[4] = {Dm, G, C, Am};
    const Chord rise[4] = {Dm, G, E, E};
    const Chord chorus[4] = {F, G, Em, Am};
    const Chord chorus2[4] = {F, G, C, E};
    const Chord outro[4] = {Am, F, G, E};
    const char* const beat[4] = {BEAT, BEAT, BEAT, BEAT_GHOST};
    const char* const beatFill[4] = {BEAT, BEAT, BEAT, FILL};
    const char* const hats8[4] = {HATS_8, HATS_8, HATS_8, HATS_8};
    const char* const hats16[4] = {HATS_16, HATS_16, HATS_16, HATS_16};

    // 0: intro, chords over a pedal of roots.
    Chords(patterns[0], verse, STABS);
    Bass(patterns[0], verse, ROOTS);
    const char* const soft[4] = {HATS_SOFT, HATS_SOFT, HATS_SOFT, HATS_8};
    Beat(patterns[0], soft, HATS);

    // 1: the groove starts, a counter line instead of the lead.
    Chords(patterns[1], verse, STABS);
    Bass(patterns[1], verse, OCTAVES);
    Counter(patterns[1], verse);
    Beat(patterns[1], beat, DRUMS);
    Beat(patterns[1], hats8, HATS);

    // 2, 3: the theme and its answer.
    Melody(patterns[2], LEAD, I_LEAD, 46,
           "E6:4 D6:2 C6:2 B5:2 C6:2 A5:4 "
           "A5:2 C6:2 F6:4 E6:2 C6:2 A5:4 "
           "G5:2 C6:2 E6:4 G6:2 E6:2 C6:4 "
           "D6:6 B5:2 G5:4 A5:2 B5:2");
    Melody(patterns[3], LEAD, I_LEAD, 46,
           "E6:4 D6:2 C6:2 B5:2 C6:2 E6:4 "
           "F6:4 E6:2 D6:2 C6:4 A5:4 "
           "G5:2 C6:2 E6:2 G6:2 A6:4 G6:4 "
           "B5:6 D6:2 C6:2 B5:2 G#5:4");
    for (int i = 2; i <= 3; ++i) {
        Chords(patterns[i], i == 2 ? verse : answer, STABS);
        Bass(patterns[i], i == 2 ? verse : answer, OCTAVES);
        Echo(patterns[i]);
        Beat(patterns[i], beat, DRUMS);
        Beat(patterns[i], hats8, HATS);
    }

    // 4, 5: the bridge climbs to the dominant.
    Melody(patterns[4], LEAD, I_LEAD, 46,
           "D6:2 F6:2 A6:4 G6:2 F6:2 E6:2 D6:2 "
           "B5:4 D6:4 G6:4 F6:2 D6:2 "
           "E6:2 G6:2 C7:4 B6:2 G6:2 E6:4 "
           "A6:8 E6:4 C6:4");
    Melody(patterns[5], LEAD, I_LEAD, 46,
           "F6:4 E6:2 D6:2 A5:4 D6:4 "
           "G6:4 F6:2 D6:2 B5:4 G5:4 "
           "G#5:4 B5:4 E6:4 G#6:4 "
           "B6:8 A6:2 G#6:2 E6:2 D6:2");
    for (int i = 4; i <= 5; ++i) {
        Chords(patterns[i], i == 4 ? bridge : rise, PULSE);
        Bass(patterns[i], i == 4 ? bridge : rise, OCTAVES);
        Echo(patterns[i]);
        Beat(patterns[i], i == 4 ? beat : beatFill, DRUMS);
        Beat(patterns[i], hats8, HATS);
    }

    // 6, 7: the chorus, driving bass and sixteenth hats.
    Melody(patterns[6], LEAD, I_LEAD, 50,
           "A6:6 G6:2 F6:4 C6:4 "
           "D6:4 G6:4 B6:6 A6:2 "
           "G6:6 E6:2 B5:4 E6:4 "
           "A6:12 r:4");
    Melody(patterns[7], LEAD, I_LEAD, 50,
           "A6:6 G6:2 F6:4 A6:4 "
           "B6:4 D7:4 B6:4 G6:4 "
           "C7:6 B6:2 G6:4 E6:4 "
           "G#6:8 E6:4 B5:4");
    for (int i = 6; i <= 7; ++i) {
        Chords(patterns[i], i == 6 ? chorus : chorus2, PULSE);
        Bass(patterns[i], i == 6 ? chorus : chorus2, DRIVE);
        Echo(patterns[i]);
        Beat(patterns[i], i == 6 ? beat : beatFill, DRUMS);
        Beat(patterns[i], hats16, HATS);
    }

    // 8: the theme slowed down, a fill, and back to the intro.
    Melody(patterns[8], LEAD, I_LEAD, 42,
           "E6:8 C6:8 "
           "A5:8 C6:8 "
           "B5:8 D6:8 "
           "G#5:4 B5:4 E6:4 r:4");
    Chords(patterns[8], outro, STABS);
    Bass(patterns[8], outro, OCTAVES);
    Echo(patterns[8]);
    Beat(patterns[8], beatFill, DRUMS);
    Beat(patterns[8], hats8, HATS);
    Cell& jump = patterns[8].cells[ROWS - 1][HATS];
    jump.command = CMD_JUMP;
    jump.param = 0;
    return patterns;
}

const std::vector<int> ORDERS = {0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 6, 7, 8};

// ---- writing -------------------------------------------------------------

// IT pattern packing: a channel byte, a mask when it differs from the
// channel's last one, and each field unless it repeats the channel's last.
void PackPattern(Bytes& out, const Pattern& p)
{
    Bytes packed;
    int lastMask[CHANNELS], lastNote[CHANNELS], lastInstrument[CHANNELS], lastVolume[CHANNELS];
    int lastCommand[CHANNELS], lastParam[CHANNELS];
    for (int ch = 0; ch < CHANNELS; ++ch)
        lastMask[ch] = lastNote[ch] = lastInstrument[ch] = lastVolume[ch] = lastCommand[ch] = lastParam[ch] = -1;
    for (int row = 0; row < ROWS; ++row) {
        for (int ch = 0; ch < CHANNELS; ++ch) {
            const Cell& c = p.cells[row][ch];
            int mask = 0;
            if (c.note >= 0)
                mask |= c.note == lastNote[ch] ? 16 : 1;
            if (c.instrument > 0)
                mask |= c.instrument == lastInstrument[ch] ? 32 : 2;
            if (c.volume >= 0)
                mask |= c.volume == lastVolume[ch] ? 64 : 4;
            if (c.command > 0)
                mask |= c.command == lastCommand[ch] && c.param == lastParam[ch] ? 128 : 8;
            if (mask == 0)
                continue;
            if (mask == lastMask[ch]) {
                packed.U8(ch + 1);
            } else {
                packed.U8((ch + 1) | 0x80);
                packed.U8(mask);
                lastMask[ch] = mask;
            }
            if (mask & 1)
                packed.U8(lastNote[ch] = c.note);
            if (mask & 2)
                packed.U8(lastInstrument[ch] = c.instrument);
            if (mask & 4)
                packed.U8(lastVolume[ch] = c.volume);
            if (mask & 8) {
                packed.U8(lastCommand[ch] = c.command);
                packed.U8(lastParam[ch] = c.param);
            }
        }
        packed.U8(0);
    }
    out.U16(static_cast<int>(packed.Size()));
    out.U16(ROWS);
    out.Zeros(4);
    for (std::uint8_t b : packed.Data())
        out.U8(b);
}

void WriteEnvelope(Bytes& out, const Instrument& ins)
{
    const std::size_t start = out.Size();
    int flags = ins.volume.empty() ? 0 : 1;
    if (ins.sustainNode >= 0)
        flags |= 4;
    out.U8(flags);
    out.U8(static_cast<int>(ins.volume.size()));
    out.U8(0);
    out.U8(0);
    out.U8(ins.sustainNode < 0 ? 0 : ins.sustainNode);
    out.U8(ins.sustainNode < 0 ? 0 : ins.sustainNode);
    for (const Node& n : ins.volume) {
        out.U8(n.level);
        out.U16(n.tick);
    }
    out.Zeros(82 - (out.Size() - start));
}

void WriteInstrument(Bytes& out, const Instrument& ins)
{
    const std::size_t start = out.Size();
    out.Text("IMPI", 4);
    out.Zeros(12);  // DOS file name
    out.U8(0);
    out.U8(0);  // new note action: cut
    out.U8(0);  // duplicate check off
    out.U8(0);
    out.U16(32);  // fade-out
    out.U8(0);    // pitch-pan separation
    out.U8(60);   // pitch-pan centre
    out.U8(128);  // global volume
    out.U8(128);  // default pan unused: the channel's pan counts
    out.U8(0);
    out.U8(0);
    out.U16(0x0214);
    out.U8(1);
    out.U8(0);
    out.Text(ins.name, 26);
    out.U8(0);  // filter cut-off, resonance: off
    out.U8(0);
    out.U8(0);  // MIDI channel, program, bank: none
    out.U8(255);
    out.U16(0xFFFF);
    for (int note = 0; note < 120; ++note) {
        out.U8(note);
        out.U8(ins.sample);
    }
    WriteEnvelope(out, ins);
    WriteEnvelope(out, Instrument{});  // panning
    WriteEnvelope(out, Instrument{});  // pitch
    out.Zeros(554 - (out.Size() - start));
}

// Returns where the sample pointer goes, to be patched once the data lands.
std::size_t WriteSampleHeader(Bytes& out, const Sample& s)
{
    out.Text("IMPS", 4);
    out.Zeros(12);
    out.U8(0);
    out.U8(64);                           // global volume
    out.U8(1 | 2 | (s.looped ? 16 : 0));  // has data, 16-bit, loop
    out.U8(s.volume);
    out.Text(s.name, 26);
    out.U8(1);  // signed samples
    out.U8(0);  // default pan unused
    const auto length = static_cast<std::uint32_t>(s.pcm.size());
    out.U32(length);
    out.U32(0);
    out.U32(s.looped ? length : 0);
    out.U32(static_cast<std::uint32_t>(s.c5Speed));
    out.U32(0);
    out.U32(0);
    const std::size_t pointer = out.Size();
    out.U32(0);
    out.U8(s.vibSpeed);
    out.U8(s.vibDepth);
    out.U8(s.vibRate);
    out.U8(0);  // sine
    return pointer;
}

Bytes WriteModule()
{
    Noise noise;
    std::vector<Sample> samples = {PulseWave("pulse 25%", 16),
                                   PulseWave("pulse 12.5%", 8),
                                   PulseWave("pulse 50%", 32),
                                   TriangleWave(),
                                   Kick(),
                                   Snare(noise),
                                   HiHat(noise)};
    samples[0].vibSpeed = 10;
    samples[0].vibDepth = 6;
    samples[0].vibRate = 16;

    const std::vector<Instrument> instruments = {
        {"lead", 1, {{0, 64}, {8, 44}, {14, 0}}, 1},
        {"echo", 2, {{0, 64}, {8, 44}, {14, 0}}, 1},
        {"chord", 3, {{0, 64}, {6, 36}, {24, 14}, {60, 0}}, -1},
        {"bass", 4, {{0, 64}, {12, 48}, {60, 20}, {110, 0}}, -1},
        {"kick", 5, {}, -1},
        {"snare", 6, {}, -1},
        {"hihat", 7, {}, -1},
    };
    const std::vector<Pattern> patterns = Compose();
    const int pans[CHANNELS] = {32, 44, 18, 32, 32, 40};
    const int volumes[CHANNELS] = {64, 64, 56, 64, 60, 52};

    Bytes out;
    out.Text("IMPM", 4);
    out.Text("Lights over Dava", 26);
    out.U8(4);
    out.U8(16);
    out.U16(static_cast<int>(ORDERS.size()) + 1);
    out.U16(static_cast<int>(instruments.size()));
    out.U16(static_cast<int>(samples.size()));
    out.U16(static_cast<int>(patterns.size()));
    out.U16(0x0214);
    out.U16(0x0214);
    out.U16(1 | 4 | 8);  // stereo, instruments, linear slides
    out.U16(0);
    out.U8(128);  // global volume
    out.U8(80);   // mix volume
    out.U8(6);    // speed
    out.U8(150);  // tempo
    out.U8(128);  // separation
    out.U8(0);
    out.U16(0);
    out.U32(0);
    out.U32(0);
    for (int ch = 0; ch < 64; ++ch)
        out.U8(ch < CHANNELS ? pans[ch] : 32 | 128);
    for (int ch = 0; ch < 64; ++ch)
        out.U8(ch < CHANNELS ? volumes[ch] : 64);
    for (int order : ORDERS)
        out.U8(order);
    out.U8(255);

    const std::size_t table = out.Size();
    out.Zeros(4 * (instruments.size() + samples.size() + patterns.size()));
    std::size_t slot = table;
    for (const Instrument& ins : instruments) {
        out.PatchU32(slot, static_cast<std::uint32_t>(out.Size()));
        slot += 4;
        WriteInstrument(out, ins);
    }
    std::vector<std::size_t> pointers;
    for (const Sample& s : samples) {
        out.PatchU32(slot, static_cast<std::uint32_t>(out.Size()));
        slot += 4;
        pointers.push_back(WriteSampleHeader(out, s));
    }
    for (const Pattern& p : patterns) {
        out.PatchU32(slot, static_cast<std::uint32_t>(out.Size()));
        slot += 4;
        PackPattern(out, p);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out.PatchU32(pointers[i], static_cast<std::uint32_t>(out.Size()));
        for (std::int16_t v : samples[i].pcm)
            out.U16(static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.it>\n", argv[0]);
        return 2;
    }
    const Bytes module = WriteModule();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(module.Data().data(), 1, module.Size(), file) == module.Size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
