#!/usr/bin/python3
"""Drives the running desktop program from outside through the accessibility bus, as a racer
would between two heats: port 5, "Fix Port", read the controller (the first run kept), change
the pinion on the Telemetry page and send it, let the virtual controller simulate a run, read
again (the second run, with new drive data), then open Extras > Drive data history: two runs
listed, the second naming the pinion change since the first; each run's details show its own
EEPROM counter. Closes the window and the program.

Usage: journey_history.py --program-pid PID --sim-input FIFO --sim-log FILE
       journey_history.py --act ACTION --path ROLE<US>ROLE<US>NAME...   (its helper process)
"""

import re
import sys

import pyatspi

import journey
from journey import (PORT, JourneyFailed, edited, find_all, find_first, has_state,
                     is_enabled, status_text)

PAGE = "Telemetry"
PINION = "Pinion"
PINION_MAX = 50
COUNTER = "EEPROM counter"
HISTORY = "Drive data history"
RUNS = "Runs"
CHANGES_COLUMN = 5
# What the virtual controller says about a frame written to it, with a good checksum, and
# about a simulated run.
FRAME_LINE = re.compile(r"Received a frame of (\d+) bytes, checksum ok")
RUN_LINE = re.compile(r"Run (\d+) simulated: .*EEPROM counter (\d+);")


class HistoryJourney(journey.Journey):
    def run(self):
        window = self.start()
        ports, fix_port, receive, send = self.interface_controls(window)
        record = self.wait_for('the menu item "Record drive data"',
                               lambda: self.find("check menu item", "Record drive data", window)
                               or self.find("menu item", "Record drive data", window))
        if not has_state(record, pyatspi.STATE_CHECKED):
            raise JourneyFailed('"Record drive data" is not ticked in a new program folder')

        self.step("choosing port %s and ticking \"Fix Port\"" % PORT)
        self.choose_port(ports)
        self.act(fix_port, "Toggle")
        self.wait_for('"Fix Port" ticked and receive enabled',
                      lambda: has_state(fix_port, pyatspi.STATE_CHECKED) and is_enabled(receive))

        self.step("first read")
        status_bar = find_first(window, lambda a: a.getRoleName() == "status bar")
        self.read(receive)
        self.wait_for('the status text "Got data!"', lambda: status_text(status_bar, "Got data!"))
        self.wait_for("the connect hint closed",
                      lambda: self.dialog("Connect controller...") is None)
        self.wait_for("the send button enabled after the read", lambda: is_enabled(send))

        self.step('showing the page "%s"' % PAGE)
        self.show_page(window, PAGE)
        first_counter = self.wait_for("the %s after the first read" % COUNTER,
                                      lambda: self.drive_figure(window, COUNTER))
        slider = self.wait_for("the slider %s showing" % PINION,
                               lambda: showing(self.find("slider", PINION, window)))
        before = int(round(slider.queryValue().currentValue))
        after = before + 1 if before < PINION_MAX else before - 1
        change = "%s %d → %d" % (PINION, before, after)
        print("journey: %s %s after the first read" % (COUNTER, first_counter), flush=True)

        self.step("changing %s from %d to %d and sending it" % (PINION, before, after))
        slider.queryValue().currentValue = after
        self.wait_for("the edited mark in the caption", lambda: edited(window))
        frames_before = len(FRAME_LINE.findall(self.controller_log()))
        self.act(send, "Press")
        # The controller's setup has its temperature protection off: the program asks first.
        self.answer("Temperature protection is deaktivated", "Yes")
        self.wait_for("the virtual controller reporting a frame with a good checksum",
                      lambda: FRAME_LINE.findall(self.controller_log())[frames_before:])
        self.wait_for("the edited mark gone after the write", lambda: not edited(window))

        self.step("the virtual controller simulates a run")
        self.feed_controller("run")
        simulated = self.wait_for("the virtual controller reporting the run",
                                  lambda: RUN_LINE.search(self.controller_log()))
        second_counter = simulated.group(2)
        if second_counter == first_counter:
            raise JourneyFailed("the run left the %s at %s" % (COUNTER, first_counter))

        self.step("second read")
        self.read(receive)
        self.wait_for("the %s %s shown after the second read" % (COUNTER, second_counter),
                      lambda: self.drive_figure(window, COUNTER) == second_counter)
        if int(round(slider.queryValue().currentValue)) != after:
            raise JourneyFailed("%s shows %s after the second read, expected %d"
                                % (PINION, slider.queryValue().currentValue, after))

        self.step("opening Extras > %s" % HISTORY)
        self.act(self.wait_for("the menu item " + HISTORY,
                               lambda: self.find("menu item", HISTORY, window)), "Press")
        history = self.wait_for("the window " + HISTORY, lambda: self.window(HISTORY))
        table = self.wait_for("the table " + RUNS, lambda: self.find("table", RUNS, history))
        self.wait_for("two runs listed", lambda: table.queryTable().nRows == 2)
        changes = [cell_text(table, row, CHANGES_COLUMN) for row in range(2)]
        print("journey: changes listed: %r" % changes, flush=True)
        if changes[0]:
            raise JourneyFailed("the first run names changes: %r" % changes[0])
        if change not in changes[1]:
            raise JourneyFailed("the second run does not name %r: %r" % (change, changes[1]))

        # The newest run is selected when the window opens.
        details = self.wait_for("the details of run 2", lambda: self.details(history, "Run 2"))
        print("journey: details of run 2: %r" % details, flush=True)
        for expected in ("Changed since the run before: " + change,
                         "%s: %s" % (COUNTER, second_counter)):
            if expected not in details:
                raise JourneyFailed("the details of run 2 lack %r: %r" % (expected, details))
        # The details follow the row the pointer rests on.
        self.step("pointing at run 1")
        self.point_at(table.queryTable().getAccessibleAt(0, CHANGES_COLUMN))
        details = self.wait_for("the details of run 1", lambda: self.details(history, "Run 1"))
        for expected in ("First run: nothing to compare.",
                         "%s: %s" % (COUNTER, first_counter)):
            if expected not in details:
                raise JourneyFailed("the details of run 1 lack %r: %r" % (expected, details))

        self.step("closing the window " + HISTORY)
        self.act(self.find("push button", "Close", history), "Press")
        self.wait_for("the window %s closed" % HISTORY, lambda: self.window(HISTORY) is None)

        self.step("closing the program through File > Close")
        self.close_program()

    def read(self, receive):
        """Presses the receive button and has the virtual controller send when it waits."""
        self.act(receive, "Press")
        self.wait_for("the receive button waiting for data",
                      lambda: receive.name == "Wait for data...")
        self.feed_controller()

    def show_page(self, window, name):
        tab = self.wait_for("the page tab " + name, lambda: self.find("page tab", name, window))
        self.act(tab, "Press")
        # The tab list is named after the page it shows.
        self.wait_for("the page %s shown" % name, lambda: tab.parent.name == name)

    def point_at(self, accessible):
        """Moves the pointer onto the middle of accessible."""
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + box.height // 2,
                                            pyatspi.MOUSE_ABS)

    def drive_figure(self, window, caption):
        """The value beside a caption in the drive data grids of the Telemetry page."""
        for table in find_all(window, lambda a: a.getRoleName() == "table"):
            grid = table.queryTable()
            for row in range(grid.nRows):
                if cell_text(table, row, 0).strip() == caption and grid.nColumns > 1:
                    return cell_text(table, row, 1).strip() or None
        return None

    def details(self, history, head):
        """The details text of the history window when it begins with head."""
        for label in find_all(history, lambda a: a.getRoleName() == "label"):
            if label.name.startswith(head + " · "):
                return label.name
        return None


def showing(accessible):
    return accessible if accessible and has_state(accessible, pyatspi.STATE_SHOWING) else None


def cell_text(table, row, column):
    cell = table.queryTable().getAccessibleAt(row, column)
    return cell.name if cell is not None else ""


if __name__ == "__main__":
    sys.exit(journey.main(HistoryJourney))
