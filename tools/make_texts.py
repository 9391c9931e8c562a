#!/usr/bin/env python3
"""Writes the game's five CSV text tables and the built-in Korean, English and Japanese arrays.

The texts live in tools/texts/<language>.py, one module per language, each holding the rows of every
table in ID order (the mission lines grouped by scene). Run from anywhere:

    python3 tools/make_texts.py

Outputs (all committed): resources/StringData.csv, resources/UiStringData.csv,
resources/MURV_GameStringData.csv, resources/MURV_FoodPetStringData.csv,
resources/MURV_MissionStringData.csv, and core/<table>.cpp for the five tables.

Inside the tables a line break is written as a real line break; the CSV cannot hold one (every line
break ends a row), so it stores backslash-n there and the loader turns it back into a line break.
"""
import importlib.util
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXTS = ROOT / "tools" / "texts"

# Column j is language id j.
LANGUAGES = [
    ("ko", "Korean"), ("en", "English"), ("ja", "Japanese"), ("zh_hans", "Chinese (simplified)"),
    ("zh_hant", "Chinese (traditional)"), ("de", "German"), ("it", "Italian"), ("es", "Spanish"),
    ("fr", "French"), ("id", "Indonesian"), ("pt", "Portuguese"), ("vi", "Vietnamese"),
    ("tr", "Turkish"), ("th", "Thai"), ("ru", "Russian"), ("hi", "Hindi"),
]

# (class, resource, header, generated source)
TABLES = [
    ("StringData", "StringData", "core/string_data.hpp", "core/string_data.cpp"),
    ("UiStringData", "UiStringData", "core/ui_string_data.hpp", "core/ui_string_data.cpp"),
    ("GameStringData", "MURV_GameStringData", "core/game_string_data.hpp", "core/game_string_data.cpp"),
    ("FoodPetStringData", "MURV_FoodPetStringData", "core/food_pet_string_data.hpp",
     "core/food_pet_string_data.cpp"),
    ("MissionStringData", "MURV_MissionStringData", "core/mission_string_data.hpp",
     "core/mission_string_data.cpp"),
]

HEADER_LINES = 14


def load_language(code):
    path = TEXTS / f"{code}.py"
    if not path.exists():
        return None
    spec = importlib.util.spec_from_file_location(f"texts_{code}", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.TABLES


def enum_names(header):
    text = (ROOT / header).read_text(encoding="utf-8")
    body = re.search(r"enum ID \{(.*?)\};", text, re.S).group(1)
    return re.findall(r"^\s*(k\w+),\s*$", body, re.M)


def mission_layout(names):
    """Scene -> line numbers, in row order, from the enum names kString_<scene>_<line>."""
    layout = {}
    for name in names:
        scene, line = name[len("kString_"):].split("_")
        layout.setdefault(int(scene), []).append(int(line))
    return layout


def rows_of(table, names, code, tables):
    rows = tables[table]
    if table == "MissionStringData":
        layout = mission_layout(names)
        if sorted(rows) != sorted(layout):
            sys.exit(f"{code}: {table} scenes {sorted(rows)} differ from {sorted(layout)}")
        flat = []
        for scene, lines in layout.items():
            if len(rows[scene]) != len(lines):
                sys.exit(f"{code}: {table} scene {scene} has {len(rows[scene])} lines, needs {len(lines)}")
            flat.extend(rows[scene])
        rows = flat
    if len(rows) != len(names):
        sys.exit(f"{code}: {table} has {len(rows)} rows, needs {len(names)}")
    for i, text in enumerate(rows):
        if not isinstance(text, str) or not text:
            sys.exit(f"{code}: {table} row {i} ({names[i]}) is empty")
        for bad in ('"', "\\", "\r", "\t"):
            if bad in text:
                sys.exit(f"{code}: {table} row {i} ({names[i]}) holds {bad!r}")
    return rows


def csv_cell(text):
    cell = text.replace("\n", "\\n")
    if "," in cell or cell != cell.strip(" "):
        cell = '"' + cell + '"'
    return cell


def write_csv(resource, table, columns, count):
    lines = [
        f"Dorvana text table {table}: {count} rows from line {HEADER_LINES} on; column j is language id j",
        "Written by tools/make_texts.py; edit the tables in tools/texts and run it again",
        "Cells holding a comma or blanks at either end are quoted; a line break is written as \\n",
        ",".join(code for code, _ in LANGUAGES),
        ",".join(name for _, name in LANGUAGES),
    ]
    lines += ["#"] * (HEADER_LINES - len(lines))
    for i in range(count):
        lines.append(",".join(csv_cell(col[i]) if col else "" for col in columns))
    (ROOT / "resources" / f"{resource}.csv").write_text("\n".join(lines) + "\n", encoding="utf-8")


def cpp_literal(text):
    return '"' + text.replace("\n", "\\n") + '"'


def write_cpp(table, source, names, ko, en, ja):
    def array(var, rows):
        out = [f"constexpr std::array<std::string_view, {table}::Count> {var} = {{"]
        out += [f"    {cpp_literal(t)},  // {n}" for t, n in zip(rows, names)]
        out.append("};")
        return "\n".join(out)

    header = pathlib.Path(source).with_suffix(".hpp").as_posix()
    text = f"""// Written by tools/make_texts.py from the tables in tools/texts; edit them there and run it again.
#include "{header}"

#include <string_view>

namespace {{

{array("kEnglish", en)}

{array("kKorean", ko)}

{array("kJapanese", ja)}

}}  // namespace

const std::array<stStringData, {table}::Count> {table}::data = MakeTextRows(kEnglish);
const std::array<stStringData, {table}::Count> {table}::korData = MakeTextRows(kKorean);
const std::array<stStringData, {table}::Count> {table}::japData = MakeTextRows(kJapanese);
std::array<stStringData, {table}::Count> {table}::multi_data = MakeTextRows(kEnglish);
"""
    (ROOT / source).write_text(text, encoding="utf-8")


def main():
    languages = {code: load_language(code) for code, _ in LANGUAGES}
    for code in ("ko", "en", "ja"):
        if languages[code] is None:
            sys.exit(f"the built-in language {code} has no table module")
    missing = [code for code, tables in languages.items() if tables is None]
    for table, resource, header, source in TABLES:
        names = enum_names(header)
        columns = []
        for code, _ in LANGUAGES:
            tables = languages[code]
            columns.append(rows_of(table, names, code, tables) if tables is not None else None)
        write_csv(resource, table, columns, len(names))
        write_cpp(table, source, names, columns[0], columns[1], columns[2])
    if missing:
        print("languages without a table module (their cells are left empty):", ", ".join(missing))


if __name__ == "__main__":
    main()
