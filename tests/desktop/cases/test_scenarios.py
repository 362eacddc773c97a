"""The shared scenarios (scenarios.py) on the session TAVRIN_TEST_SESSION names (sessions.py); ctest runs
this module once per session through run_desktop_test.py."""

import os
import unittest

import scenarios

SESSION = os.environ.get("TAVRIN_TEST_SESSION", "x11")


class MemoryTest(scenarios.MemoryScenario):
    session_name = SESSION


class RulesTest(scenarios.RulesScenario):
    session_name = SESSION


class CapsLockTest(scenarios.CapsLockScenario):
    session_name = SESSION



if __name__ == "__main__":
    unittest.main()
