#!/usr/bin/env python3
"""Writes the game's own sounds: one Ogg Vorbis file for every clip of resources/Audio/clips.txt, at
resources/Audio/<path>.ogg, exactly as long as the table says (the headless player goes by the table).

Every sound is synthesised here from its name, so the output depends only on this file and the table:
looping music in four bars of chords, bass and a melody; short tones, chirps and noise for the effects by what
their names say (a click for a button, bubbles for a pot, sizzle for the fryer, a rising arpeggio for a win);
a run of sung vowels for the voice lines. Needs oggenc (Debian's vorbis-tools).

    python3 tools/make_sounds.py            # every clip
    python3 tools/make_sounds.py Sound/fry  # only those named
"""

import array
import math
import pathlib
import random
import subprocess
import sys
import tempfile
import wave
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
AUDIO = ROOT / "resources" / "Audio"
RATE = 22050
TAU = 2 * math.pi


def table():
    rows = []
    for line in (AUDIO / "clips.txt").read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        path, seconds = line.split()
        rows.append((path, float(seconds)))
    return rows


def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


# ---------------------------------------------------------------- voices of the synthesiser

def square(phase):
    return 1.0 if (phase % 1.0) < 0.5 else -1.0


def triangle(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def sine(phase):
    return math.sin(TAU * phase)


def add_tone(buf, start, seconds, freq, volume, wave_fn=sine, attack=0.005, release=0.05, slide=0.0):
    """Adds a tone from `start` (seconds) with a linear attack and release; `slide` bends the pitch by that
    many semitones over the tone."""
    first = int(start * RATE)
    count = int(seconds * RATE)
    phase = 0.0
    for i in range(count):
        j = first + i
        if j >= len(buf):
            break
        t = i / RATE
        f = freq * 2 ** (slide * t / seconds / 12) if slide else freq
        phase += f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        tail = seconds - t
        if tail < release:
            env *= max(0.0, tail / release)
        buf[j] += volume * env * wave_fn(phase)


def add_noise(buf, start, seconds, volume, rng, smooth=0.0, decay=0.0):
    """Adds noise, low-passed by `smooth` (0 = white, towards 1 = darker), fading by `decay` per second."""
    first = int(start * RATE)
    last = 0.0
    for i in range(int(seconds * RATE)):
        j = first + i
        if j >= len(buf):
            break
        t = i / RATE
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        env = math.exp(-decay * t) if decay else 1.0
        tail = seconds - t
        if tail < 0.02:
            env *= tail / 0.02
        buf[j] += volume * env * last


# ---------------------------------------------------------------- music

PROGRESSIONS = [
    [0, 5, 7, 3],   # I IV V vi-ish, as semitone roots over the key
    [0, 7, 9, 5],
    [9, 5, 0, 7],
    [0, 3, 5, 7],
]
MAJOR = [0, 2, 4, 5, 7, 9, 11]


def music(path, seconds, rng):
    buf = [0.0] * int(seconds * RATE)
    bar = 2.0  # 120 beats a minute, four beats a bar: every table length is a whole number of bars
    beat = bar / 4
    key = rng.choice([-9, -7, -5, -4, -2])  # C, D, E, F, G below A4
    progression = rng.choice(PROGRESSIONS)
    motif = [rng.choice(MAJOR) + 12 * rng.choice([0, 0, 1]) for _ in range(8)]
    bars = int(seconds / bar)
    for b in range(bars):
        start = b * bar
        root = key + progression[b % len(progression)]
        # chords on the beats, a bass on one and three, the motif in eighths with a rest now and then
        for k in range(4):
            for interval in (0, 4, 7):
                add_tone(buf, start + k * beat, beat * 0.9, note(root + interval), 0.045, triangle, release=0.1)
        for k in (0, 2):
            add_tone(buf, start + k * beat, beat * 1.8, note(root - 24), 0.16, triangle, release=0.2)
        phrase = b % 8
        for k in range(8):
            if (phrase in (3, 7) and k >= 4) or rng.random() < 0.12:
                continue
            degree = motif[(k + phrase * 3) % 8]
            add_tone(buf, start + k * beat / 2, beat / 2 * 0.85, note(key + 12 + degree), 0.07, square,
                     release=0.04)
        # a soft hat on the off beats
        for k in range(4):
            add_noise(buf, start + k * beat + beat / 2, 0.04, 0.05, rng, smooth=0.0, decay=60)
    return buf


# ---------------------------------------------------------------- effects and voices

def effect(path, seconds, rng):
    buf = [0.0] * int(seconds * RATE)
    name = path.lower()

    def has(*words):
        return any(w in name for w in words)

    if has("touch", "button", "check", "sit", "cancel", "score_count", "rulet_one"):
        down = has("cancel")
        add_tone(buf, 0, min(seconds, 0.12), note(15 if not down else 8), 0.5, square, release=0.06,
                 slide=-5 if down else 4)
    elif has("fry", "food_burn", "sizzle"):
        add_noise(buf, 0, seconds, 0.35, rng, smooth=0.2)
    elif has("boil", "bingsoo", "sink", "iyong"):
        t = 0.0
        while t < seconds - 0.1:
            add_tone(buf, t, 0.08, note(rng.randint(0, 12)), 0.35, sine, release=0.05, slide=7)
            t += rng.uniform(0.06, 0.15)
    elif has("grinder", "mixer", "hongdae", "chef_cook", "range_beep", "time"):
        # a machine: a low hum with a wobble, or a beep for the range and the clock
        if has("range_beep", "time"):
            t = 0.0
            while t < seconds - 0.1:
                add_tone(buf, t, 0.1, note(24), 0.3, square, release=0.02)
                t += 0.25
        else:
            add_tone(buf, 0, seconds, note(-29 + rng.randint(0, 5)), 0.3, square, attack=0.05, release=0.1)
            add_noise(buf, 0, seconds, 0.1, rng, smooth=0.7)
    elif has("applause"):
        for _ in range(int(seconds * 40)):
            add_noise(buf, rng.uniform(0, seconds - 0.05), 0.03, 0.25, rng, smooth=0.3, decay=80)
    elif has("game_over", "miss", "fail"):
        for k, step in enumerate((0, -3, -6, -12)):
            add_tone(buf, k * seconds / 5, seconds / 4, note(3 + step), 0.35, triangle, release=0.1)
    elif has("clear", "start", "end", "fever", "star", "level", "treasure", "gift", "magic", "tinker",
             "energy", "rulet", "stamp"):
        steps = [0, 4, 7, 12, 16, 19, 24]
        span = min(seconds * 0.8, 0.09 * len(steps))
        for k, step in enumerate(steps):
            add_tone(buf, k * span / len(steps), seconds - k * span / len(steps), note(3 + step), 0.18, triangle,
                     release=min(0.3, seconds / 3))
    elif path.startswith("VOICE/"):
        voice(buf, seconds, rng)
    else:
        # what is left: a short two-note chime whose pitch comes from the name
        base = rng.randint(0, 12)
        add_tone(buf, 0, seconds * 0.5, note(base + 12), 0.3, sine, release=0.1)
        add_tone(buf, seconds * 0.25, seconds * 0.7, note(base + 19), 0.25, sine, release=0.2)
    return buf


def voice(buf, seconds, rng):
    """Sung syllables: a buzzy pitch through two vowel formants, a little vibrato."""
    vowels = [(730, 1090), (270, 2290), (300, 870), (530, 1840), (570, 840)]
    t = 0.05
    pitch = rng.uniform(180, 320)
    while t < seconds - 0.15:
        length = rng.uniform(0.12, 0.25)
        f1, f2 = rng.choice(vowels)
        first = int(t * RATE)
        phase = 0.0
        for i in range(int(length * RATE)):
            j = first + i
            if j >= len(buf):
                break
            u = i / RATE
            f = pitch * (1 + 0.02 * math.sin(TAU * 6 * u))
            phase += f / RATE
            env = min(1.0, u / 0.02) * max(0.0, min(1.0, (length - u) / 0.04))
            # harmonics near the formants carry the vowel
            s = 0.0
            for h in range(1, 16):
                fh = f * h
                weight = math.exp(-((fh - f1) / 180) ** 2) + 0.6 * math.exp(-((fh - f2) / 250) ** 2)
                if weight > 0.01:
                    s += weight * math.sin(TAU * phase * h)
            buf[j] += 0.25 * env * s
        t += length + rng.uniform(0.02, 0.08)
        pitch *= rng.uniform(0.92, 1.08)


# ---------------------------------------------------------------- output

def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    pcm = array.array("h", (int(max(-1.0, min(1.0, s * gain)) * 32767) for s in samples))
    out = AUDIO / (path + ".ogg")
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".wav") as tmp:
        with wave.open(tmp.name, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "--quiet", "-q", "0", "-o", str(out), tmp.name], check=True)


def main():
    wanted = set(sys.argv[1:])
    rows = [(p, s) for p, s in table() if not wanted or p in wanted]
    for path, seconds in rows:
        rng = random.Random(zlib.crc32(path.encode("utf-8")))
        samples = music(path, seconds, rng) if path.startswith("BGM/") else effect(path, seconds, rng)
        write(path, samples)
    print(f"wrote {len(rows)} clips under {AUDIO.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
