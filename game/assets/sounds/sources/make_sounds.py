#!/usr/bin/python3
"""Makes the demo's sounds, synthesised from numbers (no recordings):

  ../knock.wav    a short wooden knock, for boxes hitting things (mono)
  ../step.wav     a soft footstep (mono)
  ../beacon.wav   a 1.5 s hum with a slow chime that loops without a seam (mono, so it can be
                  placed in the world)
  ../music.ogg    a calm 20 s tune that loops without a seam (mono Vorbis, encoded by ffmpeg)

Every sound is 16-bit at 22050 Hz. Noise comes from a fixed-seed generator and ffmpeg runs with
its bit-exact flags, so each run writes the same bytes. Run with Debian's /usr/bin/python3 and
Debian's ffmpeg (with libvorbis)."""

import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..")
RATE = 22050


class Noise:
    """xorshift32: white noise in -1 .. 1, the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    if peak > 1.0:
        samples = [s / peak for s in samples]
    frames = b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def fade_edges(samples, seconds=0.002):
    """A few samples of fade at each end, so a one-shot never starts or stops with a click."""
    n = max(1, int(seconds * RATE))
    for i in range(min(n, len(samples))):
        samples[i] *= i / n
        samples[-1 - i] *= i / n
    return samples


def knock():
    """A block of wood struck once: a handful of quickly damped resonances and a tiny click."""
    noise = Noise(0x2545F491)
    modes = [(190.0, 1.0, 20.0), (523.0, 0.55, 32.0), (1187.0, 0.3, 48.0), (2061.0, 0.15, 70.0)]
    samples = []
    for i in range(int(0.3 * RATE)):
        t = i / RATE
        attack = min(1.0, t / 0.0015)
        value = sum(a * math.exp(-d * t) * math.sin(2 * math.pi * f * t) for f, a, d in modes)
        value += 0.5 * noise.next() * math.exp(-t / 0.004)
        samples.append(0.7 * attack * value / 2.0)
    return fade_edges(samples)


def step():
    """A soft footstep: a low thud under a short, darkened scuff of noise."""
    noise = Noise(0x1B873593)
    samples, low = [], 0.0
    for i in range(int(0.22 * RATE)):
        t = i / RATE
        attack = min(1.0, t / 0.006)
        thud = math.sin(2 * math.pi * 72.0 * t) * math.exp(-t * 28.0)
        low += 0.12 * (noise.next() - low)  # one-pole low-pass: a scuff, not a hiss
        scuff = low * 3.0 * math.exp(-t * 35.0)
        samples.append(0.45 * attack * (0.8 * thud + 0.6 * scuff))
    return fade_edges(samples)


def beacon():
    """1.5 s that repeat seamlessly: every partial fits a whole number of cycles into the loop."""
    seconds = 1.5
    partials = [(220.0, 0.32), (330.0, 0.14), (440.0, 0.08)]  # f * 1.5 is a whole number
    samples = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        hum = sum(a * math.sin(2 * math.pi * f * t) for f, a in partials)
        hum *= 0.85 + 0.15 * math.cos(2 * math.pi * t / seconds)
        swell = 0.5 - 0.5 * math.cos(2 * math.pi * 2 * t / seconds)  # two soft chimes a loop
        chime = 0.12 * swell * (math.sin(2 * math.pi * 880.0 * t) + 0.4 * math.sin(2 * math.pi * 1320.0 * t))
        samples.append(0.8 * (hum + chime))
    return samples


# The tune: 96 beats a minute, eight bars of four beats (20 s). Notes are MIDI numbers.
BEAT = 60.0 / 96.0
CHORDS = [(48, 52, 55), (45, 48, 52), (41, 45, 48), (43, 47, 50),    # C  Am F  G
          (48, 52, 55), (40, 43, 47), (41, 45, 48), (43, 47, 50)]    # C  Em F  G
MELODY = [  # (beat, MIDI note, beats)
    (0, 76, 2), (2, 79, 1), (3, 76, 1), (4, 72, 3), (7, 74, 1),
    (8, 72, 2), (10, 69, 2), (12, 67, 3), (15, 69, 1),
    (16, 76, 2), (18, 79, 1), (19, 81, 1), (20, 79, 3), (23, 76, 1),
    (24, 77, 2), (26, 76, 1), (27, 74, 1), (28, 74, 3), (31, 71, 1),
]


def hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def add_note(track, start, length, note, level, attack, release, harmonics, vibrato=0.0):
    """Adds one note into a looping track: whatever runs past the end wraps to the start."""
    f = hz(note)
    total = length + release
    n = len(track)
    begin = int(start * RATE)
    for i in range(int(total * RATE)):
        t = i / RATE
        if t < attack:
            envelope = t / attack
        elif t < length:
            envelope = 1.0
        else:
            envelope = max(0.0, 1.0 - (t - length) / release)
        envelope *= envelope
        phase = 2 * math.pi * f * t + vibrato * math.sin(2 * math.pi * 5.0 * t)
        value = sum(a * math.sin(k * phase) for k, a in harmonics)
        track[(begin + i) % n] += level * envelope * value


def pluck(track, start, note, level):
    f = hz(note)
    n = len(track)
    begin = int(start * RATE)
    for i in range(int(1.2 * RATE)):
        t = i / RATE
        envelope = min(1.0, t / 0.004) * math.exp(-t * 4.0)
        value = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t) * math.exp(-t * 6.0)
        track[(begin + i) % n] += level * envelope * value


def music():
    track = [0.0] * int(len(CHORDS) * 4 * BEAT * RATE)
    for bar, chord in enumerate(CHORDS):
        start = bar * 4 * BEAT
        for note in chord:  # a slow pad
            add_note(track, start, 4 * BEAT, note + 12, 0.07, 0.4, 0.8, [(1, 1.0), (2, 0.25), (3, 0.08)])
        for half in range(2):  # bass on the root, twice a bar
            add_note(track, start + half * 2 * BEAT, 2 * BEAT - 0.05, chord[0] - 12, 0.16, 0.02, 0.3,
                     [(1, 1.0), (2, 0.3)])
        arpeggio = [chord[0] + 24, chord[1] + 24, chord[2] + 24, chord[1] + 24]
        for eighth in range(8):  # a quiet, plucked arpeggio in eighths
            pluck(track, start + eighth * BEAT / 2, arpeggio[eighth % 4], 0.05)
    for beat, note, beats in MELODY:
        add_note(track, beat * BEAT, beats * BEAT - 0.08, note, 0.12, 0.05, 0.35, [(1, 1.0), (2, 0.15)],
                 vibrato=0.002 * hz(note))
    peak = max(abs(s) for s in track)
    return [0.5 * s / peak for s in track]


def encode_vorbis(samples, path):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "music.wav")
        write_wav(source, samples)
        subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", source,
                        "-map_metadata", "-1", "-c:a", "libvorbis", "-q:a", "2",
                        "-fflags", "+bitexact", "-flags", "+bitexact", path], check=True)


def main(folder=None):
    """Writes the sounds into this folder's parent and the music into the game's music folder,
    or everything into folder when one is given."""
    sounds = folder or OUT
    write_wav(os.path.join(sounds, "knock.wav"), knock())
    write_wav(os.path.join(sounds, "step.wav"), step())
    write_wav(os.path.join(sounds, "beacon.wav"), beacon())
    encode_vorbis(music(), os.path.join(folder or os.path.join(OUT, "..", "music"), "music.ogg"))


if __name__ == "__main__":
    main(*sys.argv[1:2])
