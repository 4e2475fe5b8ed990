#!/usr/bin/python3
"""The built program natively on Wayland, used through the accessibility interface.

On Wayland no tool may type into or click on another program's windows, so the
suite drives the window the way a screen reader does: over AT-SPI, reading
names, roles, states and text, pressing menu entries and buttons through their
actions and filling text boxes through their editable text.

The suite brings its own world: a headless weston on a socket of its own, a
D-Bus session with the accessibility bus, and a clean home and XDG folders.
Each journey starts the program afresh. Nothing waits for a fixed time: every
wait polls for the state it needs until a generous deadline, and a failure says
what it waited for and what it saw.

Run by the system Python, since pyatspi exists only there:
    /usr/bin/python3 wayland_journeys.py PATH/TO/pruner SCRATCH_FOLDER
"""

import ctypes
import os
import re
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import traceback

PROGRAM_TITLE = "Pruner"
SOCKET_NAME = "wayland-pruner-e2e"
# Room left in the 107 bytes of a socket path for the longest socket name in
# the runtime folder ("/at-spi/bus", "/wayland-pruner-e2e").
RUNTIME_PATH_LIMIT = 80

# Deadlines, in seconds; a loaded machine may need most of them, a passing run
# waits only as long as the program needs.
START_DEADLINE = 30
STATE_DEADLINE = 15
EXIT_DEADLINE = 15
STOP_DEADLINE = 5
POLL = 0.05
# The longest a single call over the accessibility bus may take.
CALL_TIMEOUT_MS = 20000

QUOTED = "> one\n> two\n"

# Qt's printer that writes a PDF file, the one printer in the suite's world.
PDF_PRINTER = "Print to File (PDF)"

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)
_suite_pid = os.getpid()


class Failure(Exception):
    """A journey did not go as it should; the message says why."""


def shown(value):
    """A value as it appears in a message, line breaks visible."""
    if isinstance(value, str):
        return '"' + value.replace("\r", "\\r").replace("\n", "\\n") + '"'
    return repr(value)


def poll_until(what, deadline, probe):
    """Polls probe() -> (done, seen) until done; fails naming what and the last seen."""
    end = time.monotonic() + deadline
    while True:
        done, seen = probe()
        if done:
            return seen
        if time.monotonic() > end:
            raise Failure(f"waited {deadline} s for {what}; saw {seen}")
        time.sleep(POLL)


# --- Processes ----------------------------------------------------------------

def _die_with_the_suite():
    # Runs in the child between fork and exec: the kernel kills it when the
    # suite ends, however the suite ends.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)
    if os.getppid() != _suite_pid:
        os._exit(1)


def _on_signal(number, _frame):
    # Turned into an exception so that the clean-up in the finally blocks runs.
    raise SystemExit(f"stopped by signal {signal.Signals(number).name}")


# Outlives the suite only to clear up after it: it learns each process group
# the suite starts, and should the suite die without saying "done" (its pipe
# closes), it kills those groups and removes the runtime folder. Direct children
# die with the suite on their own; this catches their children, such as the
# accessibility bus that the bus launcher starts.
WATCHDOG = """
import os, shutil, signal, sys
groups = []
for line in sys.stdin:
    if line.strip() == "done":
        sys.exit(0)
    groups.append(int(line))
for group in groups:
    try:
        os.killpg(group, signal.SIGKILL)
    except OSError:
        pass
shutil.rmtree(sys.argv[1], ignore_errors=True)
"""


class Processes:
    """Every process the suite starts, each in a process group of its own."""

    def __init__(self):
        self.started = []
        self.watchdog = None

    def watch(self, runtime):
        self.watchdog = subprocess.Popen(
            [sys.executable, "-c", WATCHDOG, runtime], stdin=subprocess.PIPE,
            stdout=subprocess.DEVNULL, start_new_session=True)

    def start(self, name, arguments, environment, log_path=None, **options):
        log = open(log_path, "ab") if log_path else subprocess.DEVNULL
        try:
            process = subprocess.Popen(
                arguments, env=environment, stdin=subprocess.DEVNULL,
                stdout=options.pop("stdout", log), stderr=log,
                start_new_session=True, preexec_fn=_die_with_the_suite, **options)
        except OSError as error:
            raise Failure(f"{name} ({arguments[0]}) does not start: {error}") from error
        finally:
            if log_path:
                log.close()
        process.suite_name = name
        self.started.append(process)
        if self.watchdog:
            self.watchdog.stdin.write(f"{process.pid}\n".encode())
            self.watchdog.stdin.flush()
        return process

    def stop(self, process):
        if getattr(process, "suite_stopped", False):
            return
        if process.poll() is None:
            self._signal_group(process, signal.SIGTERM)
            try:
                process.wait(STOP_DEADLINE)
            except subprocess.TimeoutExpired:
                pass
        # Whatever the process left behind in its group goes too.
        self._signal_group(process, signal.SIGKILL)
        if process.poll() is None:
            process.wait(STOP_DEADLINE)
        process.suite_stopped = True

    def stop_all(self):
        for process in reversed(self.started):
            try:
                self.stop(process)
            except Exception as error:  # keep stopping the others
                print(f"could not stop {process.suite_name}: {error}", file=sys.stderr)
        self._reap_orphans(spare=self.watchdog.pid if self.watchdog else None)
        if self.watchdog:
            self.watchdog.stdin.write(b"done\n")
            self.watchdog.stdin.close()
            self.watchdog.wait(STOP_DEADLINE)

    @staticmethod
    def _signal_group(process, number):
        try:
            os.killpg(process.pid, number)
        except ProcessLookupError:
            pass

    @staticmethod
    def _reap_orphans(spare):
        # The suite is a subreaper: helpers that a bus or the compositor started
        # on their own and that outlived their parent are now its children.
        end = time.monotonic() + STOP_DEADLINE
        while time.monotonic() < end:
            orphans = []
            for entry in os.listdir("/proc"):
                if not entry.isdigit():
                    continue
                try:
                    with open(f"/proc/{entry}/stat") as status:
                        fields = status.read().rsplit(")", 1)[1].split()
                except OSError:
                    continue
                if int(fields[1]) == _suite_pid and int(entry) != spare:
                    orphans.append(int(entry))
            if not orphans:
                return
            for pid in orphans:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            for pid in orphans:
                try:
                    os.waitpid(pid, 0)
                except ChildProcessError:
                    pass


def log_tail(path, lines=40):
    try:
        with open(path, errors="replace") as log:
            text = log.read().splitlines()[-lines:]
    except OSError:
        return "(no log)"
    return "\n".join(text) if text else "(empty)"


# --- The world the program runs in -------------------------------------------

class Session:
    def __init__(self, pruner, scratch):
        self.pruner = pruner
        self.scratch = scratch
        self.processes = Processes()
        self.runtime = None
        self.environment = None
        self.registry = None
        self.accessibility_bus = None
        self.journey = None
        self.program = None

    def prepare_folders(self):
        for folder in ("home", "config", "cache", "data", "state", "files", "logs"):
            path = os.path.join(self.scratch, folder)
            shutil.rmtree(path, ignore_errors=True)
            os.makedirs(path)
        # A socket's path has a short limit: a build tree deep enough to break
        # it gets a runtime folder in the temporary folder instead.
        self.runtime = self.folder("runtime")
        shutil.rmtree(self.runtime, ignore_errors=True)
        if len(os.fsencode(self.runtime)) <= RUNTIME_PATH_LIMIT:
            os.makedirs(self.runtime, mode=stat.S_IRWXU)
        else:
            self.runtime = tempfile.mkdtemp(prefix="pruner-e2e-")
        os.chmod(self.runtime, stat.S_IRWXU)
        self.processes.watch(self.runtime)

        # The user's desktop must not leak in: no session, bus, theme,
        # printers or settings of theirs, and messages in English.
        personal = re.compile(r"^(XDG_.*|QT_.*|DISPLAY|WAYLAND_.*|XAUTHORITY|DESKTOP_SESSION|"
                              r"SESSION_MANAGER|DBUS_.*|AT_SPI_.*|NO_AT_BRIDGE|LANG|LANGUAGE|"
                              r"LC_.*|GTK_.*|KDE_.*|GNOME_.*|CUPS_.*|PRINTER|LPDEST)$")
        environment = {key: value for key, value in os.environ.items()
                       if not personal.match(key)}
        environment.update({
            "HOME": self.folder("home"),
            "XDG_CONFIG_HOME": self.folder("config"),
            "XDG_CACHE_HOME": self.folder("cache"),
            "XDG_DATA_HOME": self.folder("data"),
            "XDG_STATE_HOME": self.folder("state"),
            "XDG_RUNTIME_DIR": self.runtime,
            "LC_ALL": "C.UTF-8",
            # A print server that is not there: the machine's printers stay
            # out of the print dialog, which then offers only Qt's PDF printer.
            "CUPS_SERVER": os.path.join(self.runtime, "no-print-server"),
        })
        self.environment = environment

    def folder(self, name):
        return os.path.join(self.scratch, name)

    def log(self, name):
        return os.path.join(self.scratch, "logs", name + ".log")

    def start_compositor(self):
        log = self.log("weston")
        weston = self.processes.start(
            "weston", ["weston", "--backend=headless-backend.so", f"--socket={SOCKET_NAME}",
                       "--idle-time=0", "--width=1280", "--height=1024", "--no-config",
                       f"--log={log}"],
            self.environment, log)
        socket_path = os.path.join(self.runtime, SOCKET_NAME)

        def listening():
            if weston.poll() is not None:
                raise Failure(f"weston ended with status {weston.returncode} before its socket "
                              f"{socket_path} appeared; its log:\n{log_tail(log)}")
            try:
                return stat.S_ISSOCK(os.stat(socket_path).st_mode), "no socket yet"
            except FileNotFoundError:
                return False, f"no {socket_path}"
        poll_until(f"weston's socket {socket_path}", START_DEADLINE, listening)
        self.environment["WAYLAND_DISPLAY"] = SOCKET_NAME

    def start_buses(self):
        address = "unix:path=" + os.path.join(self.runtime, "bus")
        daemon = self.processes.start(
            "the D-Bus session", ["dbus-daemon", "--session", "--nofork", "--nosyslog",
                                  f"--address={address}", "--print-address=1"],
            self.environment, self.log("dbus"), stdout=subprocess.PIPE)
        # The daemon prints its address once it accepts connections.
        printed = b""
        end = time.monotonic() + START_DEADLINE
        while b"\n" not in printed:
            left = end - time.monotonic()
            if left <= 0 or daemon.poll() is not None:
                raise Failure(f"waited {START_DEADLINE} s for dbus-daemon to print its address; "
                              f"saw {printed!r}, status {daemon.poll()}; its log:\n"
                              f"{log_tail(self.log('dbus'))}")
            ready, _, _ = select.select([daemon.stdout], [], [], min(left, 1.0))
            if ready:
                chunk = os.read(daemon.stdout.fileno(), 4096)
                if not chunk:
                    continue
                printed += chunk
        self.environment["DBUS_SESSION_BUS_ADDRESS"] = address
        # The suite's own accessibility client talks on this bus, and only on it.
        for key in [key for key in os.environ if key.startswith(("DBUS_", "AT_SPI_"))]:
            del os.environ[key]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address

        launcher = self.processes.start(
            "the accessibility bus launcher",
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            self.environment, self.log("at-spi"))

        from gi.repository import Gio, GLib
        connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def owned():
            if launcher.poll() is not None:
                raise Failure(f"at-spi-bus-launcher ended with status {launcher.returncode}; "
                              f"its log:\n{log_tail(self.log('at-spi'))}")
            reply = connection.call_sync(
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
            return reply.unpack()[0], "org.a11y.Bus without an owner"
        poll_until("the accessibility bus (org.a11y.Bus) on the session bus", START_DEADLINE,
                   owned)
        # A connection of the suite's own to the accessibility bus, for the
        # presses whose answer it must not wait for (Program.choose_prompting).
        reply = connection.call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
            GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
        self.accessibility_bus = Gio.DBusConnection.new_for_address_sync(
            reply.unpack()[0], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        connection.close_sync(None)

        # Imported only now, with the suite's bus in the environment: the
        # accessibility client finds its bus through the session bus.
        import pyatspi
        from gi.repository import Atspi
        Atspi.set_timeout(CALL_TIMEOUT_MS, START_DEADLINE * 1000)
        self.registry = pyatspi.Registry

    def launch(self, arguments):
        """Starts the program afresh for the current journey and waits for its window."""
        self.program = Program(self, self.journey, arguments)
        self.program.wait_for_window()
        return self.program

    def write_file(self, name, text):
        path = os.path.join(self.folder("files"), name)
        with open(path, "w", encoding="utf-8", newline="") as file:
            file.write(text)
        return path

    def close(self):
        if self.accessibility_bus is not None:
            from gi.repository import GLib
            try:
                self.accessibility_bus.close_sync(None)
            except GLib.Error:  # already closed by a bus that went away
                pass
        self.processes.stop_all()
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)


# --- The accessibility tree ----------------------------------------------------

def role(accessible):
    return accessible.getRoleName()


def name(accessible):
    # Some captions carry trailing blanks into their names.
    return (accessible.name or "").strip()


def children(accessible):
    result = []
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            result.append(child)
    return result


def has_state(accessible, state):
    return accessible.getState().contains(state)


def described(accessible):
    return f"{role(accessible)} {shown(name(accessible))}"


def descendants(accessible, skip_roles=()):
    """Every descendant, depth first, not looking inside the roles to skip."""
    found = []
    for child in children(accessible):
        found.append(child)
        if role(child) not in skip_roles:
            found.extend(descendants(child, skip_roles))
    return found


def plain_text(text):
    """The document's text with every kind of line break written as \\n."""
    return text.replace("\r\n", "\n").replace("\r", "\n").replace("\u2029", "\n")


def read_text(accessible):
    return plain_text(accessible.queryText().getText(0, -1))


def reading_order(boxes):
    """Boxes top to bottom, and left to right within a row."""
    import pyatspi
    placed = []
    for box in boxes:
        extents = box.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        placed.append((extents.y, extents.y + extents.height, extents.x, box))
    placed.sort(key=lambda entry: (entry[0], entry[2]))
    rows = []
    for top, bottom, left, box in placed:
        middle = (top + bottom) / 2
        if rows and rows[-1][0] <= middle <= rows[-1][1]:
            rows[-1][2].append((left, box))
        else:
            rows.append((top, bottom, [(left, box)]))
    return [box for _, _, row in rows for _, box in sorted(row, key=lambda entry: entry[0])]


class Program:
    """One run of the program and its windows as the accessibility tree shows them."""

    def __init__(self, session, journey, arguments):
        self.session = session
        self.registry = session.registry
        self.log = session.log(journey)
        self.process = session.processes.start(
            "pruner", [session.pruner] + arguments,
            dict(session.environment, QT_QPA_PLATFORM="wayland",
                 QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                 # The headless compositor has no seat, and Qt's Wayland text-input
                 # context follows the missing seat as soon as a line edit draws its
                 # cursor; the plain compose context needs none.
                 QT_IM_MODULE="compose"),
            self.log, cwd=session.folder("home"))
        self.application = None
        self.frame = None
        self.menu_bar = None
        self.document = None

    def running(self):
        return self.process.poll() is None

    def status(self):
        code = self.process.returncode
        if code is not None and code < 0:
            return f"signal {signal.Signals(-code).name}"
        return f"status {code}"

    def ended(self, waiting_for):
        return Failure(f"the program ended with {self.status()} while the suite waited for "
                       f"{waiting_for}; its output:\n{log_tail(self.log)}")

    def stop(self):
        self.session.processes.stop(self.process)

    def wait_for_window(self):
        import pyatspi

        def listed():
            if not self.running():
                raise self.ended(f'the application "{PROGRAM_TITLE}" on the AT-SPI desktop')
            seen = []
            for application in children(self.registry.getDesktop(0)):
                try:
                    pid = application.get_process_id()
                except Exception:  # one that is going away
                    continue
                seen.append(f"{shown(name(application))} (pid {pid})")
                if name(application) == PROGRAM_TITLE and pid == self.process.pid:
                    return True, application
            return False, "applications " + (", ".join(seen) or "none")
        self.application = poll_until(
            f'the application "{PROGRAM_TITLE}" (pid {self.process.pid}) on the AT-SPI desktop',
            START_DEADLINE, listed)

        def framed():
            windows = [window for window in children(self.application)
                       if role(window) == "frame" and name(window) == PROGRAM_TITLE
                       and has_state(window, pyatspi.STATE_SHOWING)]
            return bool(windows), (windows[0] if windows else self.windows())
        self.frame = poll_until(f'the main window, a showing frame named "{PROGRAM_TITLE}"',
                                START_DEADLINE, framed)

        bars = [child for child in children(self.frame) if role(child) == "menu bar"]
        if len(bars) != 1:
            raise Failure("expected one menu bar in the main window, saw "
                          + ", ".join(described(child) for child in children(self.frame)))
        self.menu_bar = bars[0]

        def edit_area():
            areas = [item for item in descendants(self.frame, skip_roles=("menu bar",))
                     if role(item) == "text" and has_state(item, pyatspi.STATE_MULTI_LINE)
                     and has_state(item, pyatspi.STATE_EDITABLE)]
            return len(areas) == 1, (areas[0] if len(areas) == 1 else
                                     f"{len(areas)} editable multi-line texts")
        self.document = poll_until("the edit area (one editable multi-line text in the main "
                                   "window)", START_DEADLINE, edit_area)

    def windows(self):
        """The program's windows, for messages."""
        import pyatspi
        from gi.repository import GLib
        found = []
        for window in children(self.application):
            try:
                showing = "showing" if has_state(window, pyatspi.STATE_SHOWING) else "hidden"
                found.append(f"{described(window)} ({showing})")
            except GLib.Error:  # a window closing as the suite reads it
                found.append("a window going away")
        return "windows " + (", ".join(found) or "none")

    def expect_document(self, expected, after):
        def reads():
            if not self.running():
                raise self.ended(f"the document to read {shown(expected)} after {after}")
            text = read_text(self.document)
            return text == expected, f"the document reading {shown(text)}"
        poll_until(f"the document to read {shown(expected)} after {after}", STATE_DEADLINE, reads)

    # Menus -----------------------------------------------------------------

    def menu_entry(self, path):
        """The entry at the end of a path of captions from the menu bar."""
        level = self.menu_bar
        entry = None
        walked = []
        for caption in path:
            if entry is not None:
                popups = [child for child in children(entry) if role(child) in
                          ("menu", "popup menu")]
                if len(popups) != 1:
                    raise Failure(f"menu entry {' > '.join(walked)} has no menu of its own; "
                                  "its children: "
                                  + ", ".join(described(child) for child in children(entry)))
                level = popups[0]
            entries = [child for child in children(level) if role(child) == "menu item"]
            matching = [child for child in entries if name(child) == caption]
            walked.append(caption)
            if len(matching) != 1:
                raise Failure(f"no single menu entry {' > '.join(walked)}; that menu holds "
                              + ", ".join(shown(name(child)) for child in entries))
            entry = matching[0]
        return entry

    def choose(self, *path, may_end=False):
        """Presses the menu entry at the end of the path, as its action.

        The menus stay closed: a press through AT-SPI runs the entry's command
        but leaves open menus open, which a person's click would have closed.
        """
        import pyatspi
        entry = self.menu_entry(path)
        if not has_state(entry, pyatspi.STATE_ENABLED):
            raise Failure(f"the menu entry {' > '.join(path)} is disabled")
        press(entry, " > ".join(path), may_end=may_end)

    def choose_prompting(self, *path):
        """Presses a menu entry whose command opens a modal prompt, not waiting for an answer.

        The program answers a press once its command returns, and a command
        that prompts returns only when its prompt closes; meanwhile the
        prompt's own event loop answers every other call. So this press goes
        out on the suite's own connection to the accessibility bus, marked as
        wanting no reply, and the prompt showing up is what says it arrived.
        """
        import pyatspi
        from gi.repository import Gio, GLib
        what = " > ".join(path)
        entry = self.menu_entry(path)
        if not has_state(entry, pyatspi.STATE_ENABLED):
            raise Failure(f"the menu entry {what} is disabled")
        try:
            actions = entry.queryAction().nActions
        except NotImplementedError:
            actions = 0
        if actions < 1:
            raise Failure(f"the menu entry {what} ({described(entry)}) has no actions")
        # The same first action that press() runs.
        message = Gio.DBusMessage.new_method_call(
            entry.app.bus_name, entry.path, "org.a11y.atspi.Action", "DoAction")
        message.set_body(GLib.Variant("(i)", (0,)))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        try:
            self.session.accessibility_bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
            self.session.accessibility_bus.flush_sync(None)
        except GLib.Error as error:
            raise Failure(f"pressing {what} could not be sent: {error.message}") from error

    # Dialogs -----------------------------------------------------------------

    def wait_for_dialog(self, title):
        import pyatspi

        def opened():
            if not self.running():
                raise self.ended(f"a window titled {shown(title)}")
            for window in children(self.application):
                if (window != self.frame and name(window) == title
                        and has_state(window, pyatspi.STATE_SHOWING)):
                    return True, window
            return False, self.windows()
        return poll_until(f"a window titled {shown(title)}", STATE_DEADLINE, opened)

    def wait_until_closed(self, title):
        import pyatspi

        def closed():
            if not self.running():
                raise self.ended(f"the window {shown(title)} to close")
            still = [window for window in children(self.application)
                     if name(window) == title and has_state(window, pyatspi.STATE_SHOWING)]
            return not still, self.windows()
        poll_until(f"the window {shown(title)} to close", STATE_DEADLINE, closed)

    def wait_for_prompt(self, what, find):
        """The showing dialog in which find(dialog) finds something, and that thing.

        Qt's own file and print dialogs may have no title to go by, so a prompt
        is known by its role and by what it holds.
        """
        import pyatspi
        from gi.repository import GLib

        def opened():
            if not self.running():
                raise self.ended(what)
            for window in children(self.application):
                try:
                    if (window != self.frame and role(window) in ("dialog", "file chooser")
                            and has_state(window, pyatspi.STATE_SHOWING)):
                        found = find(window)
                        if found is not None:
                            return True, (window, found)
                except GLib.Error:  # a window closing as the suite reads it
                    continue
            return False, self.windows()
        return poll_until(what, STATE_DEADLINE, opened)

    def wait_until_gone(self, window, what):
        """Waits until this very window no longer shows, whatever its title."""
        import pyatspi
        from gi.repository import GLib

        def gone():
            if not self.running():
                raise self.ended(f"{what} to close")
            if window not in children(self.application):
                return True, "it no longer listed"
            try:
                return not has_state(window, pyatspi.STATE_SHOWING), self.windows()
            except GLib.Error:  # destroyed between the listing and the question
                return True, "it destroyed"
        poll_until(f"{what} to close", STATE_DEADLINE, gone)

    def wait_for_exit(self, after):
        end = time.monotonic() + EXIT_DEADLINE
        while self.running():
            if time.monotonic() > end:
                try:
                    seen = self.windows()
                except Exception as error:  # the tree may be half gone
                    seen = f"no readable windows ({error})"
                raise Failure(f"waited {EXIT_DEADLINE} s for the program to end after {after}; "
                              f"it still runs, showing {seen}")
            time.sleep(POLL)
        if self.process.returncode != 0:
            raise Failure(f"the program ended with {self.status()} after {after}, not with "
                          f"status 0; its output:\n{log_tail(self.log)}")


def press(accessible, what, may_end=False):
    """Runs the first action of an entry or button (its press)."""
    try:
        action = accessible.queryAction()
    except NotImplementedError as error:
        raise Failure(f"{what} ({described(accessible)}) has no actions") from error
    if action.nActions < 1:
        raise Failure(f"{what} ({described(accessible)}) has no actions")
    try:
        done = action.doAction(0)
    except Exception as error:
        # A command that ends the program may take the answer with it.
        if may_end:
            return
        raise Failure(f"pressing {what} failed: {error}") from error
    if not done and not may_end:
        raise Failure(f"pressing {what} ({described(accessible)}) was refused")


# Views of many items, such as a file dialog's views of a folder: their items
# are no boxes or buttons of the dialog, and walking the hidden list view of an
# empty folder makes Qt complain in the program's output every time.
ITEM_VIEWS = ("list", "tree", "tree table", "table")


def text_boxes(dialog):
    """The dialog's showing single-line text boxes, in reading order."""
    import pyatspi
    boxes = [item for item in descendants(dialog, skip_roles=ITEM_VIEWS)
             if role(item) == "text" and has_state(item, pyatspi.STATE_EDITABLE)
             and has_state(item, pyatspi.STATE_SHOWING)
             and not has_state(item, pyatspi.STATE_MULTI_LINE)]
    return reading_order(boxes)


def box_for(dialog, names, position):
    """The text box with one of the names, or else the one at the position in reading order."""
    boxes = text_boxes(dialog)
    wanted = {caption.rstrip(":").casefold() for caption in names}
    named = [box for box in boxes if name(box).rstrip(":").casefold() in wanted]
    if len(named) == 1:
        return named[0]
    if len(boxes) <= position:
        raise Failure(f"the window {shown(name(dialog))} has {len(boxes)} text boxes, none named "
                      f"{' or '.join(shown(caption) for caption in names)}; its contents: "
                      + ", ".join(described(item) for item in descendants(dialog)))
    return boxes[position]


def fill(box, text, what):
    box.queryEditableText().setTextContents(text)

    def holds():
        held = box.queryText().getText(0, -1)
        return held == text, f"it holding {shown(held)}"
    poll_until(f"{what} to hold {shown(text)}", STATE_DEADLINE, holds)


def named_box(dialog, caption):
    """The one showing single-line text box named caption, or None."""
    found = [box for box in text_boxes(dialog) if name(box) == caption]
    return found[0] if len(found) == 1 else None


def printer_list(dialog, printer):
    """The combo box whose list holds an entry named printer, or None."""
    for combo in descendants(dialog, skip_roles=ITEM_VIEWS):
        if role(combo) == "combo box" and any(
                role(item) == "list item" and name(item) == printer
                for item in descendants(combo)):
            return combo
    return None


def press_when_enabled(dialog, caption, what):
    """Presses the dialog's push button once it is enabled, as a person would wait to."""
    import pyatspi
    found = button(dialog, caption)

    def enabled():
        return has_state(found, pyatspi.STATE_ENABLED), "it disabled"
    poll_until(f"{what} to be enabled", STATE_DEADLINE, enabled)
    press(found, what)


def expect_file(path, expected, after):
    """Waits until the file holds exactly the expected text, byte for byte."""
    def holds():
        try:
            with open(path, "rb") as file:
                held = file.read()
        except FileNotFoundError:
            return False, f"no file {path}"
        return held == expected.encode(), \
            f"{path} holding {shown(held.decode('utf-8', errors='replace'))}"
    poll_until(f"{path} to hold {shown(expected)} after {after}", STATE_DEADLINE, holds)


def expect_pdf_lines(path, expected, after):
    """Waits until the file is a whole PDF whose text, read by pdftotext, is the lines."""
    reader = shutil.which("pdftotext")
    if reader is None:
        raise Failure("pdftotext (from poppler-utils) is needed to read the printed file")

    def reads():
        try:
            with open(path, "rb") as file:
                data = file.read()
        except FileNotFoundError:
            return False, f"no file {path}"
        # The program may still be writing it; a PDF ends with its end marker.
        if not data.rstrip().endswith(b"%%EOF"):
            return False, f"{path} of {len(data)} bytes, not ending in %%EOF"
        try:
            result = subprocess.run([reader, path, "-"], stdin=subprocess.DEVNULL,
                                    capture_output=True, timeout=STATE_DEADLINE,
                                    preexec_fn=_die_with_the_suite)
        except subprocess.TimeoutExpired as error:
            raise Failure(f"pdftotext did not finish reading {path} within "
                          f"{STATE_DEADLINE} s") from error
        if result.returncode != 0:
            return False, (f"pdftotext failing with status {result.returncode}: "
                           f"{result.stderr.decode(errors='replace').strip()}")
        text = result.stdout.decode("utf-8", errors="replace")
        lines = [line.rstrip() for line in text.replace("\f", "\n").split("\n")
                 if line.strip()]
        return lines == expected, f"pdftotext reading {shown(text)}"
    poll_until(f"{path} to be a PDF reading the lines {expected} after {after}",
               STATE_DEADLINE, reads)


def button(dialog, caption):
    found = [item for item in descendants(dialog, skip_roles=ITEM_VIEWS)
             if role(item) == "push button" and name(item) == caption]
    if len(found) != 1:
        raise Failure(f"no single push button {shown(caption)} in the window "
                      f"{shown(name(dialog))}; its buttons: "
                      + ", ".join(shown(name(item)) for item in
                                  descendants(dialog, skip_roles=ITEM_VIEWS)
                                  if role(item) == "push button"))
    return found[0]


# --- Journeys -------------------------------------------------------------------

def file_named_on_the_command_line(session):
    path = session.write_file("quoted.txt", QUOTED)
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file named on the command line")


def email_format_from_the_special_menu(session):
    path = session.write_file("quoted.txt", QUOTED)
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file")
    program.choose("Special", "E-Mail", "Format")
    program.expect_document("one two", "Special > E-Mail > Format")


def undo_from_the_edit_menu_twice(session):
    path = session.write_file("quoted.txt", QUOTED)
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file")
    program.choose("Special", "E-Mail", "Format")
    program.expect_document("one two", "Special > E-Mail > Format")
    program.choose("Edit", "Undo")
    program.expect_document(QUOTED, "Edit > Undo")
    # The one undo copy holds the text the undo replaced.
    program.choose("Edit", "Undo")
    program.expect_document("one two", "a second Edit > Undo")


def remove_through_its_dialog(session):
    path = session.write_file("quoted.txt", QUOTED)
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file")
    program.choose("Edit", "Remove...")
    dialog = program.wait_for_dialog("Remove...")
    fill(box_for(dialog, ["String to remove"], 0), "o", "the string box of Remove...")
    press(button(dialog, "OK"), "OK in Remove...")
    program.wait_until_closed("Remove...")
    program.expect_document(QUOTED.replace("o", ""), 'removing "o" through Remove...')


def replace_through_its_dialog(session):
    path = session.write_file("quoted.txt", QUOTED)
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file")
    program.choose("Edit", "Replace...")
    dialog = program.wait_for_dialog("Replace...")
    search = box_for(dialog, ["Replace:", "Replace"], 0)
    replacement = box_for(dialog, ["With:", "With"], 1)
    if search == replacement:
        raise Failure("the search box and the replacement box of Replace... are one box")
    fill(search, "two", "the search box of Replace...")
    fill(replacement, "three", "the replacement box of Replace...")
    press(button(dialog, "OK"), "OK in Replace...")
    program.wait_until_closed("Replace...")
    program.expect_document("> one\n> three\n", 'replacing "two" by "three" through Replace...')


def tidy_menu_rejoins_straightens_and_rewraps(session):
    reply = "> \u201cone\u201d two co-\n> operate, cooperate three\n> four\n"
    path = session.write_file("reply.txt", reply)
    program = session.launch([path])
    program.expect_document(reply, "opening the file")
    # The text spells "cooperate" so elsewhere, so the hyphen goes.
    program.choose("Tidy", "Rejoin Hyphenated Words")
    program.expect_document("> \u201cone\u201d two cooperate,\n> cooperate three\n> four\n",
                            "Tidy > Rejoin Hyphenated Words")
    program.choose("Tidy", "Straighten Typography")
    straight = '> "one" two cooperate,\n> cooperate three\n> four\n'
    program.expect_document(straight, "Tidy > Straighten Typography")
    program.choose_prompting("Tidy", "Rewrap Quoted Mail...")
    dialog = program.wait_for_dialog("Rewrap Quoted Mail")
    fill(box_for(dialog, ["Max number of characters per line:"], 0), "20",
         "the width box of Rewrap Quoted Mail")
    press(button(dialog, "OK"), "OK in Rewrap Quoted Mail")
    program.wait_until_closed("Rewrap Quoted Mail")
    program.expect_document('> "one" two\n> cooperate,\n> cooperate three\n> four\n',
                            "rewrapping to 20 through Tidy > Rewrap Quoted Mail...")


def web_page_to_text_and_show_changes(session):
    page = '<p>One &amp; <a href="http://x.example/">two</a></p>\n<ul><li>three</li></ul>\n'
    path = session.write_file("page.html", page)
    program = session.launch([path])
    program.expect_document(page, "opening the file")
    program.choose_prompting("Tidy", "Web Page to Text...")
    dialog = program.wait_for_dialog("Web Page to Text")
    boxes = [item for item in descendants(dialog) if role(item) == "check box"]
    if [name(box) for box in boxes] != ["Follow each link with its address"]:
        raise Failure("the prompt of Web Page to Text holds the check boxes "
                      + ", ".join(shown(name(box)) for box in boxes))
    press(boxes[0], "the check box of Web Page to Text")
    press(button(dialog, "OK"), "OK in Web Page to Text")
    program.wait_until_closed("Web Page to Text")
    program.expect_document("One & two <http://x.example/>\n\n- three",
                            "Tidy > Web Page to Text... with the link addresses")

    # What a screen reader hears of Show Changes: the summary, the marked
    # view, and the change selected said in words.
    program.choose("Tidy", "Show Changes")
    changes = program.wait_for_dialog("Show Changes")
    labels = [name(item) for item in descendants(changes) if role(item) == "label"]
    summary = [label for label in labels if re.fullmatch(
        r"[\d,]+ characters? removed, [\d,]+ inserted(, [\d,]+ line breaks? (joined|added))*",
        label)]
    said = [label for label in labels if label.startswith("Change 1 of ")]
    if len(summary) != 1 or len(said) != 1 or "removed \u201c<p>" not in said[0]:
        raise Failure("Show Changes reads " + ", ".join(shown(label) for label in labels)
                      + ", not a summary line and the first change said in words")
    views = [item for item in descendants(changes) if role(item) == "text"]
    if [name(view) for view in views] != ["Changes"]:
        raise Failure("Show Changes holds the texts "
                      + ", ".join(described(view) for view in views))
    text = read_text(views[0])
    if not text.startswith("<p>One") or "\u21b5" not in text:
        raise Failure(f"the view of Show Changes reads {shown(text)}")
    press(button(changes, "Close"), "Close in Show Changes")
    program.wait_until_closed("Show Changes")


def save_as_through_the_file_dialog(session):
    path = session.write_file("quoted.txt", QUOTED)
    target = os.path.join(session.folder("files"), "saved.txt")
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file")
    program.choose_prompting("File", "Save As...")
    dialog, box = program.wait_for_prompt(
        'the file dialog of File > Save As..., a dialog with a text box "File name:"',
        lambda window: named_box(window, "File name:"))
    fill(box, target, "the file name box of the file dialog")
    press_when_enabled(dialog, "Save", "Save in the file dialog")
    program.wait_until_gone(dialog, "the file dialog")
    expect_file(target, QUOTED, "saving through File > Save As...")
    # Still running and answering, the document as it was.
    program.expect_document(QUOTED, "saving through File > Save As...")


def print_to_a_pdf_file_through_the_print_dialog(session):
    path = session.write_file("quoted.txt", QUOTED)
    target = os.path.join(session.folder("files"), "printed.pdf")
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file")
    program.choose_prompting("File", "Print...")
    dialog, printers = program.wait_for_prompt(
        f"the print dialog of File > Print..., a dialog with a printer list holding "
        f"{shown(PDF_PRINTER)}", lambda window: printer_list(window, PDF_PRINTER))
    # With no print server the PDF printer is the only one, so the dialog has
    # already chosen it. Over the accessibility interface an entry of Qt's
    # combo box can be selected in its list but not made the current one, so
    # the suite checks the choice rather than making it.
    if name(printers) != PDF_PRINTER:
        raise Failure(f"the print dialog's printer list shows {shown(name(printers))}, not "
                      f"{shown(PDF_PRINTER)}; it holds "
                      + ", ".join(shown(name(item)) for item in descendants(printers)
                                  if role(item) == "list item"))
    box = named_box(dialog, "Output file:")
    if box is None:
        raise Failure(f'no single showing text box "Output file:" in the print dialog for '
                      f"{shown(PDF_PRINTER)}; its text boxes: "
                      + ", ".join(described(item) for item in text_boxes(dialog)))
    fill(box, target, "the output file box of the print dialog")
    press_when_enabled(dialog, "Print", "Print in the print dialog")
    program.wait_until_gone(dialog, "the print dialog")
    expect_pdf_lines(target, ["> one", "> two"], "printing through File > Print...")
    program.expect_document(QUOTED, "printing through File > Print...")


def exit_from_the_file_menu(session):
    path = session.write_file("quoted.txt", QUOTED)
    program = session.launch([path])
    program.expect_document(QUOTED, "opening the file")
    # Nothing was typed, so there is nothing to ask about.
    program.choose("File", "Exit", may_end=True)
    program.wait_for_exit("File > Exit")


JOURNEYS = [
    file_named_on_the_command_line,
    email_format_from_the_special_menu,
    undo_from_the_edit_menu_twice,
    remove_through_its_dialog,
    replace_through_its_dialog,
    tidy_menu_rejoins_straightens_and_rewraps,
    web_page_to_text_and_show_changes,
    save_as_through_the_file_dialog,
    print_to_a_pdf_file_through_the_print_dialog,
    exit_from_the_file_menu,
]


def run_journey(session, journey):
    session.journey = journey.__name__
    session.program = None
    try:
        journey(session)
    except Failure as failure:
        program = session.program
        if program is None or not program.running() or not os.path.getsize(program.log):
            raise
        # The program's own complaints may say what went wrong.
        raise Failure(f"{failure}\nthe program's output so far:\n{log_tail(program.log)}") \
            from failure
    except Exception as error:
        # A call into a program that has just died fails on the bus; the death
        # is the news.
        program = session.program
        if program is not None and not program.running():
            raise program.ended(f"the step that failed with: {error}") from error
        raise
    finally:
        if session.program is not None:
            session.program.stop()


def main(arguments):
    if len(arguments) != 3:
        print(f"usage: {arguments[0]} PATH/TO/pruner SCRATCH_FOLDER", file=sys.stderr)
        return 2
    sys.stdout.reconfigure(line_buffering=True)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, _on_signal)
    _libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    pruner = os.path.abspath(arguments[1])
    if not os.access(pruner, os.X_OK):
        print(f"FAIL: the program {pruner} does not exist or cannot run", file=sys.stderr)
        return 1
    session = Session(pruner, os.path.abspath(arguments[2]))
    failures = []
    began = time.monotonic()
    try:
        session.prepare_folders()
        session.start_compositor()
        session.start_buses()
        print(f"weston on {SOCKET_NAME} in {session.runtime}, logs in "
              f"{session.folder('logs')}")
        for journey in JOURNEYS:
            started = time.monotonic()
            try:
                run_journey(session, journey)
            except Failure as failure:
                failures.append(journey.__name__)
                print(f"FAIL: {journey.__name__}: {failure}")
            except Exception:
                failures.append(journey.__name__)
                print(f"FAIL: {journey.__name__}: unexpected error\n{traceback.format_exc()}")
            else:
                print(f"PASS: {journey.__name__} ({time.monotonic() - started:.1f} s)")
    except Failure as failure:
        print(f"FAIL: setting up the session: {failure}")
        return 1
    finally:
        session.close()
    print(f"{len(JOURNEYS) - len(failures)} passed, {len(failures)} failed "
          f"in {time.monotonic() - began:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
