#!/usr/bin/env python3
"""Speaks the announcer's lines with espeak-ng into content/sounds/announcer/*.wav (run by hand, not by the build).

Each clip is mono 16-bit PCM at half espeak-ng's rate (11025 Hz), so that none passes 64 KB. Needs the Debian
package espeak-ng.
"""
import array
import pathlib
import subprocess
import sys
import tempfile
import wave

LINES = {
    "round1": "Round one", "round2": "Round two", "round3": "Round three", "otherRounds": "Next round",
    "finalRound": "Final round", "fight": "Fight!", "player1Wins": "Player one wins", "player2Wins": "Player two wins",
    "perfect": "Perfect!", "firstHit": "First hit", "counterHit": "Counter", "parry": "Parry", "timeOver": "Time over",
    "ko": "K O", "combo3": "Combo", "combo5": "Great combo", "combo10": "Amazing combo",
}
LIMIT = 64 * 1024


def speak(text: str, out: pathlib.Path) -> None:
    with tempfile.TemporaryDirectory() as folder:
        raw = pathlib.Path(folder) / "raw.wav"
        # Arguments as a list: the text never passes through a shell.
        subprocess.run(["espeak-ng", "-v", "en", "-s", "165", "-w", str(raw), text], check=True)
        with wave.open(str(raw), "rb") as source:
            assert source.getsampwidth() == 2 and source.getnchannels() == 1
            rate = source.getframerate()
            samples = array.array("h", source.readframes(source.getnframes()))
    halved = array.array("h", samples[::2])
    with wave.open(str(out), "wb") as target:
        target.setnchannels(1)
        target.setsampwidth(2)
        target.setframerate(rate // 2)
        target.writeframes(halved.tobytes())
    if out.stat().st_size > LIMIT:
        sys.exit(f"{out}: {out.stat().st_size} bytes, more than {LIMIT}")


def main() -> None:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content") / "sounds" / "announcer"
    root.mkdir(parents=True, exist_ok=True)
    for name, text in LINES.items():
        speak(text, root / f"{name}.wav")


if __name__ == "__main__":
    main()
