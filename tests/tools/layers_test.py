#!/usr/bin/env python3
"""Checks that every folder of the game includes only the folders below it.

The order, lowest first, and what each folder may include (its own files always):

    engine    the platform layer                          -
    core      services, game state, tables, texts          engine
    profile   player record, server client, backups        engine core
    screens   screen parts the kitchen and menus share      engine core profile
    kitchen   the stage: controller, components, popups    engine core profile screens
    frontend  title, menus, map, popups, upgrades          engine core profile screens kitchen
    app       the executable                               every folder

An include that runs up or across is printed with its file and line, and the check fails. The README's
Layout section gives the same table.

    python3 tests/tools/layers_test.py [ROOT]
"""

import pathlib
import re
import sys

ORDER = ["engine", "core", "profile", "screens", "kitchen", "frontend", "app"]
ALLOWED = {folder: set(ORDER[: i + 1]) for i, folder in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')

# Includes that still run against the order, by file: each is a known debt and goes when it is mended.
# A file listed here that no longer needs its entry fails the check too, so the list only shrinks.
STILL_ALLOWED = {
}


def violations(root):
    found = {}
    for folder in ORDER:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".hpp", ".cpp", ".h"):
                continue
            rel = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and m.group(1) in ORDER and m.group(1) not in ALLOWED[folder]:
                    found.setdefault(rel, []).append((number, m.group(1), line.strip()))
    return found


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    found = violations(root)
    failed = False
    for rel, hits in found.items():
        allowed = STILL_ALLOWED.get(rel, set())
        for number, target, line in hits:
            if target not in allowed:
                print(f"{rel}:{number}: {rel.split('/')[0]} may not include {target}: {line}")
                failed = True
    for rel, targets in STILL_ALLOWED.items():
        used = {target for _, target, _ in found.get(rel, [])}
        for target in sorted(targets - used):
            print(f"{rel}: no longer includes {target}; take it off STILL_ALLOWED")
            failed = True
    if failed:
        sys.exit(1)
    print(f"layers: every include of {', '.join(ORDER)} runs downward")


if __name__ == "__main__":
    main()
