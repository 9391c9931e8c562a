#!/usr/bin/env python3
"""Writes resources/Audio/clips.txt, the length of every clip the sound service can play.

The paths are read from the game's own tables, so the list follows them: the music tracks
(SoundManager::kMusicFiles in core/sound_manager.hpp), the kitchen's fixed clips (kFixedClips in
core/sound_manager.cpp) and the effects and voices (SoundData::data in core/sound_data.hpp). The lengths
are chosen here: looping music of one to three minutes, short effects and voice lines of a second or two.

    python3 tools/make_clips.py
"""

import pathlib
import re
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "resources" / "Audio" / "clips.txt"

# Lengths in seconds of the clips whose sound is known; the rest get one from their kind's range.
MUSIC = {
    "BGM/title_bgm": 96.0,
    "BGM/ingame_bgm1": 132.0,
    "BGM/ingame_bgm2": 124.0,
    "BGM/ranking_bgm": 108.0,
}
EFFECTS = {
    "Sound/touch": 0.2,
    "Sound/button_com": 0.2,
    "Sound/cancel": 0.3,
    "Sound/popup": 0.4,
    "Sound/check": 0.5,
    "Sound/sit": 0.4,
    "Sound/return_dish": 0.5,
    "Sound/range_beep": 0.6,
    "Sound/guest_in": 0.8,
    "Sound/guest_call": 0.7,
    "Sound/guest_food": 0.6,
    "Sound/get_food": 0.4,
    "Sound/miss_food": 0.6,
    "Sound/finish_cook": 0.8,
    "Sound/game_start": 1.8,
    "Sound/game_end": 1.8,
    "Sound/game_over": 2.0,
    "Sound/game_clear": 2.0,
    "Sound/applause_great": 1.6,
    "Sound/applause_awesome": 2.0,
    "Sound/fever": 1.5,
    "Sound/rulet_slow": 1.8,
    "Sound/star_effect": 0.7,
    "Sound/clear_stamp": 0.6,
    "Sound/score_count": 0.3,
    "Sound/level_fillup": 1.2,
}
EFFECT_RANGE = (0.3, 1.5)
LOOP_RANGE = (1.0, 2.0)  # machines and the clock, repeated while they run
VOICE_RANGE = (0.8, 2.5)


def read(relative):
    return (ROOT / relative).read_text(encoding="utf-8")


def block(text, start):
    """The text between `start` and the first "};" after it."""
    begin = text.index(start) + len(start)
    return text[begin:text.index("};", begin)]


def music_paths():
    return re.findall(r'"([^"]+)"', block(read("core/sound_manager.hpp"), "kMusicFiles = {"))


def fixed_clips():
    """(path, loops) of each fixed clip, by id."""
    rows = re.findall(r'\{"([^"]+)",\s*(true|false)\}', block(read("core/sound_manager.cpp"), "kFixedClips = {{"))
    return [(path, loops == "true") for path, loops in rows]


def sound_data_paths():
    return re.findall(r'\{"([^"]+)",\s*(?:true|false)\}', block(read("core/sound_data.hpp"), "data = {{"))


def spread(path, low, high):
    """A length in [low, high] that depends only on the path, in tenths of a second."""
    steps = round((high - low) * 10)
    return low + (zlib.crc32(path.encode("utf-8")) % (steps + 1)) / 10


def length(path, loops=False):
    if path in MUSIC:
        return MUSIC[path]
    if path.startswith("BGM/"):
        return spread(path, 60.0, 180.0)
    if path.startswith("VOICE/"):
        return spread(path, *VOICE_RANGE)
    if path in EFFECTS:
        return EFFECTS[path]
    return spread(path, *(LOOP_RANGE if loops else EFFECT_RANGE))


def main():
    groups = [
        ("Music tracks, looping.", [(p, False) for p in music_paths()]),
        ("The kitchen's fixed clips.", fixed_clips()),
        ("Effects and voices.", [(p, False) for p in sound_data_paths()]),
    ]
    if any(not rows for _, rows in groups):
        sys.exit("make_clips: a sound table was not found; has its declaration changed?")
    lines = [
        "# Length in seconds of every clip the game plays: \"path seconds\".",
        "# Written by tools/make_clips.py from the sound tables; run it again when they change.",
    ]
    seen = set()
    for title, rows in groups:
        lines += ["", f"# {title}"]
        for path, loops in rows:
            if path in seen:
                continue
            seen.add(path)
            lines.append(f"{path} {length(path, loops):.1f}")
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"wrote {OUTPUT.relative_to(ROOT)}: {len(seen)} clips")


if __name__ == "__main__":
    main()
