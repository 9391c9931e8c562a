#!/usr/bin/env python3
"""The stage generator: it refuses a timed stage whose last guest cannot be served before the countdown
ends and a normal stage whose guest mix breaks its limits, writes nothing then, and the committed stage
files are exactly what it makes."""

import copy
import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))

import make_stages  # noqa: E402


def timed_stage(stage_id, waves, time, mission=make_stages.MISSION_TIME):
    stage = make_stages.Stage(stage_id, "probe")
    stage.mission, stage.mission_time = mission, time
    stage.waves = [("NONE", (1, 0, ["PK_1"]), None)] * waves
    return stage


class ArrivalCheck(unittest.TestCase):
    def test_the_gap_tables_are_the_kitchens(self):
        # The generator keeps its own copy of the kitchen's arrival gaps; they must not drift apart.
        header = os.path.join(HERE, "..", "..", "kitchen", "sprite_manager.hpp")
        with open(header) as f:
            text = f.read()
        for name, gaps in (("kNextGuestTime_0_99", make_stages.ARRIVAL_GAPS_BELOW_100),
                           ("kNextGuestTime_100_1000", make_stages.ARRIVAL_GAPS_FROM_100)):
            with self.subTest(table=name):
                found = re.search(name + r"\s*=\s*\{([^}]*)\}", text)
                self.assertIsNotNone(found)
                self.assertEqual([float(v) for v in found.group(1).split(",")], [float(g) for g in gaps])

    def test_arrivals_follow_the_gap_table_of_the_stage_number(self):
        self.assertEqual(make_stages.arrival_times(5, 3), [2, 7, 12])
        self.assertEqual(make_stages.arrival_times(100000, 3), [2, 8, 15])
        # The tables cycle after ten waves.
        self.assertEqual(make_stages.arrival_times(100000, 12)[-1], 58 + 2 + 6)
        self.assertEqual(make_stages.arrival_times(0, 20)[-1], 2 * 43)

    def test_a_countdown_that_ends_before_the_last_guest_is_served_is_refused(self):
        cases = [
            # (stage id, waves, time, mission, refused)
            (100000, 20, 80, make_stages.MISSION_TIME, True),          # last wave at 116 s
            (100002, 24, 90, make_stages.MISSION_FIXED_CHAIR_TIME, True),  # 138 s
            (100005, 30, 70, make_stages.MISSION_TIME, True),          # 174 s
            (100000, 20, 116 + make_stages.FINISH_ALLOWANCE - 1, make_stages.MISSION_TIME, True),
            (100000, 20, 116 + make_stages.FINISH_ALLOWANCE, make_stages.MISSION_TIME, False),
            (9, 9, 96, make_stages.MISSION_TIME, False),
            # Only a countdown that loses the stage counts; the endless service just closes its door.
            (100003, 26, 90, make_stages.MISSION_NO_GAMEOVER, False),
            (make_stages.TIME_LIMIT_STAGE, 30, 120, make_stages.MISSION_TIME, False),
        ]
        for stage_id, waves, time, mission, refused in cases:
            with self.subTest(stage=stage_id, waves=waves, time=time):
                stage = timed_stage(stage_id, waves, time, mission)
                if refused:
                    with self.assertRaises(ValueError) as caught:
                        make_stages.check_winnable(stage)
                    self.assertIn("stage %d" % stage_id, str(caught.exception))
                else:
                    make_stages.check_winnable(stage)

    def test_an_unwinnable_stage_stops_the_run_before_anything_is_written(self):
        saved_root, saved_missions = make_stages.ROOT, copy.deepcopy(make_stages.MISSIONS)
        with tempfile.TemporaryDirectory() as out:
            make_stages.ROOT = os.path.join(out, "Stages")
            make_stages.MISSIONS[0] = (make_stages.MISSION_TIME, 80, 20, None)
            stderr, sys.stderr = sys.stderr, open(os.devnull, "w")
            try:
                self.assertEqual(make_stages.main(), 1)
            finally:
                sys.stderr.close()
                sys.stderr = stderr
                make_stages.ROOT, make_stages.MISSIONS[:] = saved_root, saved_missions
            self.assertFalse(os.path.exists(os.path.join(out, "Stages")))


def normal_stage(stage_id, waves, mission=0):
    stage = make_stages.Stage(stage_id, "probe")
    stage.mission = mission
    stage.waves = waves
    return stage


class MixCheck(unittest.TestCase):
    EVERYDAY = sorted(make_stages.EVERYDAY_KINDS)[0]
    LOUD = 4  # the musician: noise

    def wave(self, kind, boss=0, foods=("IC_1",), second=None):
        return ("NONE", (kind, boss, list(foods)), second)

    def test_the_limits_of_the_guest_mix(self):
        calm = [self.wave(self.EVERYDAY)] * 10
        gap = make_stages.DISRUPTIVE_GAP
        pair = (self.EVERYDAY, 0, ["PK_1"])
        fried = self.wave(self.EVERYDAY, foods=("F1_1",))
        boiled = self.wave(self.EVERYDAY, foods=("N1_1",))
        quiet = make_stages.QUIET_WAVES
        cases = [
            # (name, stage id, waves, mission, refused)
            ("everyday guests only", 40, calm, 0, False),
            ("disruptive guests far enough apart", 40,
             [self.wave(self.LOUD)] + calm[:gap] + [self.wave(self.LOUD)], 0, False),
            ("disruptive guests too close", 40,
             [self.wave(self.LOUD)] + calm[:gap - 1] + [self.wave(self.LOUD)], 0, True),
            ("a disruptive guest at the stage's own four tables", 37, [self.wave(self.LOUD)],
             make_stages.MISSION_FIXED_CHAIR, True),
            ("three courses", 40, [self.wave(self.EVERYDAY, foods=("PK_1", "FC_1", "KB_1"))], 0, True),
            ("an everyday boss", 40, [self.wave(self.EVERYDAY, boss=2)], 0, False),
            ("a boss of another kind", 40, [self.wave(3, boss=1)], 0, True),
            ("a pair in the first waves", make_stages.PAIRS_FROM, [self.wave(self.EVERYDAY, second=pair)], 0, False),
            ("a pair before the stages that have them", make_stages.PAIRS_FROM - 1,
             [self.wave(self.EVERYDAY, second=pair)], 0, True),
            ("a pair late in the stage", 40, calm[:make_stages.PAIR_WAVES] + [self.wave(self.EVERYDAY, second=pair)],
             0, True),
            ("a second pair on four tables", 37, [calm[0], self.wave(self.EVERYDAY, second=pair)],
             make_stages.MISSION_FIXED_CHAIR, True),
            ("a pair with a guest of another kind", 40, [self.wave(3, second=pair)], 0, True),
            ("a fried and a boiled course", 40, [self.wave(self.EVERYDAY, foods=("F1_1", "N2_1"))], 0, False),
            ("two fried courses", 40, [self.wave(self.EVERYDAY, foods=("F1_1", "F2_1"))], 0, True),
            ("two boiled courses", 40, [self.wave(self.EVERYDAY, foods=("N1_1", "N1_2"))], 0, True),
            # The stations that make one dish at a time: two courses in the window, a third once the first
            # is out of it.
            ("two courses of each cooker in the window", 40,
             [fried, boiled, self.wave(self.EVERYDAY, foods=("F2_1", "N2_1"))] + calm[:2] + [fried, boiled], 0,
             False),
            ("a third course of the fryer in the window", 40, [fried, boiled, fried] + calm[:1] + [fried], 0, True),
            ("the courses of a pair count", 40,
             [self.wave(self.EVERYDAY, foods=("F1_1",), second=(self.EVERYDAY, 0, ["F2_1"])), fried], 0, True),
            ("the ppoki and fish-cake machines fill one shelf", 40,
             [self.wave(self.EVERYDAY, foods=("PK_1", "FC_2")), calm[0], self.wave(self.EVERYDAY, foods=("FC_1",))],
             0, True),
            ("the grandma makes kimbob and soondae", 40,
             [self.wave(self.EVERYDAY, foods=("KB_1", "SD_1")), self.wave(self.EVERYDAY, foods=("KB_2",))], 0, True),
            ("the drunken guest's courses are fish cake", 40,
             [self.wave(15, foods=("IC_1", "KB_1")), self.wave(self.EVERYDAY, foods=("PK_1",))], 0, True),
            ("the smelly guest's later courses are his first", 40, [self.wave(8, foods=("F1_1", "N1_1")), fried], 0,
             True),
            ("busy stations before the stages that fry", make_stages.STATIONS_FROM - 1,
             [self.wave(self.EVERYDAY, foods=("PK_1", "KB_1"))] * 5, 0, False),
            # The guests seated beside a noisy one.
            ("one course at hand beside a noisy guest", 40,
             [self.wave(self.LOUD)] + [self.wave(self.EVERYDAY, foods=("IC_1",))] * quiet, 0, False),
            ("two courses beside a noisy guest", 40,
             [self.wave(self.LOUD)] + calm[:quiet - 1] + [self.wave(self.EVERYDAY, foods=("IC_1", "HD_1"))], 0, True),
            ("a fried course beside a noisy guest", 40, [self.wave(self.LOUD), fried], 0, True),
            ("a noisy guest of two courses", 40, [self.wave(self.LOUD, foods=("IC_1", "HD_1"))], 0, True),
            ("a noisy guest of two courses before the stages that fry", make_stages.STATIONS_FROM - 1,
             [self.wave(self.LOUD, foods=("IC_1", "HD_1"))], 0, False),
            ("a fried course once the noise is behind", 40, [self.wave(self.LOUD)] + calm[:quiet] + [fried], 0, False),
            ("a fried course beside the drunken guest's waves", 40, [self.wave(15)] + calm[:quiet - 1] + [fried], 0,
             True),
            ("a boiled course after a bear", 40, [self.wave(12)] + calm[:quiet - 1] + [boiled], 0, True),
            ("a boiled course after the bear's quiet waves", 40, [self.wave(12)] + calm[:quiet] + [boiled], 0, False),
            # The baby's patience runs out faster than a station makes a dish; the bear's energy is all that
            # the guest it turns into has.
            ("a baby with dishes at hand", 41, [self.wave(18, foods=("IC_1", "J1_1"))], 0, False),
            ("a baby waiting for the grandma", 41, [self.wave(18, foods=("IC_1", "KB_1"))], 0, True),
            ("a bear waiting for the ppoki machine", 40, [self.wave(12, foods=("PK_1",))], 0, True),
        ]
        for name, stage_id, waves, mission, refused in cases:
            with self.subTest(name):
                stage = normal_stage(stage_id, waves, mission)
                if refused:
                    with self.assertRaises(ValueError) as caught:
                        make_stages.check_mix(stage)
                    self.assertIn("stage %d" % stage_id, str(caught.exception))
                else:
                    make_stages.check_mix(stage)

    def test_a_second_course_for_the_same_cooker_goes_to_the_other_one(self):
        cases = [("F1_3", ("N1_3", make_stages.PRICE["NOODLE_COM_1"])),
                 ("N2_7", ("F2_5", make_stages.PRICE["FRY_COM_2"])),  # the fried family has five variants
                 ("F2_2", ("N2_2", make_stages.PRICE["NOODLE_COM_2"]))]
        for order, expected in cases:
            with self.subTest(order):
                self.assertEqual(make_stages.other_cooker(order), expected)

    def test_every_normal_stage_keeps_the_limits(self):
        normal, _ = make_stages.all_stages()
        for stage in normal:
            with self.subTest(stage=stage.stage_id):
                make_stages.check_mix(stage)


class CommittedStages(unittest.TestCase):
    def test_the_committed_files_are_the_generators_output(self):
        normal, stages = make_stages.all_stages()
        for stage in stages:
            with self.subTest(stage=stage.stage_id):
                make_stages.check_winnable(stage)
                path = os.path.join(make_stages.ROOT, "stage_%d.txt" % stage.stage_id)
                with open(path, newline="") as f:
                    self.assertEqual(f.read(), stage.text())

    def test_normal_stages_carry_every_mission_kind(self):
        normal, _ = make_stages.all_stages()
        missions = {s.mission for s in normal if 10 <= s.stage_id <= 59}
        for mission in (make_stages.MISSION_DONOT_DROP, make_stages.MISSION_TIME, make_stages.MISSION_NO_GAMEOVER,
                        make_stages.MISSION_FIXED_CHAIR):
            self.assertIn(mission, missions)


if __name__ == "__main__":
    unittest.main()
