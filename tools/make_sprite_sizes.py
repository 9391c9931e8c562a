#!/usr/bin/env python3
"""Writes resources/Sprites/sizes.json: the size and pivot of every kitchen sprite, in world units of the
kitchen camera (orthographic size 18 on a 1280 x 720 screen: one unit is 20 pixels), except the HUD's star,
which lives in the UI tree and is sized in UI pixels.

The names come from resources/Kitchen/templates.json (the sprite collections and the clip libraries, whose
frames are named clip_0, clip_1, ...). Each collection gets its row from the first rule below whose pattern
matches it; collections whose sprites differ in kind (the store's background pieces, the buttons) have a row
per sprite. The tool refuses to write a table that leaves a name without a row.

Proportions follow the layout (a table cell is 4.5 x 4, a chair 3 x 3, stations stand 2.6 apart): a guest
stands about a table's height, a dish is about a third of a table, a button 3 units (60 px).

A row is [collection, sprite, width, height, pivot x, pivot y]; in a pattern "*" stands for any run of
characters. The pivot is the point of the picture that sits on its object's position, as a fraction of
the size from the bottom left. The first matching row wins.

    python3 tools/make_sprite_sizes.py
"""

import fnmatch
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEMPLATES = ROOT / "resources" / "Kitchen" / "templates.json"
SIZES = ROOT / "resources" / "Sprites" / "sizes.json"

CENTRE = (0.5, 0.5)

# (collection pattern, sprite pattern, width, height, pivot)
RULES = [
    # the store's pieces, drawn behind everything
    ("store_0", "back_0", 64, 36, CENTRE),
    ("store_0", "back_down", 64, 12, CENTRE),
    ("store_0", "back_mid", 40, 14, CENTRE),
    ("store_0", "center_table", 22, 3, CENTRE),
    ("store_0", "sign_board", 9, 3.5, CENTRE),
    ("store_0", "kimbob_lid", 2.4, 1, CENTRE),
    # people: a guest about a table's height, the server a little taller, pets smaller
    ("guest_*", "*", 3.2, 4.4, CENTRE),
    ("character_*", "*", 3.4, 4.8, CENTRE),
    ("chef_grandma", "effect", 2, 2, CENTRE),
    ("chef_grandma", "santa", 2, 2, CENTRE),
    ("chef_grandma", "rudolph", 2, 2, CENTRE),
    ("chef_grandma", "*", 3.6, 4.6, CENTRE),
    ("pet_*", "*", 2.6, 2.6, CENTRE),
    # furniture
    ("table_color", "*", 4.5, 4, CENTRE),
    ("chair", "*", 3, 3, CENTRE),
    # stations: the cookers stand 3 apart, the rest 2.6
    ("boil_maker*", "*", 2.8, 2.8, CENTRE),
    ("fry_maker*", "*", 2.8, 2.8, CENTRE),
    ("center_food_bingsu*", "*", 2.8, 2.8, CENTRE),
    ("*_panel*", "*", 2.4, 2.4, CENTRE),
    ("mixer", "*", 2.4, 2.4, CENTRE),
    ("red_beans", "*", 2.4, 2.4, CENTRE),
    ("magic_sauce", "*", 2.4, 2.4, CENTRE),
    ("service_food_maker", "*", 2.4, 2.4, CENTRE),
    ("table_ready", "*", 2.4, 1.6, CENTRE),
    ("trashbin*", "*", 2.4, 2.4, CENTRE),
    # dishes and what stands on them: a third of a table
    ("plate", "*", 1.6, 1.6, CENTRE),
    ("system_*", "*", 1.6, 1.6, CENTRE),
    ("pay_money", "*", 1.6, 1.6, CENTRE),
    # marks over guests, tables and stations
    ("speech_bubble", "*", 3.2, 2.8, CENTRE),
    ("hp", "hp_bg*", 3.2, 0.7, CENTRE),
    ("hp", "hp", 2.4, 0.5, CENTRE),
    ("hp", "freeze", 0.8, 0.8, CENTRE),
    ("hp", "alarm_flag", 0.9, 0.9, CENTRE),
    ("check_mark", "*", 1.6, 1.6, CENTRE),
    ("timer", "*", 1.4, 1.4, CENTRE),
    ("food_steam", "*", 1.6, 1.6, CENTRE),
    ("arrow", "*", 1.6, 2, CENTRE),
    ("mission_timer", "addtional", 3, 1.4, CENTRE),
    ("mission_timer", "*", 1.1, 1.6, CENTRE),
    # effects
    ("food_effect", "*", 2.4, 2.4, CENTRE),
    ("life_up", "*", 2, 2, CENTRE),
    ("awesome_effect", "*", 6, 2.2, CENTRE),
    ("game", "combo_bonus", 3, 1.4, CENTRE),
    ("game", "focus_panel", 64, 36, CENTRE),
    ("trashbin", "nofood", 2, 2, CENTRE),
    # the kitchen's buttons: 60 px
    ("buttons", "*", 3, 3, CENTRE),
    # the HUD's stars sit on the score flags, in UI units of the score bar (drawn at twice that)
    ("hud_star", "*", 14, 14, CENTRE),
]


def names():
    """Every (collection, sprite) the templates register."""
    data = json.loads(TEMPLATES.read_text())
    out = set()
    for collection, sprites in data.get("collections", {}).items():
        out.update((collection, s) for s in sprites)
    for library, rows in data.get("clips", {}).items():
        for clip, frames, _fps, _wrap in rows:
            out.update((library, f"{clip}_{i}") for i in range(frames))
    return out


def matches(pattern, name):
    return fnmatch.fnmatchcase(name, pattern)


def row_for(collection, sprite):
    for c, s, w, h, pivot in RULES:
        if matches(c, collection) and matches(s, sprite):
            return [c, s, w, h, pivot[0], pivot[1]]
    return None


def main():
    used = {}
    missing = []
    for collection, sprite in sorted(names()):
        row = row_for(collection, sprite)
        if row is None:
            missing.append(f"{collection}/{sprite}")
            continue
        used[(row[0], row[1])] = row
    if missing:
        raise SystemExit("no size for: " + ", ".join(missing))
    # Rows in rule order, so that the first match at load time is the one the tool chose.
    order = {(c, s): i for i, (c, s, *_rest) in enumerate(RULES)}
    rows = sorted(used.values(), key=lambda r: order[(r[0], r[1])])
    SIZES.parent.mkdir(parents=True, exist_ok=True)
    text = "{\"rows\": [\n" + ",\n".join(json.dumps(r, ensure_ascii=False) for r in rows) + "\n]}\n"
    SIZES.write_text(text)
    print(f"{SIZES.relative_to(ROOT)}: {len(rows)} rows for {len(names())} sprites")


if __name__ == "__main__":
    main()
