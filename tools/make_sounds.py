#!/usr/bin/env python3
"""Writes the game's sound clips into content/audio/ as 16-bit mono WAV files.

Every clip is synthesised from fixed formulas and a fixed-seed noise generator, so running this
again gives the same bytes: `python3 tools/make_sounds.py [OUTPUT_DIR]`.
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


class Noise:
    """A small linear congruential generator: the same noise on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def __call__(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def samples(seconds):
    return range(int(seconds * RATE))


def envelope(t, attack, decay):
    """A quick linear rise, then an exponential fall with time constant `decay`."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-t / decay)


def lowpass(signal, cutoff):
    alpha = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in signal:
        y += alpha * (x - y)
        out.append(y)
    return out


def fade_tail(signal, seconds=0.01):
    """Ends on silence, so a clip stopped at its end never clicks."""
    n = min(len(signal), int(seconds * RATE))
    for i in range(n):
        signal[len(signal) - 1 - i] *= i / n
    return signal


def click():
    noise = Noise(1)
    out = []
    for i in samples(0.05):
        t = i / RATE
        tone = math.sin(2 * math.pi * 1900 * t) * envelope(t, 0.0005, 0.008)
        tick = noise() * envelope(t, 0.0, 0.002)
        out.append(0.7 * tone + 0.3 * tick)
    return fade_tail(out)


def hit():
    noise = Noise(2)
    burst = lowpass([noise() for _ in samples(0.2)], 2500)
    out = []
    for i, n in enumerate(burst):
        t = i / RATE
        thump = math.sin(2 * math.pi * (180 - 300 * t) * t) * envelope(t, 0.001, 0.04)
        out.append(1.6 * n * envelope(t, 0.0005, 0.03) + 0.6 * thump)
    return fade_tail(out)


def explosion():
    noise = Noise(3)
    rumble = lowpass(lowpass([noise() for _ in samples(0.48)], 700), 900)
    crack = lowpass([noise() for _ in samples(0.48)], 4000)
    out = []
    for i in range(len(rumble)):
        t = i / RATE
        boom = math.sin(2 * math.pi * (70 - 40 * t) * t) * envelope(t, 0.002, 0.12)
        out.append(3.0 * rumble[i] * envelope(t, 0.004, 0.16) + 0.5 * crack[i] * envelope(t, 0.0, 0.02) +
                   0.5 * boom)
    return fade_tail(out, 0.03)


def deploy():
    out = []
    for i in samples(0.22):
        t = i / RATE
        freq = 420 + 900 * t
        out.append(0.45 * math.sin(2 * math.pi * freq * t) * envelope(t, 0.01, 0.07))
    return fade_tail(out)


def notes(sequence, step, hold, decay):
    """Plucked notes (a tone and its octave) starting `step` seconds apart."""
    total = step * (len(sequence) - 1) + hold
    out = [0.0] * int(total * RATE)
    for k, freq in enumerate(sequence):
        start = int(k * step * RATE)
        length = int((hold if k == len(sequence) - 1 else step * 1.6) * RATE)
        for i in range(min(length, len(out) - start)):
            t = i / RATE
            v = math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(2 * math.pi * 2 * freq * t)
            out[start + i] += 0.3 * v * envelope(t, 0.004, decay)
    return fade_tail(out, 0.05)


def victory():
    return notes([523.25, 659.25, 783.99, 1046.5], 0.12, 0.8, 0.35)


def defeat():
    return notes([392.0, 349.23, 311.13, 261.63], 0.2, 0.9, 0.4)


CLIPS = {
    "click": click,
    "hit": hit,
    "explosion": explosion,
    "deploy": deploy,
    "victory": victory,
    "defeat": defeat,
}


def write(path, signal):
    peak = max(abs(v) for v in signal) or 1.0
    scale = 0.9 / peak
    frames = b"".join(struct.pack("<h", int(round(v * scale * 32767))) for v in signal)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "content" / "audio"
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, make in CLIPS.items():
        signal = make()
        write(out_dir / f"{name}.wav", signal)
        print(f"{out_dir / (name + '.wav')}: {len(signal) / RATE:.3f} s")


if __name__ == "__main__":
    main()
