#!/usr/bin/python3
"""Drives the running desktop program from outside through the accessibility bus, as a user
would: port 5, "Fix Port", receive a block from the virtual controller, check what the window
shows, change a value, undo it, change it again, send it back with the edited mark in the
caption until the write, check what the controller took, close the program.

Usage: journey_readwrite.py --program-pid PID --sim-input FIFO --sim-log FILE
       journey_readwrite.py --act ACTION --path ROLE<US>ROLE<US>NAME...   (its helper process)
"""

import re
import sys

import pyatspi

import journey
from journey import (PORT, Atspi, JourneyFailed, edited, find_first, has_state, is_enabled,
                     status_text)

# The virtual controller starts with tests/fixtures/setup_heat1.qd2: AmpLimit=140, and the
# temperature protection off.
SLIDER = "AMP Limit [A]"
SLIDER_VALUE = 140
EDITED_VALUE = 130
# What the virtual controller says about a frame written to it, with a good checksum.
FRAME_LINE = re.compile(r"Received a frame of (\d+) bytes, checksum ok")


class ReadWriteJourney(journey.Journey):
    def run(self):
        window = self.start()
        ports, fix_port, receive, send = self.interface_controls(window)
        labels = [r.getTarget(0).name for r in ports.getRelationSet()
                  if r.getRelationType() == Atspi.RelationType.LABELLED_BY]
        if "COM Port" not in labels:
            raise JourneyFailed("the port list is not labelled COM Port: %s" % labels)
        if is_enabled(receive) or is_enabled(send):
            raise JourneyFailed("receive or send is enabled before Fix Port")

        self.step("choosing port %s in the port list" % PORT)
        self.choose_port(ports)

        self.step('ticking "Fix Port"')
        self.act(fix_port, "Toggle")
        self.wait_for('"Fix Port" ticked and receive enabled',
                      lambda: has_state(fix_port, pyatspi.STATE_CHECKED) and is_enabled(receive))
        if is_enabled(ports):
            raise JourneyFailed("the port list stays enabled with the port fixed")

        self.step("pressing the receive button")
        self.act(receive, "Press")
        self.wait_for("the connect hint", lambda: self.dialog("Connect controller..."))
        self.wait_for("the receive button waiting for data",
                      lambda: receive.name == "Wait for data...")

        status_bar = find_first(window, lambda a: a.getRoleName() == "status bar")
        self.step("the virtual controller sends its block")
        self.feed_controller()
        status = self.wait_for('the status text "Got data!"',
                               lambda: status_text(status_bar, "Got data!"))
        print("journey: status text", repr(status), flush=True)
        self.wait_for("the connect hint closed",
                      lambda: self.dialog("Connect controller...") is None)

        slider = self.wait_for("the slider " + SLIDER, lambda: self.find("slider", SLIDER, window))
        shown = slider.queryValue().currentValue
        if int(round(shown)) != SLIDER_VALUE:
            raise JourneyFailed("%s shows %s after the read, expected %s"
                                % (SLIDER, shown, SLIDER_VALUE))
        print("journey: %s = %s" % (SLIDER, shown), flush=True)
        self.wait_for("the send button enabled after the read", lambda: is_enabled(send))
        if edited(window):
            raise JourneyFailed("the caption is marked edited right after the read: %r"
                                % window.name)

        # A screen reader sets the value as a mouse would move the bar: a user's edit.
        self.step("changing %s to %s" % (SLIDER, EDITED_VALUE))
        slider.queryValue().currentValue = EDITED_VALUE
        self.wait_for("the edited mark in the caption", lambda: edited(window))
        self.step("taking the change back through Edit > Undo")
        undo = self.wait_for("the menu item Undo", lambda: self.find("menu item", "Undo", window))
        self.act(undo, "Press")
        self.wait_for("%s back at %s and the mark gone" % (SLIDER, SLIDER_VALUE),
                      lambda: int(round(slider.queryValue().currentValue)) == SLIDER_VALUE
                      and not edited(window))
        self.step("changing %s to %s again" % (SLIDER, EDITED_VALUE))
        slider.queryValue().currentValue = EDITED_VALUE
        self.wait_for("the edited mark in the caption again", lambda: edited(window))

        self.step("pressing the send button")
        frames_before = len(FRAME_LINE.findall(self.controller_log()))
        self.act(send, "Press")
        # The controller's setup has its temperature protection off: the program asks first.
        self.answer("Temperature protection is deaktivated", "Yes")
        frames = self.wait_for(
            "the virtual controller reporting a frame with a good checksum",
            lambda: FRAME_LINE.findall(self.controller_log())[frames_before:])
        print("journey: the virtual controller took a frame of %s bytes" % frames[0], flush=True)
        self.wait_for("the send button disabled after the write", lambda: not is_enabled(send))
        self.wait_for("the edited mark gone after the write", lambda: not edited(window))
        shown = int(round(slider.queryValue().currentValue))
        if shown != EDITED_VALUE:
            raise JourneyFailed("%s shows %s after the write, expected %s"
                                % (SLIDER, shown, EDITED_VALUE))

        self.step("closing the program through File > Close")
        self.close_program()


if __name__ == "__main__":
    sys.exit(journey.main(ReadWriteJourney))
