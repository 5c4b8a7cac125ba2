/*
 * Turns the text of a score into a looping stereo WAV. The constructor reads it line by line: an
 * instrument must stand before the part that names it, and a line that is no tempo, instrument or
 * part adds steps to the latest part. If the cache has no file for the text, Synthesise sizes a
 * Loop to the longest part, and Play mixes every part into it. A note is its instrument's recipe
 * with pitch and length filled in, rendered by SoundRecipe through the same cache.
 */
#include "tools/bake/Score.h"

#include "tools/bake/Cache.h"
#include "tools/bake/SoundRecipe.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <sstream>

namespace Bake
{
namespace
{
constexpr int Rate = 44100;
constexpr double Peak = 0.6; // leaves room for the effects
constexpr double EchoBeats = 0.75;
constexpr int EchoCount = 3;
constexpr double Detune = 1.006;

// "80" or "-0.35". Anything else is refused by name, where the standard reader would say only "stod".
double NumberIn(const std::string& word)
{
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The check of the end refuses "80x", which from_chars would read as 80, and isfinite refuses
    // "inf" and "nan", which it accepts.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw std::runtime_error("'" + word + "' is not a number");
    return value;
}

// "C#4" or "Bb2". A drum's "x" has no pitch.
double FrequencyOf(const std::string& note)
{
    if (note == "x")
        return 0;
    // The string is an octave of keys with a space for each black one, so a letter's position is
    // its semitones above C: D is 2, A is 9.
    const auto letter = note.empty() ? std::string_view::npos : std::string_view("C D EF G A B").find(note[0]);
    const bool hasSign = note.size() == 3 && (note[1] == '#' || note[1] == 'b');
    if (letter == std::string_view::npos || note.size() != 2u + hasSign ||
        !std::isdigit(static_cast<unsigned char>(note.back())))
        throw std::runtime_error("'" + note + "' is not a note");
    const int sign = !hasSign ? 0 : note[1] == '#' ? 1 : -1;
    // C#4 is 0 + 1 - 9 + 0 = -8, about 277.18 Hz. Bb2 is 11 - 1 - 9 - 24 = -23, about 116.54 Hz.
    const int semitonesAboveA4 = static_cast<int>(letter) + sign - 9 + 12 * (note.back() - '4');
    return 440 * std::exp2(semitonesAboveA4 / 12.0);
}

// For C#4 and half a second, $note becomes 277.183, $wide 278.846 and $length 0.500, wherever they
// occur in the recipe.
std::string Fill(std::string recipe, const std::string& note, double seconds)
{
    const double frequency = FrequencyOf(note);
    for (const auto& [name, value] :
         {std::pair{"$note", frequency}, {"$wide", frequency * Detune}, {"$length", seconds}})
        for (std::size_t at; (at = recipe.find(name)) != recipe.npos;)
            recipe.replace(at, std::strlen(name), fmt::format("{:.3f}", value));
    return recipe;
}

// Takes all that follows the data chunk's tag and size as 16-bit samples, up to the end of the
// file.
std::vector<std::int16_t> SamplesOf(const Path& wave)
{
    constexpr std::size_t ChunkHeader = 8;
    const std::string bytes = ReadFile(wave);
    const std::string data = bytes.substr(bytes.find("data") + ChunkHeader);
    std::vector<std::int16_t> samples(data.size() / 2);
    std::memcpy(samples.data(), data.data(), samples.size() * 2);
    return samples;
}

// Lowest byte first, as WAV wants it. A negative sample arrives wrapped to 32 bits, and its low
// two bytes are still the right 16-bit value.
void AppendNumber(std::string& bytes, std::uint32_t value, int size)
{
    for (int index = 0; index < size; ++index)
        bytes += static_cast<char>(value >> (8 * index));
}
}

class Score::Loop
{
public:
    // Frames are rounded before they are doubled, so the size is even and left and right stay
    // paired.
    explicit Loop(double seconds) : _samples(2 * std::lround(seconds * Rate)) {}

    double Seconds() const { return static_cast<double>(_samples.size() / 2) / Rate; }

    void Add(const std::vector<std::int16_t>& sound, double start, double gain, double pan)
    {
        // The squares of both sides add up to the square of the gain, so loudness holds across the
        // pan: the middle gives each side 0.707, and a pan of 1 silences the left.
        const auto left = static_cast<float>(gain * std::sqrt((1 - pan) / 2));
        const auto right = static_cast<float>(gain * std::sqrt((1 + pan) / 2));
        std::size_t at = 2 * std::lround(start * Rate);
        for (const std::int16_t sample : sound)
        {
            // An echo may start beyond the end, and a sound may outlast the loop; both wrap round.
            // Position and size are even, so this falls between frames.
            at %= _samples.size();
            _samples[at++] += sample * left;
            _samples[at++] += sample * right;
        }
    }

    std::string ToWave() const
    {
        // Starting from 1 keeps a silent loop from dividing by zero. Otherwise the loudest sample
        // lands on 0.6 * 32767, about 19660, however many notes overlap.
        float loudest = 1;
        for (const float sample : _samples)
            loudest = std::max(loudest, std::abs(sample));

        const auto dataSize = static_cast<std::uint32_t>(_samples.size() * 2);
        std::string bytes = "RIFF";
        // RIFF counts what follows this number: 36 bytes of headers, then the samples.
        AppendNumber(bytes, 36 + dataSize, 4);
        bytes += "WAVEfmt ";
        // The chunk's size, PCM, channels, frames and bytes a second, bytes a frame, bits a sample.
        for (const auto& [value, size] : {std::pair{16, 4}, {1, 2}, {2, 2}, {Rate, 4}, {Rate * 4, 4}, {4, 2}, {16, 2}})
            AppendNumber(bytes, value, size);
        bytes += "data";
        AppendNumber(bytes, dataSize, 4);
        for (const float sample : _samples)
            AppendNumber(bytes, std::lround(sample / loudest * Peak * INT16_MAX), 2);
        return bytes;
    }

private:
    std::vector<float> _samples; // left and right in turn
};

Score::Score(std::string_view text) : _text(text)
{
    std::istringstream lines(_text);
    for (std::string line; std::getline(lines, line);)
        if (const auto words = WordsOf(line); !words.empty())
            ReadLine(words);
    if (_parts.empty() || std::ranges::any_of(_parts, [](const Part& part) { return part.Steps.empty(); }))
        throw std::runtime_error("a score needs parts, and each part needs steps");
}

void Score::ReadLine(const std::vector<std::string>& words)
{
    if (words[0] == "tempo" && words.size() == 2 && NumberIn(words[1]) >= 1)
        _secondsPerBeat = 60 / NumberIn(words[1]);
    else if (words[0] == "instrument" && words.size() > 2)
        _instruments[words[1]] = fmt::format("{}", fmt::join(words.begin() + 2, words.end(), " "));
    else if (words[0] == "part" && words.size() > 1)
        _parts.push_back(ReadPartHeading(words));
    else if (!_parts.empty())
        _parts.back().Steps.insert(_parts.back().Steps.end(), words.begin(), words.end());
    else
        throw std::runtime_error("a line cannot start with '" + words[0] + "' here");
}

Score::Part Score::ReadPartHeading(const std::vector<std::string>& words) const
{
    // An instrument is stored under its name as written, colon included, so "part bass" looks for
    // "bass:".
    const auto instrument = _instruments.find(words[1] + ":");
    if (instrument == _instruments.end())
        throw std::runtime_error("there is no instrument " + words[1]);

    Part part{instrument->second};
    const std::map<std::string, double*> options{
        {"step=", &part.Step}, {"ring=", &part.Ring}, {"pan=", &part.Pan}, {"echo=", &part.Echo}};
    for (const std::string& word : std::span(words).subspan(2))
    {
        // "pan=-0.35" looks up "pan=". Without an equals sign npos + 1 wraps to 0, and the empty
        // key matches no option.
        const auto option = options.find(word.substr(0, word.find('=') + 1));
        if (option == options.end())
            throw std::runtime_error("a part has no option '" + word + "'");
        *option->second = NumberIn(word.substr(option->first.size()));
    }
    if (!(part.Step * _secondsPerBeat * Rate >= 1 && std::abs(part.Pan) <= 1))
        throw std::runtime_error("a part's step must be positive, and its pan between -1 and 1");
    return part;
}

Path Score::Synthesise(Cache& cache) const
{
    // The text is enough of a key, as Get keeps the file in this build's own folder: a baker with
    // another Peak does not find it.
    return cache.Get("score: " + _text, ".wav", [&](const Path& file) {
        double beats = 0;
        for (const Part& part : _parts)
            beats = std::max(beats, part.Step * static_cast<double>(part.Steps.size()));
        Loop loop(beats * _secondsPerBeat);
        for (const Part& part : _parts)
            Play(part, loop, cache);
        WriteFile(file, loop.ToWave());
    });
}

void Score::Play(const Part& part, Loop& loop, Cache& cache) const
{
    const double step = part.Step * _secondsPerBeat;
    // A shorter part repeats until the loop is full: four steps of one beat in a loop of eight
    // beats give a count of 8, and stepAt goes round twice.
    const long count = std::lround(loop.Seconds() / step);
    const auto stepAt = [&](long index) { return part.Steps[index % part.Steps.size()]; };
    for (long index = 0; index < count; ++index)
    {
        if (stepAt(index) == "." || stepAt(index) == "-")
            continue;
        long held = 1;
        // "C4 - - ." holds the note for three steps. The main loop then skips those "-" steps, as
        // it does a rest.
        while (index + held < count && stepAt(index + held) == "-")
            ++held;

        std::istringstream chord(stepAt(index));
        for (std::string note; std::getline(chord, note, '+');)
        {
            const auto sound =
                SamplesOf(SoundRecipe(Fill(part.Recipe, note, held * step + part.Ring)).Synthesise(cache));
            // Echoes come from each side in turn.
            for (int echo = 0; echo <= (part.Echo > 0 ? EchoCount : 0); ++echo)
                loop.Add(sound, index * step + echo * EchoBeats * _secondsPerBeat, std::pow(part.Echo, echo),
                         echo % 2 ? -part.Pan : part.Pan);
        }
    }
}
}
