#!/usr/bin/env python3
"""Writes the kitchen's content: resources/Store_Pos/store_pos.json (the layout's places and serve lines, in
world units of the kitchen camera: orthographic size 18 on a 1280 x 720 screen, so x about -32..32 and
y -18..18) and resources/Kitchen/templates.json (every kitchen template with its named children, components
and clips, the clip libraries with their lengths as data, and the sprite names of the atlases).

Template data, per node: "pos", "scale", "active", "sprite" ("collection/name"), "anim" (an animator on the
clip library "library", starting "clip", with an Anim_Item), "collider" ([w, h]), "button" (a touch button),
"text" (a text mesh), "ui" (a UI sprite or label; a sprite's "alpha" is its starting alpha), "components"
(game components by name), "children".
A clip row is [name, frames, fps, "loop" | "once"]; its length is frames / fps seconds.

    python3 tools/make_kitchen_content.py
"""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
STORE_POS = ROOT / "resources" / "Store_Pos" / "store_pos.json"
TEMPLATES = ROOT / "resources" / "Kitchen" / "templates.json"

# ---------------------------------------------------------------- the layout

# Corridors of the server's walk. Serve points of stations sit exactly on them.
HIGHEST_SERVE_Y = 12.5
HIGH_SERVE_Y = 8.0
CENTER_SERVE_Y = 3.0
LOW_SERVE_Y = -16.0
LOW_SERVE_X = -3.0
HIGH_SERVE_X = 27.0
CENTER_SERVE_X = 12.0

STORE_POS_CHILDREN = {
    # serve lines and grid anchors
    "serve_high_x_low_y": [HIGH_SERVE_X, LOW_SERVE_Y, 0],
    "serve_low_x_high_y": [LOW_SERVE_X, HIGH_SERVE_Y, 0],
    "serve_center_x_center_y": [CENTER_SERVE_X, CENTER_SERVE_Y, 0],
    "serve_highest_y": [0, HIGHEST_SERVE_Y, 0],
    "chair_start_pos": [-14.5, 5, 0],
    "table_start_pos": [-10, 5, 0],
    # background pieces (drawn behind everything)
    "back_pos": [0, 0, 20],
    "back_down_pos": [0, -12, 15],
    "back_mid_pos": [12, 5, 12],
    "center_table_pos": [15.5, 3, 8],
    # top row, above the HIGH_SERVE_Y corridor
    "mixer_pos_1": [-8.0, 11, 0],
    "mixer_pos_2": [-5.4, 11, 0],
    "fruit_pos_1": [-2.8, 11, 0],
    "fruit_pos_2": [-0.2, 11, 0],
    "coke_maker_pos": [2.4, 11, 0],
    "sprite_maker_pos": [5.0, 11, 0],
    "hotdog_maker_pos": [7.6, 11, 0],
    "skewer_maker_pos": [10.2, 11, 0],
    "rice_maker_pos": [12.8, 11, 0],
    "rightside_food_table_pos_1": [15.4, 11, 0],
    "rightside_food_table_pos_2": [18.0, 11, 0],
    "rightside_food_table_pos_3": [20.6, 11, 0],
    # the grandma's ready shelves, right of the HIGH_SERVE_X corridor
    "center_table_ready_pos_1": [29.5, 12.2, 0],
    "center_table_ready_pos_2": [29.5, 10.4, 0],
    "center_table_ready_pos_3": [29.5, 8.6, 0],
    "center_table_ready_pos_4": [29.5, 6.8, 0],
    # the fried dishes' panels, right of the HIGH_SERVE_X corridor
    "leftside_food_table_pos_1": [29.5, 4.0, 0],
    "leftside_food_table_pos_2": [29.5, 1.2, 0],
    "leftside_food_table_pos_3": [29.5, -1.6, 0],
    # the island between the HIGH_SERVE_Y and CENTER_SERVE_Y corridors
    "center_food_left_pos": [8.0, 5.5, 0],
    "center_food_right_pos": [11.0, 5.5, 0],
    "center_food_bingsu_pos": [14.0, 5.5, 0],
    "service_food_maker_pos": [17.0, 5.5, 0],
    "magic_sauce_pos": [20.0, 5.5, 0],
    "icecream_maker_pos": [23.0, 5.5, 0],
    # below the CENTER_SERVE_Y corridor: boilers and the sauce pots
    "leftside_cook_pos_1": [8.0, 0.5, 0],
    "leftside_cook_pos_2": [11.0, 0.5, 0],
    "leftside_cook_pos_3": [14.0, 0.5, 0],
    "red_beans_pos": [19.0, 0.5, 0],
    # above the LOW_SERVE_Y corridor: fryers, pot machines and their shelves
    "rightside_cook_pos_1": [0.0, -12.5, 0],
    "rightside_cook_pos_2": [3.0, -12.5, 0],
    "rightside_cook_pos_3": [6.0, -12.5, 0],
    "ppoki_maker_pos": [10.0, -12.5, 0],
    "fish_cake_maker_pos": [13.5, -12.5, 0],
    "bottom_table_ready_pos_1": [17.0, -12.5, 0],
    "bottom_table_ready_pos_2": [19.5, -12.5, 0],
    "bottom_table_ready_pos_3": [22.0, -12.5, 0],
    "bottom_table_ready_pos_4": [24.5, -12.5, 0],
    "trashbin_pos": [29.5, -15.0, 0],
    # the alarm button's place (a hint-arrow target) and the sign board decoration
    "alarm_pos": [12.0, 15.22, 0],
    "sign_board_pos": [-22.0, 14.0, 0],
}

# ---------------------------------------------------------------- templates

CLIPS = {}        # library -> [[name, frames, fps, wrap]]
ATLASES = {}      # atlas -> [[sprite, width, height]]
COLLECTIONS = {}  # collection -> [sprite]
TEMPLATES_OUT = []


def clips(library, rows):
    """Adds clip rows to a library, once each; returns the library name."""
    have = CLIPS.setdefault(library, [])
    names = {r[0] for r in have}
    for row in rows:
        if row[0] not in names:
            have.append(list(row))
            names.add(row[0])
    return library


def loop(name, frames=4, fps=8):
    return [name, frames, fps, "loop"]


def once(name, frames=6, fps=12):
    return [name, frames, fps, "once"]


def atlas(name, sprites):
    rows = ATLASES.setdefault(name, [])
    have = {r[0] for r in rows}
    for sprite in sprites:
        entry = sprite if isinstance(sprite, list) else [sprite, 100, 100]
        if entry[0] not in have:
            rows.append(entry)
            have.add(entry[0])


def template(path, **node):
    node["path"] = path
    TEMPLATES_OUT.append(node)
    return node


def child(name, **node):
    node["name"] = name
    return node


def anim(library, clip):
    return {"library": library, "clip": clip}


def touch_rect(width, height):
    """The "sp" (top left) and "ep" (bottom right) corners of a station's touch rectangle."""
    return [child("sp", pos=[-width / 2, height / 2, 0]), child("ep", pos=[width / 2, -height / 2, 0])]


COOK_CLIPS = [loop("ready"), loop("ing"), loop("ing_1"), loop("ing_2"), loop("done"), loop("done_1"),
              loop("done_2"), loop("burnt"), loop("burnt_1"), loop("burnt_2")]
UPS = ["", "_up1", "_up2", "_up3"]


def station(path, width, height, library, first_clip, rows, extra_children=()):
    clips(library, rows)
    return template(path, anim=anim(library, first_clip),
                    children=touch_rect(width, height) + list(extra_children))


def cooker_children():
    return [child("timer", pos=[0, 2.2, -0.1]), child("food_pos", pos=[0, 0.3, -0.05])]


def build_stations():
    # Boilers and fryers, plain and special-timer forms.
    for kind in ("boil_maker", "fry_maker"):
        for n in ("", "_2", "_3"):
            for special in ("", "_s"):
                station(f"Store_Data/System/{kind}{n}{special}", 2.6, 3.0, f"{kind}{special}", "ready",
                        COOK_CLIPS, cooker_children())
    # Ready shelves of the grandma and of the pot machines.
    for n in ("", "_2", "_3", "_4"):
        station(f"Store_Data/System/center_table_ready{n}", 2.4, 1.6, "table_ready", "off",
                [loop("off", 1, 1), loop("on", 1, 1)], [child("food_pos", pos=[0, 0.2, -0.05])])
        station(f"Store_Data/System/bottom_table_ready{n}", 2.2, 2.0, "table_ready", "off",
                [loop("off", 1, 1), loop("on", 1, 1)], [child("food_pos", pos=[0, 0.2, -0.05])])
    # The trash bin with its water, grinder and the no-waste sign.
    clips("trashbin_grinder", [loop("grinder", 6, 12)])
    station("Store_Data/System/trashbin", 3.0, 3.0, "trashbin", "trash_0",
            [loop("trash_0", 1, 1), loop("trash_1", 1, 1), loop("trash_2", 1, 1)],
            [child("tap_water", active=False, anim=anim("trashbin", "trash_0")),
             child("grinder", active=False, anim=anim("trashbin_grinder", "grinder")),
             child("nofood", active=False, sprite="trashbin/nofood")])
    COLLECTIONS.setdefault("trashbin", []).append("nofood")
    # Food panels (one template per upgrade level where the dish has upgrades).
    panels = [
        ("Food_Data/Soondae/soondae_panel", True, 2.6, 2.4),
        ("Food_Data/Kimbob/kimbob_panel", True, 2.6, 2.4),
        ("Food_Data/Fry_1/fry_panel_1_0", True, 2.4, 2.4),
        ("Food_Data/Fry_2/fry_panel_2_0", True, 2.4, 2.4),
        ("Food_Data/Fry_3/fry_panel_3_0", False, 2.4, 2.4),
        ("Food_Data/Noodle_1/noodle_panel_1_0", True, 2.4, 3.0),
        ("Food_Data/Noodle_2/noodle_panel_2_0", True, 2.4, 3.0),
        ("Food_Data/Noodle_3/noodle_panel_3_0", False, 2.4, 3.0),
        ("Food_Data/Rice/rice_panel_0", False, 2.4, 3.0),
        ("Food_Data/Fruit_1/fruit_panel_1_0", True, 2.4, 3.0),
        ("Food_Data/Fruit_2/fruit_panel_2_0", True, 2.4, 3.0),
        ("Food_Data/System/Coke/coke_panel_0", False, 2.4, 3.0),
        ("Food_Data/System/Sprite/sprite_panel_0", False, 2.4, 3.0),
        ("Food_Data/Hotdog/hotdog_panel_0", True, 2.4, 3.0),
        ("Food_Data/Skewer/skewer_panel_0", True, 2.4, 3.0),
        ("Food_Data/System/Icecream/icecream_panel_0", True, 2.6, 2.4),
    ]
    for path, upgrades, w, h in panels:
        base = path.rsplit("/", 1)[1]
        for up in (UPS if upgrades else [""]):
            station(path + up, w, h, base + up, "off", [loop("off", 1, 1), loop("on", 4, 8)],
                    [child("food_pos", pos=[0, 0.3, -0.05])])
    # Machines.
    machine = [loop("on", 4, 8), loop("off", 1, 1)]
    station("Food_Data/Ppoki/ppoki_panel", 3.0, 3.0, "ppoki_panel", "off",
            machine + [loop("on" + up, 4, 8) for up in UPS[1:]], [child("food_pos", pos=[0, 0.3, -0.05])])
    station("Food_Data/Fish_Cake/fish_cake_panel", 3.0, 3.0, "fish_cake_panel", "off", machine,
            [child("food_pos", pos=[0, 0.3, -0.05])])
    station("Food_Data/System/Service_Food/service_food_maker_2", 2.6, 2.4, "service_food_maker", "off", machine,
            [child("food_pos", pos=[0, 0.3, -0.05])])
    for n in ("", "_2"):
        station(f"Food_Data/System/Bingsu/center_food_bingsu{n}", 2.6, 2.4, f"center_food_bingsu{n}", "off",
                machine + COOK_CLIPS, [child("food_pos", pos=[0, 0.3, -0.05])])
    mixer = [loop("mixer_off", 1, 1)] + [loop(f"mixer_on_{k}{up}", 4, 12) for k in (1, 2) for up in UPS]
    station("Food_Data/System/Mixer/mixer", 2.4, 3.0, "mixer", "mixer_off", mixer,
            [child("food_pos", pos=[0, 0.3, -0.05])])
    station("Food_Data/System/red_beans", 3.0, 2.4, "red_beans", "off", machine,
            [child("food_pos", pos=[0, 0.3, -0.05])])
    station("Food_Data/System/magic_sauce", 2.6, 2.4, "magic_sauce", "off", machine,
            [child("one_time_magic_sauce", active=False, sprite="magic_sauce/one_time_magic_sauce"),
             child("food_pos", pos=[0, 0.3, -0.05])])
    COLLECTIONS.setdefault("magic_sauce", []).append("one_time_magic_sauce")


def build_store_pieces():
    chair = [loop(n, 1, 1) for n in ("chair", "chair2", "chair3", "chair4", "chair_smell", "chair2_smell",
                                      "chair3_smell", "chair4_smell", "chair_empty")]
    clips("chair", chair)
    template("Store_Data/Store_0/chair", anim=anim("chair", "chair"),
             children=[child("dirty", active=False, anim=anim("chair", "chair_smell"))])
    clips("table_color", [loop("desk", 1, 1), loop("desk_smell", 1, 1), loop("desk_vip", 1, 1),
                          loop("desk_telephone", 1, 1), loop("desk_telephone_ring", 4, 8)])
    template("Store_Data/Store_0/table_color", anim=anim("table_color", "desk"))
    COLLECTIONS.setdefault("store_0", []).extend(["back_0", "kimbob_lid", "back_down", "back_mid", "center_table",
                                                  "sign_board"])
    template("Store_Data/Store_0/back_0", sprite="store_0/back_0",
             children=[child("kimbob_lid", sprite="store_0/kimbob_lid", pos=[11, 5.5, -0.1])])
    template("Store_Data/Store_0/back_down", sprite="store_0/back_down")
    template("Store_Data/Store_0/back_mid", sprite="store_0/back_mid")
    template("Store_Data/Store_0/center_table", sprite="store_0/center_table")
    template("Store_Data/Store_0/sign_board", sprite="store_0/sign_board")


def build_game_pieces():
    clips("check_mark", [once("check", 6, 12), loop("off", 1, 1)])
    template("Game/check_mark", anim=anim("check_mark", "off"))
    clips("food_steam", [loop("steam_small", 6, 8), loop("steam_mid", 6, 8), loop("steam_large", 6, 8)])
    template("Game/food_steam", anim=anim("food_steam", "steam_small"))


def button(path, pos, sprite):
    COLLECTIONS.setdefault("buttons", []).append(sprite)
    template(path, pos=pos, sprite="buttons/" + sprite, collider=[3, 3], button=True)


def build_game_objects():
    # Energy bars over the guests: the fill "hp" and the freeze and alarm marks.
    COLLECTIONS.setdefault("hp", []).extend(["hp_bg", "hp_bg_boss", "hp_bg_boss2", "hp", "freeze", "alarm_flag"])
    for name in ("hp_bg", "hp_bg_boss", "hp_bg_boss2"):
        template("Game/" + name, sprite="hp/" + name, components=["Hp_control"],
                 children=[child("hp", sprite="hp/hp", pos=[-1.2, 0, -0.01]),
                           child("freeze", sprite="hp/freeze", active=False, pos=[1.6, 0, -0.02]),
                           child("alarm_flag", sprite="hp/alarm_flag", active=False, pos=[0, 1.0, -0.02])])
    digits = [loop(str(d), 1, 1) for d in range(10)] + [loop("f" + str(d), 1, 1) for d in range(10)] + \
        [loop(":", 1, 1), loop("f:", 1, 1)]
    clips("mission_timer", digits)
    COLLECTIONS.setdefault("mission_timer", []).append("addtional")
    template("Game/mission_timer", pos=[0, 15.86, 0],
             children=[child(f"time_{i}", pos=[-2.4 + 1.2 * i + (0.6 if i > 1 else 0), 0, 0],
                             anim=anim("mission_timer", "0")) for i in range(4)] +
             [child("time_:", pos=[0, 0, 0], anim=anim("mission_timer", ":")),
              child("addtional", pos=[4.2, 0, 0], active=False, sprite="mission_timer/addtional")])
    template("Game/text_message", text="", components=["HP_Text_control"])
    COLLECTIONS.setdefault("game", []).extend(["combo_bonus", "focus_panel"])
    template("Game/combo_bonus", sprite="game/combo_bonus")
    clips("life_up", [loop("life_up", 4, 8), once("life_up_once", 6, 12), once("booster_effect", 8, 12)])
    template("Game/life_up", anim=anim("life_up", "life_up"))
    clips("speech_bubble", [loop("on", 1, 1), loop("on_2", 1, 1), loop("off", 1, 1), loop("off_2", 1, 1),
                            once("on_ok", 6, 12), once("on_2_ok", 6, 12)])
    template("Game/speech_bubble", anim=anim("speech_bubble", "on"), children=[child("food", pos=[0, 0.3, -0.01])])
    effects = ["fast_moving_effect", "food_done_effect", "gold", "magic_sauce_use_effect",
               "magic_sauce_appear_effect", "magic_sauce_effect", "water_down", "change_food", "bear_change",
               "bear_change_2", "emoti_dirty", "emoti_fear", "emoti_police", "emoti_angry", "stun",
               "check_food_effect", "chef_make_soondae_effect", "chef_make_kimbob_effect"]
    effects += [f"food_done_{c}{icon}" for c in ("blue", "red", "purple") for icon in ("", "_icon")]
    effects += [f"magic_stone_{k}_effect" for k in range(1, 6)]
    clips("food_effect", [once(e, 8, 12) for e in effects])
    template("Game/food_effect", anim=anim("food_effect", "food_done_effect"))
    clips("awesome_effect", [once("awesome", 8, 12), once("great", 8, 12), once("good", 8, 12)])
    template("Game/awesome_effect", anim=anim("awesome_effect", "good"))
    clips("timer", [loop(f"timer_{k}", 1, 1) for k in range(13)])
    template("Game/timer", anim=anim("timer", "timer_0"))
    # The kitchen's touch buttons at their places on a 16:10 screen; the set-up moves them on taller ones.
    button("Game/pause_button", [29.5, 15.22, 0], "pause")
    button("Game/slow_motion_button", [-10.3, 15.22, -1], "slow_motion")
    button("Game/alarm_button", [12, 15.22, -1], "alarm")
    button("Game/giftbox_button", [17.5, 15.22, -1], "giftbox")
    button("Game/energy_drink_button", [22, 15.22, -1], "energy_drink")
    button("Game/dj_button", [-27, -14.22, -1], "djbutton")
    button("Game/tree_button", [-27, -7.3, 0], "tree")
    template("Game/focus_panel", sprite="game/focus_panel")
    clips("arrow", [loop("on", 4, 8), once("on_once", 8, 8)])
    template("Game/arrow", anim=anim("arrow", "on"))
    clips("chef_grandma", [loop("idle", 4, 6), loop("making", 4, 8), once("goodjob", 8, 12)])
    COLLECTIONS.setdefault("chef_grandma", []).extend(["effect", "santa", "rudolph"])
    template("Game/chef_grandma", pos=[24.5, 11, 0], anim=anim("chef_grandma", "idle"),
             children=[child("effect", active=False, sprite="chef_grandma/effect", pos=[0, 3, -0.01]),
                       child("santa", active=False, sprite="chef_grandma/santa", pos=[0, 2.2, -0.02]),
                       child("rudolph", active=False, sprite="chef_grandma/rudolph", pos=[0, 2.2, -0.02])])


PLATE_CLIPS = [loop(f"mid_{k}{up}", 1, 1) for k in range(4) for up in UPS] + [loop("end" + up, 1, 1) for up in UPS]

# Dish pictures: (path, takes the upgrade suffix).
DISHES = [
    ("Food_Data/System/Service_Food/service_food_0", False),
    ("Food_Data/Fry_1/fry_com_1_0", True), ("Food_Data/Fry_1/fry_1_0", True), ("Food_Data/Fry_1/fry_com_1_table", True),
    ("Food_Data/Fry_2/fry_com_2_0", True), ("Food_Data/Fry_2/fry_2_0", True), ("Food_Data/Fry_2/fry_com_2_table", True),
    ("Food_Data/Fry_3/fry_com_3_0", False), ("Food_Data/Fry_3/fry_3_0", False),
    ("Food_Data/Noodle_1/noodle_com_1_0", True), ("Food_Data/Noodle_1/noodle_1_0", True),
    ("Food_Data/Noodle_2/noodle_com_2_0", True), ("Food_Data/Noodle_2/noodle_2_0", True),
    ("Food_Data/Noodle_3/noodle_com_3_0", False), ("Food_Data/Noodle_3/noodle_3_0", False),
    ("Food_Data/Fruit_1/fruit_com_1_0", True), ("Food_Data/Fruit_1/fruit_1_0", True),
    ("Food_Data/Fruit_2/fruit_com_2_0", True), ("Food_Data/Fruit_2/fruit_2_0", True),
    ("Food_Data/Kimbob/kimbob_0", True), ("Food_Data/Kimbob/kimbob_table", True),
    ("Food_Data/Soondae/soondae_0", True), ("Food_Data/Soondae/soondae_table", True),
    ("Food_Data/Ppoki/ppoki_0", True), ("Food_Data/Ppoki/ppoki_0_top", True), ("Food_Data/Ppoki/ppoki_table", True),
    ("Food_Data/Fish_Cake/fish_cake_0", True), ("Food_Data/Fish_Cake/fish_cake_0_top", True),
    ("Food_Data/Fish_Cake/fish_cake_table", True),
    ("Food_Data/Rice/rice_0", False),
    ("Food_Data/System/Bingsu/patbingsu_0", True), ("Food_Data/System/Bingsu/bingsu_0", False),
    ("Food_Data/System/Icecream/icecream_0", True),
    ("Food_Data/Hotdog/hotdog_com_0", True), ("Food_Data/Hotdog/hotdog_0", True),
    ("Food_Data/Skewer/skewer_com_0", True), ("Food_Data/Skewer/skewer_0", True),
]


def build_foods():
    clips("plate", PLATE_CLIPS)
    for path, upgrades in DISHES:
        for up in (UPS if upgrades else [""]):
            template(path + up, anim=anim("plate", "mid_0" + up))
    # System pictures that use the food records.
    clips("pay_money", [loop(n, 4, 8) for n in ("money", "gold1", "gold2", "stone", "card", "event0", "event1")])
    template("Food_Data/System/pay_money", anim=anim("pay_money", "money"))
    for name in ("burnt", "trash", "question", "gift_box", "energy_drink"):
        clips("system_" + name, [loop(name, 4, 8)] + PLATE_CLIPS)
        template("Food_Data/System/" + name, anim=anim("system_" + name, name))


GUEST_CLIPS = [loop("in_line_waiting", 4, 6), loop("angry_in_line_waiting", 4, 8), loop("think_order", 4, 6),
               loop("angry_sit", 4, 8), loop("sit_ready_to_order", 4, 6), loop("check_please", 4, 6),
               loop("eating", 4, 8), loop("fast_eating", 4, 12), once("special_action", 8, 12)]
GUEST_NAMES = ["m_univ", "w_univ", "prin", "h_musician", "sports", "police", "diet", "m_rectal", "rich_girl",
               "fellow", "iron_bag", "bear", "fellow_prin", "rich_girl_musician", "drunken_man", "bear_2", "t1000",
               "baby", "flower", "math", "thief", "telephone", "guest_23"]
PET_NAMES = ["ice", "prin", "ggang"]


def guest_template(kind):
    return f"Game/Guest/guest_{kind}"


def character_template(index):
    return f"Game/Character/character_{index}"


def pet_template(index):
    return f"Game/Pet/pet_{index}"


def build_people():
    for kind in range(1, 24):
        library = "guest_" + GUEST_NAMES[kind - 1]
        clips(library, GUEST_CLIPS)
        template(guest_template(kind), anim=anim(library, "in_line_waiting"))
    walks = []
    for walk in ("idle", "back_walk", "front_walk", "side_walk"):
        for hands in ("", "_1h", "_2h"):
            walks.append(loop(walk + hands, 4, 8 if walk != "idle" else 4))
    for index in range(9):
        library = f"character_{index}"
        clips(library, walks + [loop("health", 4, 6)])
        template(character_template(index), anim=anim(library, "idle"))
    ATLASES.setdefault("game_ui", [])
    atlas("game_ui", ["pet_gauge", "pet_gauge_back"])
    for index, name in enumerate(PET_NAMES):
        library = f"pet_{name}"
        clips(library, [loop(name + "_charge", 4, 6), loop(name + "_idle", 4, 6)])
        template(pet_template(index), anim=anim(library, name + "_idle"),
                 children=[child("Gauge_Back", pos=[0, -2.2, -0.01],
                                 ui={"type": "sprite", "atlas": "game_ui", "sprite": "pet_gauge_back",
                                     "size": [2.4, 0.4]}),
                           child("Gauge", pos=[0, -2.2, -0.02],
                                 ui={"type": "filled", "atlas": "game_ui", "sprite": "pet_gauge", "fill": 1,
                                     "size": [2.4, 0.4]})])


def build_hud():
    """The kitchen's HUD node of "GameScene": score, score-goal bar with three star flags, slow-motion bar,
    guest counter with its "+1" pulse."""
    atlas("game_ui", ["score_goal_bg", "score_goal_gauge", "flag", "slow_motion_bg", "slow_motion_gauge", "plus1",
                      "guest_icon", "screen", "loading"])
    clips("hud_star", [loop("star", 6, 8)])
    # The score-goal bar runs from its node's x = 0 to 122 (the flags stand at score / goal3 * 122 along it);
    # both bars are drawn at twice that in UI pixels, so that the flags and stars read at a glance.
    flags = [child(f"Flag{k}", pos=[0 if k < 3 else 122, 19, 0],
                   ui={"type": "sprite", "atlas": "game_ui", "sprite": "flag", "size": [16, 22]},
                   children=[child("Star", active=False, pos=[0, 4, 0], anim=anim("hud_star", "star"))])
             for k in (1, 2, 3)]
    NODES["GameUI"] = {
        "name": "GameUI",
        "pos": [0, 0, 0],
        "components": ["GameUserInterface"],
        "children": [
            child("Score", pos=[-540, 322, 0], ui={"type": "label", "text": "0", "size": [200, 40]}),
            child("GuestNumber", pos=[-540, 278, 0], ui={"type": "label", "text": "0", "size": [160, 40]},
                  children=[child("Plus1", pos=[90, 0, 0],
                                  ui={"type": "sprite", "atlas": "game_ui", "sprite": "plus1", "size": [48, 36],
                                      "alpha": 0},
                                  components=[{"type": "TweenScale", "from": [1.5, 1.5, 1], "to": [1, 1, 1],
                                               "duration": 0.5},
                                              {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.8}])]),
            child("ScoreGoal", pos=[-400, 290, 0], scale=[2, 2, 1], active=False,
                  children=[child("Back", pos=[61, 0, 0],
                                  ui={"type": "sprite", "atlas": "game_ui", "sprite": "score_goal_bg",
                                      "size": [130, 18]}),
                            child("Gauge", pos=[61, 0, 0],
                                  ui={"type": "filled", "atlas": "game_ui", "sprite": "score_goal_gauge", "fill": 0,
                                      "size": [122, 12]})] + flags),
            child("SlowMotionGoal", pos=[-400, 248, 0], scale=[2, 2, 1],
                  children=[child("Back", pos=[61, 0, 0],
                                  ui={"type": "sprite", "atlas": "game_ui", "sprite": "slow_motion_bg",
                                      "size": [130, 10]}),
                            child("Gauge", pos=[61, 0, 0],
                                  ui={"type": "filled", "atlas": "game_ui", "sprite": "slow_motion_gauge",
                                      "fill": 0, "size": [122, 7]})]),
        ],
    }


NODES = {}


def main():
    build_stations()
    build_store_pieces()
    build_game_pieces()
    build_game_objects()
    build_foods()
    build_people()
    build_hud()
    STORE_POS.parent.mkdir(parents=True, exist_ok=True)
    TEMPLATES.parent.mkdir(parents=True, exist_ok=True)
    STORE_POS.write_text(json.dumps({"children": STORE_POS_CHILDREN}, indent=1) + "\n")
    out = {"clips": CLIPS, "collections": COLLECTIONS, "atlases": ATLASES, "templates": TEMPLATES_OUT,
           "nodes": NODES}
    TEMPLATES.write_text(json.dumps(out, indent=None, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
