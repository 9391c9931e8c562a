#!/usr/bin/env python3
"""Writes the game's stage data under resources/Stages/: the stage index, every stage file the game
reaches, and the food statistics. The output is committed; run this again after changing the tables
here, from the repository root or anywhere (paths are relative to this file):

    python3 tools/make_stages.py

Standard library only. The draws come from one seeded generator per stage, so the output is the same
on every run.

Every stage whose countdown loses it (MISSION_TIME, MISSION_FIXED_CHAIR_TIME) is checked before anything
is written: its last guest must arrive, at the kitchen's own arrival gaps, well before the countdown
ends. Every normal stage is checked against the limits of its guest mix (see DISRUPTIVE_KINDS below). A
stage that breaks either stops the run and nothing is written.

The normal stages are checked by machine as well, by playing them: `dorvana-stage-curve` (tools/
stage_curve.cpp) runs each through the play bot and prints whether it wins, with score and stars
(`dorvana-stage-curve 100000 100005` for the mission stages, `--runs 20` for twenty seeds, `--losses`
for the guests lost). Run it after changing the tables here.
"""

import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Stages")

NORMAL_STAGES = 60          # the default stage lock and stage limit
RANKING_STAGES = range(10000, 10010)
TIME_LIMIT_STAGE = 20000
MISSION_STAGE_BASE = 100000
MISSION_GROUPS = 1          # group 0 opens at a progress of 55; group 1 needs 100 normal stages

# Missions of the stage files.
MISSION_DONOT_DROP = 1
MISSION_TIME = 2
MISSION_NO_GAMEOVER = 3
MISSION_FIXED_CHAIR = 4
MISSION_FIXED_CHAIR_TIME = 5
# Missions whose countdown loses the stage when it runs out. (MISSION_NO_GAMEOVER only closes the door.)
TIMED_MISSIONS = (MISSION_TIME, MISSION_FIXED_CHAIR_TIME)

# The kitchen's seconds between arrivals, cycled: one table for stages below 100, one from 100 on. A
# wave comes once its gap has passed since the one before and the waiting line has room, so these
# sums are the earliest moments the waves can arrive.
ARRIVAL_GAPS_BELOW_100 = [2, 5, 5, 4, 2, 5, 4, 7, 4, 5]
ARRIVAL_GAPS_FROM_100 = [2, 6, 7, 7, 5, 6, 7, 7, 6, 5]
# What the last guests need after they arrive: the wait in line, the walk, thinking, every course
# cooked and eaten, paying.
FINISH_ALLOWANCE = 40

# ---------------------------------------------------------------- food statistics
# name: (eating time, making time, price, price at upgrade 1, 2, 3)
# Making times: supply foods 0 (a station holding a food with no making time hands it out); machine and
# pot foods above their largest upgrade help (ppoki speed and mixer levels take up to 5 s off, the
# blender halves what is left); fried and noodle dishes above the 10.5 s help of a level-7 cooker;
# the service food above the 9 s that its booster takes off; the grandma's dishes above the chef's help.
FOODS = [
    ("SERVICE_FOOD", 4, 12, 5, 6, 7, 8),
    ("FRY_1", 0, 0, 0, 0, 0, 0),
    ("FRY_COM_1", 8, 14, 20, 24, 28, 34),
    ("FRY_2", 0, 0, 0, 0, 0, 0),
    ("FRY_COM_2", 8, 15, 24, 28, 33, 40),
    ("FRY_3", 0, 0, 0, 0, 0, 0),
    ("FRY_COM_3", 8, 16, 28, 33, 38, 45),
    ("NOODLE_1", 0, 0, 0, 0, 0, 0),
    ("NOODLE_COM_1", 9, 14, 22, 26, 31, 37),
    ("NOODLE_2", 0, 0, 0, 0, 0, 0),
    ("NOODLE_COM_2", 9, 15, 26, 31, 36, 43),
    ("NOODLE_3", 0, 0, 0, 0, 0, 0),
    ("NOODLE_COM_3", 9, 16, 30, 35, 41, 48),
    ("FRUIT_1", 0, 0, 0, 0, 0, 0),
    ("FRUIT_COM_1", 5, 7, 14, 17, 20, 24),
    ("FRUIT_2", 0, 0, 0, 0, 0, 0),
    ("FRUIT_COM_2", 5, 8, 16, 19, 22, 26),
    ("KIMBOB", 7, 13, 12, 14, 17, 20),
    ("SOONDAE", 7, 13, 12, 14, 17, 20),
    ("PPOKI", 6, 9, 10, 12, 14, 17),
    ("FISH_CAKE", 6, 9, 10, 12, 14, 17),
    ("RICE", 6, 0, 8, 9, 10, 12),
    ("BINGSU", 0, 10, 0, 0, 0, 0),
    ("POTBINGSU", 6, 0, 16, 19, 22, 26),
    ("ICECREAM", 4, 0, 8, 10, 12, 14),
    ("COKE", 3, 0, 5, 6, 7, 8),
    ("SPRITE", 3, 0, 5, 6, 7, 8),
    ("HOTDOG", 0, 0, 0, 0, 0, 0),
    ("HOTDOG_COM", 6, 0, 14, 17, 20, 24),
    ("SKEWER", 0, 0, 0, 0, 0, 0),
    ("SKEWER_COM", 6, 0, 14, 17, 20, 24),
    ("MAGIC_SAUCE", 0, 20, 0, 0, 0, 0),
    ("BURNT", 0, 0, 0, 0, 0, 0),
    ("TRASH", 0, 0, 0, 0, 0, 0),
    ("PAY_MONEY", 0, 0, 0, 0, 0, 0),
    ("QUESTION", 0, 0, 0, 0, 0, 0),
    ("ENERGY_DRINK", 0, 0, 0, 0, 0, 0),
    ("GIFT_BOX", 0, 0, 0, 0, 0, 0),
]
PRICE = {row[0]: row[3] for row in FOODS}

# ---------------------------------------------------------------- orders
# Order families in the order a player meets them: (first normal stage, order prefix, variants, dish).
# The rice, cola and lemon soda families are old foods that the kitchen replaces, and the third fryer
# and boiler dishes have no supply station, so no stage orders them.
DISHES = [
    (0, "PK", 10, "PPOKI"),
    (1, "FC", 5, "FISH_CAKE"),
    (2, "KB", 10, "KIMBOB"),
    (3, "SD", 5, "SOONDAE"),
    (5, "IC", 1, "ICECREAM"),
    (7, "HD", 3, "HOTDOG_COM"),
    (9, "ST", 3, "SKEWER_COM"),
    (11, "RI", 1, "POTBINGSU"),
    (13, "J1", 5, "FRUIT_COM_1"),
    (16, "F1", 5, "FRY_COM_1"),
    (19, "N1", 5, "NOODLE_COM_1"),
    (23, "J2", 5, "FRUIT_COM_2"),
    (27, "F2", 5, "FRY_COM_2"),
    (31, "N2", 7, "NOODLE_COM_2"),
]

# Guest kinds in the order they first visit: (first normal stage, kind). Kind 22, the telephone call,
# needs a telephone table and comes only in the mission stage that has one.
GUESTS = [
    (0, 1), (0, 2), (2, 5), (4, 6), (6, 3), (8, 7), (10, 4), (12, 8), (14, 9), (17, 10),
    (20, 11), (23, 12), (26, 13), (29, 14), (32, 15), (35, 16), (38, 17), (41, 18), (44, 19),
    (47, 20), (50, 21),
]

# Tutorial talk of the first stages: (talk scene, line numbers); the scene's lines are in the mission texts.
TUTORIALS = {0: (1, [1, 2, 3, 4]), 1: (2, [1, 2, 3]), 2: (3, [1, 2]), 3: (4, [1, 2, 3]), 5: (5, [1, 2])}

# Table colours of the stages that keep their own (missions 4 and 5). Guests keep shifting colours
# (no stage sets FIXED_COLOR): neither stage form gives a guest a colour of its own.
COLORS = ["P", "G", "R", "Y", "B"]


def dishes_at(level):
    return [d for d in DISHES if d[0] <= level]


def guests_at(level):
    return [g for first, g in GUESTS if first <= level]


def new_guest_at(stage):
    fresh = [g for first, g in GUESTS if first == stage and first > 0]
    return fresh[0] if fresh else -1


def course(rng, level):
    first, prefix, variants, dish = rng.choice(dishes_at(level))
    return "%s_%d" % (prefix, rng.randint(1, variants)), PRICE[dish]


def guest_orders(rng, level, count, one_per_cooker=False, cooked_room=None, station_room=None, kind=None):
    """`count` courses. With `one_per_cooker`, a course that would wait for the cooker of an earlier one
    goes to the other cooker (the fried dish for the boiled one of the same rank, and back), so that one
    guest's courses cook side by side; the draws stay the same. With `cooked_room`, courses for the fryer
    and the boiler beyond that many are drawn again from the other dishes. With `station_room` (courses
    each station still takes, by station; updated here), a course for a station without room is drawn
    again from the dishes that need none, and a course that the kitchen turns into another one (see
    served_orders) is left out when that one's station has no room."""
    names, value = [], 0
    for _ in range(count):
        name, price = course(rng, level)
        if one_per_cooker and cooker_of(name) and cooker_of(name) in [cooker_of(n) for n in names]:
            name, price = other_cooker(name)
        if cooked_room is not None and cooker_of(name) and sum(1 for n in names if cooker_of(n)) >= cooked_room:
            first, prefix, variants, dish = rng.choice([d for d in dishes_at(level) if d[1] not in COOKERS])
            name, price = "%s_%d" % (prefix, rng.randint(1, variants)), PRICE[dish]
        if station_room is not None:
            served = served_orders(kind, names + [name])[-1]
            if station_room.get(station_of(served), 1) <= 0:
                if served != name:
                    continue
                first, prefix, variants, dish = rng.choice([d for d in dishes_at(level) if d[1] not in STATIONS])
                name, price = "%s_%d" % (prefix, rng.randint(1, variants)), PRICE[dish]
            served = served_orders(kind, names + [name])[-1]
            if station_of(served):
                station_room[station_of(served)] -= 1
        names.append(name)
        value += price
    return names, value


# Guests whose courses the kitchen changes as they step into the line: the drunken guest orders fish cake
# whatever the stage says, and the smelly guest wants his first course again for every later one.
DRUNK_KIND = 15
SMELL_KIND = 8


def served_orders(kind, foods):
    """The courses as the kitchen serves them to a guest of `kind`."""
    if kind == DRUNK_KIND:
        return ["FC_1" for _ in foods]
    if kind == SMELL_KIND and foods:
        return [foods[0] for _ in foods]
    return list(foods)


# The stations that make one dish at a time onto a single shelf, by order prefix: the fryer, the boiler,
# the ppoki and fish-cake machines (whose dishes share one shelf, and the kitchen swaps an order of one for
# the other at random) and the grandma (kimbob and soondae).
STATIONS = {"F1": "fryer", "F2": "fryer", "N1": "boiler", "N2": "boiler", "PK": "pot", "FC": "pot",
            "KB": "grandma", "SD": "grandma"}


def station_of(order):
    return STATIONS.get(order.split("_")[0])


# The order prefixes cooked on the kitchen's single fryer and single boiler, and each one's counterpart on
# the other cooker.
COOKERS = {"F1": "fryer", "F2": "fryer", "N1": "boiler", "N2": "boiler"}
COUNTERPART = {"F1": "N1", "F2": "N2", "N1": "F1", "N2": "F2"}


def other_cooker(order):
    prefix, variant = order.split("_")
    other = COUNTERPART[prefix]
    family = next(d for d in DISHES if d[1] == other)
    return "%s_%d" % (other, min(int(variant), family[2])), PRICE[family[3]]


def cooker_of(order):
    return COOKERS.get(order.split("_")[0])


def cooked_courses(foods):
    return sum(1 for f in foods if cooker_of(f))


class Stage:
    def __init__(self, stage_id, comment):
        self.stage_id = stage_id
        self.comment = comment
        self.mission = 0
        self.mission_time = 0
        self.stars = None
        self.fixed_color = 0
        self.tutor = []
        self.chairs = ["Y", "Y", "Y", "Y", "Y"]
        self.ggang = False
        self.waves = []  # (mark, (kind, boss, foods), second or None)

    def text(self):
        lines = ["COMMENT,%s" % self.comment, "AUTHOR,make_stages.py", "VERSION,1",
                 "MISSION,%d,%d" % (self.mission, self.mission_time), "GUEST,-1"]
        if self.stars:
            lines.append("STAR," + ",".join(str(s) for s in self.stars))
        fixed = "FIXED_COLOR,%d" % self.fixed_color
        if self.tutor:
            fixed += ",TUTOR_TEXT," + ",".join(str(t) for t in self.tutor)
        lines.append(fixed)
        # The last field of a CHAIR line is never a colour: the list ends with an empty field.
        lines.append("CHAIR,%d,%s,," % (len(self.chairs), ",".join(self.chairs)))
        if self.ggang:
            lines.append("GGANG")
        for mark, first, second in self.waves:
            fields = [mark, guest_field(first)] + padded(first[2]) + [""]
            if second:
                fields += [guest_field(second)] + padded(second[2])
            else:
                fields += [""] * 6
            # Fourteen fields; an empty last field needs its own comma.
            lines.append(",".join(fields) + ("," if fields[-1] == "" else ""))
        return "\n".join(lines) + "\n"


def guest_field(guest):
    kind, boss, _ = guest
    return {0: "", 1: "B", 2: "X"}[boss] + str(kind)


def padded(foods):
    return list(foods) + [""] * (5 - len(foods))


# Star thresholds as shares of what serving every course pays. A quick dish pays 3 more and a fairly quick
# one 2 more, so a competent player ends a normal stage above 1.0; the fifth star asks for nearly every
# dish served at once (the play bot reaches it on the easy stages only).
MISSION_STAR_STEPS = [0.45, 0.6, 0.75, 0.9, 1.05]
NORMAL_STAR_STEPS = [0.5, 0.7, 0.85, 1.0, 1.15]


def thresholds(total, steps=MISSION_STAR_STEPS):
    """Five rising thresholds from what serving every course would pay, in steps of 10."""
    out = []
    for f in steps:
        value = max(10, int(round(total * f / 10.0)) * 10)
        if out and value <= out[-1]:
            value = out[-1] + 10
        out.append(value)
    return out


def arrival_times(stage_id, wave_count):
    """Earliest arrival of each wave, in seconds of kitchen time."""
    gaps = ARRIVAL_GAPS_BELOW_100 if stage_id < 100 else ARRIVAL_GAPS_FROM_100
    times, t = [], 0
    for w in range(wave_count):
        t += gaps[w % len(gaps)]
        times.append(t)
    return times


def check_winnable(stage):
    """Raises ValueError when the stage's countdown ends before its last guests can be served."""
    if stage.mission not in TIMED_MISSIONS or stage.stage_id == TIME_LIMIT_STAGE:
        # The time-limit stage starts its waves again when they run out: its countdown is its end.
        return
    if not stage.waves:
        raise ValueError("stage %d: a timed stage without guests" % stage.stage_id)
    last = arrival_times(stage.stage_id, len(stage.waves))[-1]
    if last + FINISH_ALLOWANCE > stage.mission_time:
        raise ValueError(
            "stage %d: the last of its %d waves arrives at %d s at the earliest and needs %d s more, "
            "but its countdown ends at %d s" % (stage.stage_id, len(stage.waves), last, FINISH_ALLOWANCE,
                                                stage.mission_time))


def fill_waves(stage, rng, level, waves, pair_chance, max_courses, boss_from, tutorial=False):
    total = 0
    kinds = guests_at(level)
    fresh = new_guest_at(level)
    for w in range(waves):
        kind = fresh if (fresh != -1 and w in (1, 4)) else rng.choice(kinds)
        boss = 0
        if boss_from is not None and level >= boss_from and w == waves - 1:
            boss = 2 if level >= boss_from + 20 else 1
        elif boss_from is not None and level >= boss_from and rng.random() < 0.08:
            boss = 1
        count = rng.randint(1, max_courses)
        foods, value = guest_orders(rng, level, count)
        total += value
        second = None
        if rng.random() < pair_chance:
            foods2, value2 = guest_orders(rng, level, rng.randint(1, max(1, max_courses - 1)))
            second = (rng.choice(kinds), 0, foods2)
            total += value2
        mark = "TUTOR" if tutorial and w < 3 else "NONE"
        stage.waves.append((mark, (kind, boss, foods), second))
    return total


# The mix of the normal stages. Guests who make the others' stay harder (noise, waves, smell, fear,
# transformations, the baby's temper, the math guest's short windows, the thief) come at most once in
# every DISRUPTIVE_GAP waves and are drawn less often than the everyday guests (the students, the sports
# fan, the dieter). Two guests who come together need two free neighbouring tables, which a busy floor
# seldom has (and while a pair waits at the back of the line, single guests keep taking the tables before
# it): pairs (of everyday guests) come only in the later stages and only as the first waves, onto a floor
# still empty enough to seat them (one pair on four tables, two on five). A boss has less patience than
# its kind, so only everyday guests are bosses. No guest of a normal stage orders more than MAX_COURSES
# courses, and the stages with their own four tables bring no disruptive guest. These limits come from the
# play bot (tools/stage_curve.cpp): beyond them a competent player with the stages' five tables and a new
# player's stations loses guests to the kitchen's own pace (one grandma, one shelf, one fryer, boiler and
# mixer), however well the stage is played.
DISRUPTIVE_KINDS = {4, 8, 10, 12, 13, 14, 15, 16, 18, 20, 21}
EVERYDAY_KINDS = {1, 2, 5, 7}
DISRUPTIVE_GAP = 5
DISRUPTIVE_WEIGHT = 0.5
EVERYDAY_WEIGHT = 4
PAIRS_FROM = 30
PAIR_WAVES = 2
MAX_PAIR_CHANCE = 0.6
MAX_COURSES = 2
RANDOM_BOSS_CHANCE = 0.04
# A timed normal stage gives this many seconds for each of its waves (and 30 more): what the play bot
# needs to serve a wave of the later stages, which come every 8 to 10 seconds once the floor is full.
SECONDS_PER_WAVE = 10
# A guest's courses go to different cookers (one fryer, one boiler: two fried dishes would cook one after
# the other), and any COOKED_WINDOW waves in a row order at most MAX_COOKED_IN_WINDOW fried and boiled
# courses: each takes a cooker about 15 s, and the waves of a busy stage come every 4 to 5 s.
COOKED_WINDOW = 5
MAX_COOKED_IN_WINDOW = 5
# From the stage that brings the fryer on, each station that makes one dish at a time onto one shelf (see
# STATIONS) takes at most MAX_ON_ONE_STATION courses in any STATION_WINDOW waves in a row, counted as the
# kitchen serves them (the drunken guest's fish cake, the smelly guest's repeated course): a third course
# for a station busy 9 to 16 s a dish would wait half a minute before it is even started, as long as the
# more impatient guests' whole patience. (Two cookers of two courses each also keep the fried and boiled
# courses of the window within MAX_COOKED_IN_WINDOW.)
STATION_WINDOW = 5
MAX_ON_ONE_STATION = 2
STATIONS_FROM = next(first for first, prefix, _, _ in DISHES if prefix == "F1")
# Guests after whom the kitchen needs a few quiet waves: a noisy guest (the musician, the fickle singer)
# takes patience from both neighbours every 15 s for as long as she stays, more than a third of most
# guests' patience each time, and the drunken guest's waves take as much from them (12 every 9 s); a bear, once served, may turn into a guest of four more courses drawn at
# random who keeps the bear's energy (40 at most). The guests of the QUIET_WAVES waves after either order
# one course each and none from the fryer or boiler, so that the player can serve them before the noise
# has worn them out and keep the cookers free for the changed bear.
# From STATIONS_FROM on, the noisy guests themselves order one course: every course more keeps the noise at
# the tables beside them for as long as it takes to make (the fickle singer, who keeps changing her wish,
# waited 45 s for a second one while her noise wore out the boss beside her).
NOISY_KINDS = {4, 14, DRUNK_KIND}
TRANSFORMING_KINDS = {12, 16}
QUIET_AFTER_KINDS = NOISY_KINDS | TRANSFORMING_KINDS
QUIET_WAVES = 3
# Guests who order only dishes at hand (none from a station of STATIONS): the baby, who once a fifth of her
# patience is gone loses it five times as fast while she waits, about 12 s for each later course, less than
# the fryer, the boiler or the grandma takes to make one; and the bears, whose energy when they are first
# served is all that the guest they may turn into has for its four more courses.
AT_HAND_KINDS = {18} | TRANSFORMING_KINDS


def pick_kind(rng, kinds, disruptive_allowed):
    pool = [k for k in kinds if disruptive_allowed or k not in DISRUPTIVE_KINDS]
    weights = [EVERYDAY_WEIGHT if k in EVERYDAY_KINDS else DISRUPTIVE_WEIGHT if k in DISRUPTIVE_KINDS else 1
               for k in pool]
    return rng.choices(pool, weights)[0]


def fill_normal_waves(stage, rng, level, waves, pair_chance, max_courses, tutorial=False, calm=False,
                      leave_out=()):
    """The waves of a normal stage, within the limits above; returns what serving every course pays."""
    total = 0
    kinds = [k for k in guests_at(level) if k not in leave_out]
    everyday = sorted(EVERYDAY_KINDS & set(kinds))
    fresh = new_guest_at(level)
    # The stage's new guest comes twice, as far apart as the disruptive ones may.
    fresh_waves = (1, 2 + DISRUPTIVE_GAP)
    last_disruptive = -DISRUPTIVE_GAP - 1
    cooked = []  # the fryer and boiler courses of each wave
    loads = []  # the courses of each wave by station, as the kitchen serves them
    kinds_so_far = []
    for w in range(waves):
        allowed = not calm and w - last_disruptive > DISRUPTIVE_GAP
        # Friends who come together wait for two free neighbouring tables: only everyday guests, who have
        # the patience for it.
        pair = w < (1 if calm else PAIR_WAVES) and w not in fresh_waves and rng.random() < pair_chance
        station_room = {st: MAX_ON_ONE_STATION - sum(load.get(st, 0) for load in loads[-(STATION_WINDOW - 1):])
                        for st in set(STATIONS.values())} if level >= STATIONS_FROM else None
        # The drunken guest's fish cake needs room at its machine.
        welcome = [k for k in kinds if k != DRUNK_KIND or station_room is None or station_room["pot"] > 0]
        if pair:
            kind = rng.choice(everyday)
        elif fresh in welcome and w in fresh_waves and (allowed or fresh not in DISRUPTIVE_KINDS):
            kind = fresh
        else:
            kind = pick_kind(rng, welcome, allowed)
        if kind in DISRUPTIVE_KINDS:
            last_disruptive = w
        boss = 0
        if level >= 20 and w == waves - 1:
            boss = 2 if level >= 40 else 1
        elif level >= 20 and rng.random() < RANDOM_BOSS_CHANCE:
            boss = 1
        # A boss has less patience than its kind: only the everyday guests have enough to be one.
        if boss and kind not in EVERYDAY_KINDS:
            kind = rng.choice(everyday)
        room = MAX_COOKED_IN_WINDOW - sum(cooked[-(COOKED_WINDOW - 1):])
        count = rng.randint(1, max_courses)
        if in_quiet_waves(kind, kinds_so_far):
            count, room = 1, 0
        if kind in NOISY_KINDS and station_room is not None:
            count = 1  # she pays and takes her noise away after one course
        own_room = station_room
        if kind in AT_HAND_KINDS and station_room is not None:
            room, own_room = 0, {st: 0 for st in station_room}
        kinds_so_far.append(kind)
        foods, value = guest_orders(rng, level, count, one_per_cooker=True, cooked_room=room,
                                    station_room=own_room, kind=kind)
        total += value
        cooked.append(cooked_courses(foods))
        second = None
        if pair:
            foods2, value2 = guest_orders(rng, level, rng.randint(1, max(1, max_courses - 1)), one_per_cooker=True,
                                          cooked_room=room - cooked[-1], station_room=station_room)
            cooked[-1] += cooked_courses(foods2)
            second = (rng.choice(everyday), 0, foods2)
            total += value2
        loads.append(station_load([(kind, boss, foods)] + ([second] if second else [])))
        mark = "TUTOR" if tutorial and w < 3 else "NONE"
        stage.waves.append((mark, (kind, boss, foods), second))
    return total


def in_quiet_waves(kind, kinds_before):
    """Whether a guest of `kind` after guests of `kinds_before` (the front guest of each wave) comes in the
    quiet waves after a noisy or transforming guest."""
    return kind not in QUIET_AFTER_KINDS and bool(QUIET_AFTER_KINDS & set(kinds_before[-QUIET_WAVES:]))


def station_load(guests):
    """The courses that a wave's guests ask of each station, as the kitchen serves them."""
    load = {}
    for kind, _, foods in guests:
        for order in served_orders(kind, foods):
            if station_of(order):
                load[station_of(order)] = load.get(station_of(order), 0) + 1
    return load


def normal_stage(n):
    rng = random.Random(1000 + n)
    stage = Stage(n, "Stage %d" % (n + 1))
    waves = 5 + n // 4                       # 5 waves at the start, 19 at stage 60
    fixed_chairs = n >= 22 and n % 15 == 7 and not (n >= 9 and n % 10 == 9) and not (n >= 14 and n % 10 == 4)
    if fixed_chairs:
        waves = waves * 4 // 5               # four tables instead of five
    pair_chance = 0.0 if n < PAIRS_FROM else min(MAX_PAIR_CHANCE, 0.2 + (n - PAIRS_FROM) * 0.02)
    max_courses = 1 if n < 4 else MAX_COURSES
    # Four tables leave no room for a guest who spoils the neighbours' stay.
    total = fill_normal_waves(stage, rng, n, waves, pair_chance, max_courses, tutorial=n in TUTORIALS,
                              calm=fixed_chairs)
    if n in TUTORIALS:
        scene, lines = TUTORIALS[n]
        stage.tutor = [scene] + lines
    # Missions along the way: a timed stage every 10 from stage 9, a no-waste stage every 10 from 14,
    # a stage with its own table colours every 15 from 22, an endless-service stage every 20 from 36.
    if n >= 9 and n % 10 == 9:
        stage.mission, stage.mission_time = MISSION_TIME, 30 + waves * SECONDS_PER_WAVE
    elif n >= 14 and n % 10 == 4:
        stage.mission = MISSION_DONOT_DROP
    elif fixed_chairs:
        stage.mission = MISSION_FIXED_CHAIR
        stage.chairs = [COLORS[(n + i) % 5] for i in range(4)]
    elif n >= 36 and n % 20 == 16:
        stage.mission, stage.mission_time = MISSION_NO_GAMEOVER, 90
    stage.ggang = n % 7 == 6
    stage.stars = thresholds(total, NORMAL_STAR_STEPS)
    return stage


def check_mix(stage):
    """Raises ValueError when a normal stage breaks the limits of its guest mix."""
    last_disruptive = None
    cooked = []
    loads = []
    kinds_so_far = []
    for w, (mark, first, second) in enumerate(stage.waves):
        guests = [first] + ([second] if second else [])
        cooked.append(sum(cooked_courses(g[2]) for g in guests))
        if sum(cooked[-COOKED_WINDOW:]) > MAX_COOKED_IN_WINDOW:
            raise ValueError("stage %d: waves %d to %d order %d fried and boiled courses" %
                             (stage.stage_id, max(0, w - COOKED_WINDOW + 1), w, sum(cooked[-COOKED_WINDOW:])))
        loads.append(station_load(guests))
        for st in sorted(loads[-1]) if stage.stage_id >= STATIONS_FROM else ():
            ordered = sum(load.get(st, 0) for load in loads[-STATION_WINDOW:])
            if ordered > MAX_ON_ONE_STATION:
                raise ValueError("stage %d: waves %d to %d order %d courses of the %s" %
                                 (stage.stage_id, max(0, w - STATION_WINDOW + 1), w, ordered, st))
        if in_quiet_waves(first[0], kinds_so_far):
            for kind, boss, foods in guests:
                if len(foods) > 1 or cooked_courses(foods):
                    raise ValueError("stage %d: wave %d, in the quiet waves after kind %d, orders %s" %
                                     (stage.stage_id, w, next(k for k in reversed(kinds_so_far)
                                                              if k in QUIET_AFTER_KINDS), " ".join(foods)))
        if stage.stage_id >= STATIONS_FROM and first[0] in NOISY_KINDS and len(first[2]) > 1:
            raise ValueError("stage %d: wave %d, noisy kind %d, orders %d courses" % (stage.stage_id, w, first[0],
                                                                                    len(first[2])))
        if stage.stage_id >= STATIONS_FROM and first[0] in AT_HAND_KINDS and any(station_of(f) for f in first[2]):
            raise ValueError("stage %d: wave %d, kind %d, orders %s" % (stage.stage_id, w, first[0],
                                                                      " ".join(first[2])))
        kinds_so_far.append(first[0])
        pair_waves = 1 if stage.mission == MISSION_FIXED_CHAIR else PAIR_WAVES
        if second and (stage.stage_id < PAIRS_FROM or w >= pair_waves):
            raise ValueError("stage %d: wave %d is a pair (pairs come in the first %d waves from stage %d)" %
                             (stage.stage_id, w, pair_waves, PAIRS_FROM))
        if second and not {first[0], second[0]} <= EVERYDAY_KINDS:
            raise ValueError("stage %d: wave %d pairs guests other than everyday ones" % (stage.stage_id, w))
        for kind, boss, foods in guests:
            if boss and kind not in EVERYDAY_KINDS:
                raise ValueError("stage %d: wave %d has a boss of kind %d" % (stage.stage_id, w, kind))
            if len(foods) > MAX_COURSES:
                raise ValueError("stage %d: wave %d orders %d courses" % (stage.stage_id, w, len(foods)))
            cookers = [cooker_of(f) for f in foods if cooker_of(f)]
            if len(cookers) != len(set(cookers)):
                raise ValueError("stage %d: wave %d orders two courses of the %s" % (stage.stage_id, w, cookers[0]))
            if kind in DISRUPTIVE_KINDS:
                if stage.mission == MISSION_FIXED_CHAIR:
                    raise ValueError("stage %d: wave %d brings kind %d to a four-table stage" % (stage.stage_id,
                                                                                           w, kind))
                if last_disruptive is not None and last_disruptive != w and w - last_disruptive <= DISRUPTIVE_GAP:
                    raise ValueError("stage %d: disruptive guests in waves %d and %d" % (stage.stage_id,
                                                                                      last_disruptive, w))
                last_disruptive = w


def ranking_stage(r):
    rng = random.Random(5000 + r)
    level = 20 + r * 3
    stage = Stage(10000 + r, "Ranking stage %d" % (r + 1))
    fill_waves(stage, rng, level, 24, 0.3, 3, boss_from=None)
    # The ranking result ranks by score; the STAR line of these stages is read and not kept.
    stage.stars = [100, 200, 300, 400, 500]
    return stage


def time_limit_stage():
    rng = random.Random(7000)
    stage = Stage(TIME_LIMIT_STAGE, "Time attack")
    fill_waves(stage, rng, 40, 30, 0.3, 3, boss_from=None)
    stage.mission, stage.mission_time = MISSION_TIME, 120
    return stage


# Per stage of a group: mission, time (None: what the waves need, as for a timed normal stage), waves,
# chairs (None: the player's own). The waves follow the limits of the normal stages (fill_normal_waves): a
# mission stage opens at a progress of 55 and is played with the same stations.
MISSIONS = [
    (MISSION_TIME, None, 16, None),
    (MISSION_DONOT_DROP, 0, 20, None),
    (MISSION_FIXED_CHAIR_TIME, None, 16, ["R", "G", "B", "T"]),
    (MISSION_NO_GAMEOVER, 90, 22, None),
    (MISSION_FIXED_CHAIR, 0, 18, ["P", "G", "R", "Y", "B", "V"]),
    (MISSION_TIME, None, 20, None),
]
# A guest who changes her order waits at a table of her colour in the stages with their own tables: she
# leaves before the dish of her last wish can be made, so these stages do not bring her.
FICKLE_KINDS = (9,)
# Seconds of a timed mission stage's countdown for each wave on four tables of its own (five for the
# player's own tables: SECONDS_PER_WAVE).
SECONDS_PER_WAVE_ON_FOUR = 13


def mission_stage(g, k):
    stage_id = MISSION_STAGE_BASE + 6 * g + k
    rng = random.Random(9000 + stage_id)
    level = 55 + 5 * g + k
    stage = Stage(stage_id, "Mission %d-%d" % (g + 1, k + 1))
    mission, time, waves, chairs = MISSIONS[k]
    pair_chance = min(MAX_PAIR_CHANCE, 0.2 + (min(level, NORMAL_STAGES - 1) - PAIRS_FROM) * 0.02)
    # Stages with their own tables bring no disruptive guest, as the normal ones with four tables.
    total = fill_normal_waves(stage, rng, min(level, NORMAL_STAGES - 1), waves, pair_chance, MAX_COURSES,
                              calm=chairs is not None, leave_out=FICKLE_KINDS if chairs else ())
    if time is None:
        time = 30 + waves * (SECONDS_PER_WAVE_ON_FOUR if chairs and len(chairs) <= 4 else SECONDS_PER_WAVE)
    stage.mission, stage.mission_time = mission, time
    if chairs:
        stage.chairs = chairs
    if "T" in chairs_or_empty(chairs):
        # The telephone table takes the call of one telephone guest.
        mark, first, second = stage.waves[3]
        stage.waves[3] = (mark, (22, 0, first[2]), None)
    stage.stars = thresholds(total)
    return stage


def chairs_or_empty(chairs):
    return chairs or []


def write(name, text):
    with open(os.path.join(ROOT, name), "w", newline="\n") as f:
        f.write(text)


def all_stages():
    normal = [normal_stage(n) for n in range(NORMAL_STAGES)]
    stages = list(normal)
    stages += [ranking_stage(r - 10000) for r in RANKING_STAGES]
    stages.append(time_limit_stage())
    stages += [mission_stage(g, k) for g in range(MISSION_GROUPS) for k in range(6)]
    return normal, stages


def main():
    normal, stages = all_stages()
    try:
        for stage in stages:
            check_winnable(stage)
        for stage in normal:
            check_mix(stage)
    except ValueError as refused:
        sys.stderr.write("make_stages.py: %s; nothing written\n" % refused)
        return 1
    os.makedirs(ROOT, exist_ok=True)
    for stage in stages:
        write("stage_%d.txt" % stage.stage_id, stage.text())
    index = ["mission,guest"] + ["%d,%d" % (s.mission, new_guest_at(s.stage_id)) for s in normal]
    write("index.txt", "\n".join(index) + "\n")
    write("System_Food.txt", "".join("%s,%d,%d,%d,%d,%d,%d\n" % row for row in FOODS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
