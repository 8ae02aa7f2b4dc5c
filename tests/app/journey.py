"""What the journeys share: they drive the running desktop program from outside through the
accessibility bus, as a user would, and talk to the virtual controller through its input and
its log.

Controls are found by role and accessible name. Every wait polls with a deadline; a failure
prints what the window showed and what the virtual controller said.

A driver subclasses Journey, writes its steps in run() and ends with
`sys.exit(journey.main(MyJourney))`; main() also serves the driver's helper process
(`DRIVER --act ACTION --path ROLE<US>ROLE<US>NAME...`), which runs an action that opens a
modal question.
"""

import argparse
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

APPLICATION = "ZQ Pyrant PC-Setup"
PORT = "5"

# The virtual controller's block needs 1 s of silence to end, the window clears its status
# text 3 s after showing it: short polls catch it, long deadlines survive a busy machine.
POLL = 0.05
WAIT = 40.0

RETURN_KEY = 0xFF0D


class JourneyFailed(Exception):
    pass


class Journey:
    def __init__(self, args):
        self.pid = args.program_pid
        self.sim_input = args.sim_input
        self.sim_log = args.sim_log
        self.app = None
        self.steps = []

    # --- looking at the program ------------------------------------------------------------

    def program_running(self):
        # The program is the shell's child, not ours: once ended it stays a zombie until the
        # shell collects it, so look at its state rather than whether it exists.
        try:
            with open("/proc/%d/stat" % self.pid) as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
        except (FileNotFoundError, ProcessLookupError):
            return False  # gone while looking

    def wait_for(self, what, probe, timeout=WAIT):
        """Polls probe until it returns something true; fails with `what` at the deadline."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                found = probe()
            except (RuntimeError, GLib.GError):
                # The object went away between two calls (a dialog closing): look again.
                found = None
            if found:
                return found
            if not self.program_running():
                raise JourneyFailed("the program ended while waiting for " + what)
            if time.monotonic() > deadline:
                raise JourneyFailed("timed out waiting for " + what)
            time.sleep(POLL)

    def find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APPLICATION and app.childCount > 0:
                return app
        return None

    def windows(self):
        return [w for w in children(self.app) if w is not None]

    def main_window(self):
        for window in self.windows():
            if window.getRoleName() == "frame" and (APPLICATION + " V.") in window.name:
                return window
        return None

    def window(self, title):
        """A shown top-level window of the application by its title."""
        for window in self.windows():
            if window.name == title and has_state(window, pyatspi.STATE_VISIBLE):
                return window
        return None

    def find(self, role, name, root=None):
        return find_first(root or self.app, lambda a: a.getRoleName() == role and a.name == name)

    def dialogs(self):
        """The open dialogs: the application also lists the hidden ones it keeps."""
        return [w for w in self.windows() if w.getRoleName() in ("dialog", "alert")
                and has_state(w, pyatspi.STATE_VISIBLE)]

    def dialog(self, title):
        """An open dialog by its title; dialogs are top-level windows of the application."""
        for dialog in self.dialogs():
            if dialog.name == title:
                return dialog
        return None

    def dialog_texts(self, dialog):
        return [a.name for a in find_all(dialog, lambda a: a.getRoleName() == "label") if a.name]

    # --- acting ----------------------------------------------------------------------------

    def step(self, text):
        self.steps.append(text)
        print("journey:", text, flush=True)

    def act(self, accessible, action):
        """Runs a named action; the buttons click asynchronously, so this returns at once."""
        actions = accessible.queryAction()
        for i in range(actions.nActions):
            if actions.getName(i) == action:
                if not actions.doAction(i):
                    raise JourneyFailed("action %s refused by %s" % (action, describe(accessible)))
                return
        raise JourneyFailed("no action %s on %s" % (action, describe(accessible)))

    def act_detached(self, path, action):
        """Runs an action whose handler opens a modal question: the call only returns when
        the question is answered, so a helper process makes it while this one answers."""
        return subprocess.Popen(
            [sys.executable, sys.argv[0], "--act", action, "--path", "\x1f".join(path)],
            stdout=sys.stdout, stderr=sys.stderr)

    def press_key(self, keysym):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    def type_text(self, text):
        pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)

    def feed_controller(self, line=""):
        """A line on the virtual controller's input: Enter alone sends its block once."""
        with open(self.sim_input, "w") as fifo:
            fifo.write(line + "\n")

    def controller_log(self):
        try:
            with open(self.sim_log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def answer(self, question, button):
        """Waits for a question whose text contains `question` and presses `button`."""
        def open_question():
            for dialog in self.dialogs():
                if any(question in text for text in self.dialog_texts(dialog)):
                    return dialog
            return None

        dialog = self.wait_for('the question "%s"' % question, open_question)
        self.act(self.wait_for('its button "%s"' % button,
                               lambda: self.find("push button", button, dialog)), "Press")

    def start(self):
        """Waits for the program on the accessibility bus; returns its main window."""
        self.step("waiting for the main window on the accessibility bus")
        self.app = self.wait_for("the application " + APPLICATION, self.find_application, 90)
        # Names and states change while the test watches: always ask the program itself.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        return self.wait_for("the main window", self.main_window, 60)

    def interface_controls(self, window):
        """The port list, "Fix Port", the receive and the send button of the interface group."""
        interface = self.wait_for("the interface group",
                                  lambda: self.find("panel", "Interface", window))
        controls = (find_first(interface, lambda a: a.getRoleName() == "combo box"),
                    self.find("check box", "Fix Port", interface),
                    self.find("push button", "Receive Data", interface),
                    self.find("push button", "Send Data", interface))
        for name, control in zip(("port list", "Fix Port", "receive button", "send button"),
                                 controls):
            if control is None:
                raise JourneyFailed("the interface group has no " + name)
        return controls

    def choose_port(self, ports):
        """Opens the port list, types the port number and takes it with Return."""
        self.act(ports, "ShowMenu")
        self.wait_for("the open port list", lambda: has_state(ports, pyatspi.STATE_EXPANDED)
                      or any(has_state(c, pyatspi.STATE_SHOWING) for c in children(ports)))
        self.type_text(PORT)
        self.press_key(RETURN_KEY)
        self.wait_for("port %s chosen" % PORT, lambda: ports.name == PORT)

    def close_program(self):
        """File > Close, answered Yes; waits for the program to end."""
        closer = self.act_detached(menu_path("File", "Close"), "Press")
        self.answer("Do you really want to close the application?", "Yes")
        self.step("answered the close question")
        self.wait_for("the program to end", lambda: not self.program_running(), 60)
        closer.wait(timeout=30)

    def run(self):
        raise NotImplementedError

    def diagnose(self):
        print("journey: steps done: " + " / ".join(self.steps))
        if self.app is not None:
            print("journey: the program's windows on the accessibility bus:")
            try:
                dump(self.app, 1)
            except Exception as error:  # a diagnosis must not hide the first failure
                print("  (cannot list: %s)" % error)
        print("journey: the virtual controller said:")
        print(self.controller_log())


# --- tree helpers ------------------------------------------------------------------------


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def walk(root):
    """The tree below root, depth first in the order the window lists it."""
    stack = [root]
    while stack:
        accessible = stack.pop()
        if accessible is None:
            continue
        yield accessible
        stack.extend(reversed(children(accessible)))


def find_all(root, predicate):
    return [accessible for accessible in walk(root) if predicate(accessible)]


def find_first(root, predicate):
    return next((accessible for accessible in walk(root) if predicate(accessible)), None)


def status_text(status_bar, text):
    for panel in children(status_bar):
        if panel is not None and panel.name == text:
            return text
    return None


def edited(window):
    """The caption's edited mark, as the window shows it beside the program title."""
    return "*" in window.name


def has_state(accessible, state):
    return accessible.getState().contains(state)


def is_enabled(accessible):
    return has_state(accessible, pyatspi.STATE_ENABLED)


def describe(accessible):
    return "[%s] %r" % (accessible.getRoleName(), accessible.name)


def dump(accessible, depth):
    line = "  " * depth + describe(accessible)
    try:
        line += " value=%s" % accessible.queryValue().currentValue
    except NotImplementedError:
        pass
    states = accessible.getState()
    if not states.contains(pyatspi.STATE_ENABLED):
        line += " (disabled)"
    if not states.contains(pyatspi.STATE_VISIBLE):
        line += " (hidden)"
    if states.contains(pyatspi.STATE_CHECKED):
        line += " (checked)"
    print(line)
    for child in children(accessible):
        if child is not None:
            dump(child, depth + 1)


def menu_path(*names):
    return ["frame", "menu bar"] + list(names)


def act_on_path(path, action):
    """The helper process: finds a menu item by the names along its path and runs action."""
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [a for a in children(desktop) if a is not None and a.name == APPLICATION]
    node = find_first(apps[0], lambda a: a.getRoleName() == path[0])
    node = find_first(node, lambda a: a.getRoleName() == path[1])
    for name in path[2:]:
        node = find_first(node, lambda a, n=name: a.getRoleName() == "menu item" and a.name == n)
        if node is None:
            print("journey: no menu item " + name, file=sys.stderr)
            return 1
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            try:
                actions.doAction(i)
            except Exception:
                pass  # the program may end before it answers
            return 0
    print("journey: no action %s on %s" % (action, describe(node)), file=sys.stderr)
    return 1


def main(journey_class):
    parser = argparse.ArgumentParser()
    parser.add_argument("--program-pid", type=int)
    parser.add_argument("--sim-input")
    parser.add_argument("--sim-log")
    parser.add_argument("--act")
    parser.add_argument("--path")
    args = parser.parse_args()
    # A busy machine answers slowly; the default 0.8 s per call is too short for that.
    Atspi.set_timeout(20000, 60000)
    if args.act:
        return act_on_path(args.path.split("\x1f"), args.act)

    journey = journey_class(args)
    started = time.monotonic()
    try:
        journey.run()
    except (JourneyFailed, RuntimeError, GLib.GError) as error:
        print("journey: FAILED: %s" % error, flush=True)
        journey.diagnose()
        return 1
    print("journey: passed in %.1f s" % (time.monotonic() - started), flush=True)
    return 0
