/*
 * The tune is built bar by bar on a circular stereo buffer: bass, guitar, percussion and, in the
 * second half, a banjo, followed by the whistled melody in a pass of its own. Instruments return
 * mono sounds, and Loop::add places them by beat, gain and pan, wrapping whatever runs past the
 * end back to the start. Reverb must come after everything is mixed, and levelling after the
 * reverb. The seed counter runs through the whole arrangement, so adding or moving a seeded note
 * changes the noise in those that follow.
 */
#include "tools/sounds/music.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sounds/dsp.h"

namespace sounds {

namespace {

constexpr float kBeat = 60.0f / kMusicTempo;

float midiHz(int note) {
  // Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// "G4", "F#5", "Bb3" to MIDI numbers; "r" is a rest (0).
int noteNumber(const std::string& name) {
  if (name == "r") return 0;
  static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Names must begin with a capital A to G, as the letter indexes the table directly. "F#4" gives
  // 5 + 1 + 12 * 5 = 66. Octaves change at C, which is why A and B hold the largest offsets.
  int n = offsets[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') n += 1, ++i;
  if (name[i] == 'b') n -= 1, ++i;
  return n + 12 * (std::stoi(name.substr(i)) + 1);
}

struct Note {
  int midi;
  float beats;
};

// "B4:1 D5:1 G5:2" with lengths in eighth notes.
std::vector<Note> phrase(const std::string& text) {
  std::vector<Note> notes;
  std::stringstream in(text);
  for (std::string token; in >> token;) {
    const auto colon = token.find(':');
    notes.push_back(
        {noteNumber(token.substr(0, colon)), std::stof(token.substr(colon + 1)) * 0.5f});
  }
  return notes;
}

// The loop: a stereo buffer that sounds are mixed into round a circle.
class Loop {
 public:
  explicit Loop(int bars) : sound_(Sound::stereo(static_cast<float>(bars) * 4.0f * kBeat)) {}

  void add(const Sound& mono, float beat, float gain, float pan) {
    const std::size_t frames = sound_.frames();
    // The beat must not be negative, since it is converted to an unsigned frame index. The
    // remainder brings a start beyond the loop back into it.
    const auto start = static_cast<std::size_t>(std::lround(beat * kBeat * kSampleRate)) % frames;
    // Pan runs from -1, left only, to 1, right only. Cosine and sine keep the combined power
    // constant: at 0 each side gets about 0.707 of the gain.
    const float angle = (pan + 1.0f) * 0.25f * kPi;
    const float left = std::cos(angle) * gain, right = std::sin(angle) * gain;
    for (std::size_t i = 0; i < mono.frames(); ++i) {
      const std::size_t at = (start + i) % frames;
      sound_.samples[at * 2] += mono.samples[i] * left;
      sound_.samples[at * 2 + 1] += mono.samples[i] * right;
    }
  }

  Sound& sound() { return sound_; }

 private:
  Sound sound_;
};

Sound whistle(float hz, float seconds, std::uint32_t seed) {
  Noise noise(seed);
  Biquad chiff;
  chiff.bandpass(hz * 2.0f, 3.0f);
  float phase = 0.0f;
  // The extra 0.08 s holds the release, which ends 0.06 s after the nominal length; without it the
  // note would be cut off while still sounding.
  return render(seconds + 0.08f, [&](float t) {
    // A quick scoop up into the note, and vibrato that arrives once the note is held.
    const float scoop = 1.0f - 0.02f * std::exp(-t / 0.02f);
    const float vibrato =
        1.0f + 0.007f * smoothStep(0.12f, 0.3f, t) * std::sin(2.0f * kPi * 5.5f * t);
    // Wrapping the phase keeps it small, so float precision doesn't fade over a long note. The
    // overtones use whole multiples of it, so the wrap makes no jump in them.
    phase = std::fmod(phase + 2.0f * kPi * hz * scoop * vibrato / kSampleRate, 2.0f * kPi);
    const float tone =
        std::sin(phase) + 0.16f * std::sin(2.0f * phase) + 0.05f * std::sin(3.0f * phase);
    const float env =
        smoothStep(0.0f, 0.018f, t) * (1.0f - smoothStep(seconds - 0.03f, seconds + 0.06f, t));
    const float breath = chiff.process(noise.white()) * (0.25f * std::exp(-t / 0.03f) + 0.04f);
    return (tone + breath) * env;
  });
}

Sound bassNote(float hz, float seconds, std::uint32_t seed) {
  Sound s = pluck(hz, seconds, 0.25f, 1.2f, seed);
  // A sine under the string gives the upright bass its body.
  Sound body = render(seconds, [&](float t) {
    return std::sin(2.0f * kPi * hz * t) * attackDecay(t, 0.004f, 0.35f) *
           (1.0f - smoothStep(seconds - 0.05f, seconds, t));
  });
  // Both sounds are made from the same length in seconds, so one index serves both. The string
  // gets the fade the sine already has, and both reach silence together.
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    s.samples[i] = s.samples[i] * (1.0f - smoothStep(seconds - 0.05f, seconds,
                                                     static_cast<float>(i) / kSampleRate)) +
                   0.8f * body.samples[i];
  }
  return s;
}

Sound strum(const std::vector<int>& chord, bool down, float seconds, float spread,
            std::uint32_t seed) {
  Sound s = Sound::mono(seconds + spread * 6.0f);
  for (std::size_t i = 0; i < chord.size(); ++i) {
    // Chords are listed from low to high, so a down-strum plays them in order and an up-strum in
    // reverse. Each string starts spread seconds after the one before.
    const std::size_t k = down ? i : chord.size() - 1 - i;
    Sound string =
        pluck(midiHz(chord[k]), seconds, 0.55f, 0.5f, seed + static_cast<std::uint32_t>(i));
    // Palm-muted: the strings are damped after a short ring.
    for (std::size_t j = 0; j < string.samples.size(); ++j) {
      string.samples[j] *=
          1.0f - smoothStep(seconds * 0.5f, seconds, static_cast<float>(j) / kSampleRate);
    }
    s.add(string, spread * static_cast<float>(i), 0.5f);
  }
  return s;
}

Sound kick() {
  return thump(120.0f, 50.0f, 0.25f, 0.07f);
}

Sound shaker(bool accent, std::uint32_t seed) {
  Noise noise(seed);
  Biquad high;
  high.highpass(6000.0f, 0.7f);
  // The accent has a slower attack, 12 ms against 6, for a longer swish; its extra loudness comes
  // from the caller's gain.
  return render(0.07f, [&](float t) {
    return high.process(noise.white()) * attackDecay(t, accent ? 0.012f : 0.006f, 0.018f);
  });
}

Sound woodblock(float hz) {
  return render(0.08f, [&](float t) {
    // The overtone at 2.3 times the base is not a harmonic, which makes the sound wooden rather
    // than sung.
    return (std::sin(2.0f * kPi * hz * t) + 0.3f * std::sin(2.0f * kPi * hz * 2.3f * t)) *
           attackDecay(t, 0.0005f, 0.014f);
  });
}

// Schroeder reverb run round the loop twice, so the tail at the end feeds the start.
void addRoomReverb(Sound& loop, float wet) {
  const std::size_t frames = loop.frames();
  const int combDelays[] = {1116, 1188, 1277, 1356};
  const int allpassDelays[] = {556, 341};
  for (int channel = 0; channel < 2; ++channel) {
    std::vector<std::vector<float>> combs, allpasses;
    for (int d : combDelays)
      combs.emplace_back(static_cast<std::size_t>(d / 2 + channel * 23), 0.0f);
    for (int d : allpassDelays)
      allpasses.emplace_back(static_cast<std::size_t>(d / 2 + channel * 11), 0.0f);
    std::vector<std::size_t> combPos(combs.size(), 0), allPos(allpasses.size(), 0);
    std::vector<float> out(frames);
    // The first pass only charges the delay lines; the second starts with the tail of the loop's
    // end already in them and is the one recorded. The buffer must stay unchanged until both are
    // done, so the wet signal is added afterwards.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < frames; ++i) {
        const float x = loop.samples[i * 2 + channel];
        float sum = 0.0f;
        for (std::size_t c = 0; c < combs.size(); ++c) {
          float& cell = combs[c][combPos[c]];
          const float y = cell;
          // Feedback below 1 makes the echo die out. At 0.78 it takes about 28 trips to fall 60
          // dB, roughly 0.7 s for the shortest comb.
          cell = x + y * 0.78f;
          combPos[c] = (combPos[c] + 1) % combs[c].size();
          sum += y;
        }
        float y = sum * 0.25f;
        for (std::size_t a = 0; a < allpasses.size(); ++a) {
          float& cell = allpasses[a][allPos[a]];
          const float delayed = cell;
          // The cell takes the new input plus half the old value, and half the input is then
          // subtracted from the output. This thickens the echoes while leaving the long-term
          // balance of frequencies unchanged.
          cell = y + delayed * 0.5f;
          y = delayed - y * 0.5f;
          allPos[a] = (allPos[a] + 1) % allpasses[a].size();
        }
        if (pass == 1) out[i] = y;
      }
    }
    for (std::size_t i = 0; i < frames; ++i) loop.samples[i * 2 + channel] += wet * out[i];
  }
}

}  // namespace

Sound music() {
  // The chord string has one letter for each of 16 bars, and the melody adds up to 64 beats, the
  // same 16 bars. The bar count, the chords and the tune have to change together.
  Loop loop(kMusicBars);

  const std::vector<int> chordG = {noteNumber("G3"), noteNumber("B3"), noteNumber("D4"),
                                   noteNumber("G4")};
  const std::vector<int> chordC = {noteNumber("C4"), noteNumber("E4"), noteNumber("G4"),
                                   noteNumber("C5")};
  const std::vector<int> chordD = {noteNumber("D4"), noteNumber("F#4"), noteNumber("A4"),
                                   noteNumber("D5")};
  // Two eight-bar halves; the last bar sits on D so the loop falls back home to G.
  const char* progression =
      "GGCGGDDG"
      "CCGGDDGD";

  const std::vector<Note> melody = phrase(
      // A
      "B4:1 D5:1 G5:2 E5:1 D5:1 B4:2  D5:2 B4:1 G4:1 A4:2 B4:2  C5:1 E5:1 G5:2 E5:1 C5:1 E5:2  "
      "D5:3 B4:1 G4:4 "
      "B4:1 D5:1 G5:2 A5:1 G5:1 E5:2  D5:2 F#5:1 E5:1 D5:2 A4:2  A4:1 B4:1 C5:1 A4:1 F#4:2 A4:2  "
      "G4:4 r:2 D5:2 "
      // B
      "E5:2 G5:2 E5:1 D5:1 C5:2  E5:1 G5:1 A5:2 G5:1 E5:1 C5:2  D5:2 B4:1 D5:1 G5:2 D5:2  B4:1 "
      "A4:1 G4:2 B4:2 D5:2 "
      "F#5:2 A5:2 F#5:1 E5:1 D5:2  E5:1 F#5:1 E5:1 D5:1 A4:2 F#4:2  G4:1 B4:1 D5:2 G5:2 D5:2  A4:2 "
      "B4:1 C5:1 D5:2 r:2");

  std::uint32_t seed = 1000u;
  for (int bar = 0; bar < kMusicBars; ++bar) {
    const char chord = progression[bar];
    const std::vector<int>& voicing = chord == 'G' ? chordG : chord == 'C' ? chordC : chordD;
    const float start = static_cast<float>(bar) * 4.0f;
    const int root = chord == 'G'   ? noteNumber("G2")
                     : chord == 'C' ? noteNumber("C3")
                                    : noteNumber("D3");
    // The fifth for C is taken below the root, 48 - 5 = 43, which is G2, so the bass doesn't
    // climb. G and D go up by 7.
    const int fifth = root + (chord == 'C' ? -5 : 7);
    // Boom-chick: bass on one and three, guitar on two and four, a light up-strum after four.
    loop.add(bassNote(midiHz(root), kBeat * 0.95f, seed++), start, 0.55f, 0.0f);
    loop.add(bassNote(midiHz(fifth), kBeat * 0.95f, seed++), start + 2.0f, 0.5f, 0.0f);
    if (bar % 4 == 3)
      loop.add(bassNote(midiHz(root + 2), kBeat * 0.45f, seed++), start + 3.5f, 0.35f, 0.0f);
    // The seed moves on by 8 before the call, and strum gives each of its four strings the next
    // number, so neighbouring strums don't share any.
    loop.add(strum(voicing, true, kBeat * 0.8f, 0.012f, seed += 8), start + 1.0f, 0.5f, -0.4f);
    loop.add(strum(voicing, true, kBeat * 0.8f, 0.012f, seed += 8), start + 3.0f, 0.5f, -0.4f);
    loop.add(strum(voicing, false, kBeat * 0.4f, 0.008f, seed += 8), start + 3.5f, 0.28f, -0.4f);
    // Second half: a banjo roll over the chord, up and back down.
    if (bar >= 8) {
      const int roll[] = {0, 1, 2, 3, 2, 1, 2, 3};
      for (int e = 0; e < 8; ++e) {
        // The roll uses indices 0 to 3, so every voicing must have four notes. It sounds an octave
        // above the guitar, and each note lasts a full beat, overlapping the next by half.
        loop.add(pluck(midiHz(voicing[static_cast<std::size_t>(roll[e])] + 12), kBeat, 0.8f, 0.6f,
                       seed++),
                 start + 0.5f * static_cast<float>(e), 0.11f, 0.45f);
      }
    }
    for (int beat = 0; beat < 4; ++beat) {
      if (beat % 2 == 0) loop.add(kick(), start + static_cast<float>(beat), 0.35f, 0.0f);
      loop.add(shaker(false, seed++), start + static_cast<float>(beat), 0.05f, 0.35f);
      loop.add(shaker(true, seed++), start + static_cast<float>(beat) + 0.5f, 0.08f, 0.35f);
    }
    // Clip-clop woodblocks, like hooves keeping time.
    loop.add(woodblock(900.0f), start + 0.5f, 0.1f, -0.25f);
    loop.add(woodblock(700.0f), start + 1.5f, 0.1f, -0.25f);
    loop.add(woodblock(900.0f), start + 2.5f, 0.1f, -0.25f);
    loop.add(woodblock(700.0f), start + 3.5f, 0.1f, -0.25f);
  }

  float beat = 0.0f;
  for (const Note& note : melody) {
    if (note.midi != 0) {
      // The note is held for 92% of its length, leaving a small gap in which its release fades
      // before the next one.
      loop.add(whistle(midiHz(note.midi), note.beats * kBeat * 0.92f, seed++), beat, 0.3f, 0.1f);
    }
    // Rests advance the time too; skipping this for them would pull the rest of the melody
    // forward.
    beat += note.beats;
  }

  Sound& s = loop.sound();
  addRoomReverb(s, 0.18f);
  s.normalise(0.85f);
  return s;
}

}  // namespace sounds
