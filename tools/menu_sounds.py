#!/usr/bin/env python3
"""Writes the menus' cues and loop into content/sounds/menu/*.wav (run by hand, not by the build).

Plain sine tones with short fades, 22050 Hz, 16-bit mono; the same run always writes the same bytes.
"""
import math
import pathlib
import struct
import sys
import wave

RATE = 22050


def tone(notes, volume=0.35):
    """notes: (frequency in Hz or 0 for a rest, seconds) in order."""
    samples = []
    for frequency, seconds in notes:
        count = int(RATE * seconds)
        fade = min(count // 4, int(RATE * 0.01))
        for i in range(count):
            envelope = min(1.0, i / fade, (count - i) / fade) if fade else 1.0
            value = math.sin(2 * math.pi * frequency * i / RATE) if frequency else 0.0
            samples.append(int(round(32767 * volume * envelope * value)))
    return samples


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples))


def main(folder):
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    write(folder / "move.wav", tone([(660, 0.05)]))
    write(folder / "select.wav", tone([(660, 0.06), (990, 0.1)]))
    write(folder / "cancel.wav", tone([(520, 0.06), (350, 0.1)]))
    # Four bars of a slow arpeggio that loops without a seam (every note ends at silence).
    bar = [(220, 0.25), (277.18, 0.25), (329.63, 0.25), (277.18, 0.25)]
    write(folder / "menu-loop.wav", tone(bar + [(196, 0.25), (246.94, 0.25), (293.66, 0.25), (246.94, 0.25)] * 1 + bar,
                                         volume=0.2))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "content/sounds/menu")
