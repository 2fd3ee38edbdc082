#!/usr/bin/python3
"""Plays a whole game with the real Orca, as a player who cannot see the screen: Orca's own
keys go in through xdotool, and what Orca says is read from its debug log, whose "SPEECH
OUTPUT" lines are what the player hears.

   play-with-orca.py GAME_FOLDER PROGRAM

Runs inside orca-session.sh, which has started the desktop and Orca; $ORCA_LOG is Orca's log.
The program deals a board two moves from solved (rows 1 and 2 each a cell left of their
places). After the win, the level goes to Hard through the menus and a Hard board one move
from solved is won too; a game is lost and played on; then the options are looked at and
the game is quit.
"""
import os
import re
import subprocess
import sys
import time

# Only a hang ends a wait; nothing here measures time.
PATIENCE = 60.0
LOG = os.environ["ORCA_LOG"]
folder, program = sys.argv[1], sys.argv[2]
said_at = 0
START = time.monotonic()
failures = []
CONTROL = r"push button|check box"


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def speech():
    """Everything Orca has said so far, one utterance a line."""
    with open(LOG, encoding="utf-8", errors="replace") as log:
        return [m.group(1) for m in re.finditer(r"SPEECH OUTPUT: '(.*?)'[\[{]", log.read())]


def hear(pattern, what):
    """Waits until Orca says something that matches, after what was heard before; returns it."""
    global said_at
    wanted = re.compile(pattern)
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        said = speech()
        for i in range(said_at, len(said)):
            if wanted.search(said[i]):
                for line in said[said_at:i + 1]:
                    print("  heard: " + line, flush=True)
                said_at = i + 1
                return said[i]
        time.sleep(0.05)
    for line in speech()[said_at:]:
        print("  heard: " + line, flush=True)
    sys.exit("FAIL: waited in vain for Orca to say %s (%s)" % (what, pattern))


def press(name):
    print("%.1f key %s" % (time.monotonic() - START, name), flush=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def key(name, pattern, what):
    """Presses a key as the player does and waits for what Orca says to it."""
    press(name)
    return hear(pattern, what)


def game_nodes(keep):
    """The game's shown accessible objects that keep() keeps, as a tool of the accessibility
    bus other than Orca finds them; the cells of the boards are passed over."""
    import pyatspi

    def walk(node):
        for child in node:
            if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if keep(child):
                yield child
            if child.getRole() != pyatspi.ROLE_TABLE:
                yield from walk(child)

    return [node for app in pyatspi.Registry.getDesktop(0)
            if app is not None and app.get_process_id() == game.pid for node in walk(app)]


def focused_control(other_than=None):
    """The name of the control that has the keyboard focus, once it is one other than that;
    while the focus moves, the bus may tell of none."""
    import pyatspi
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        focused = game_nodes(lambda n: n.getState().contains(pyatspi.STATE_FOCUSED))
        if focused and focused[0].name != other_than:
            return focused[0].name
        time.sleep(0.05)
    sys.exit("FAIL: the focus never came to a control other than %r" % other_than)


def tab_to(pattern, what, name="Tab"):
    """Moves the focus with Tab (or the key given) until Orca names what is wanted. Each key
    waits for the focus to move, as the accessibility bus tells, and for Orca to name the
    control it came to: back from a window Orca may name the one before late."""
    wanted = re.compile(pattern)
    for _ in range(40):
        before = focused_control()
        press(name)
        now = focused_control(other_than=before)
        said = hear(r"^%s (push button|check box)" % re.escape(now), "Orca naming " + now)
        if wanted.search(said):
            return
    sys.exit("FAIL: %s never came to %s" % (name, what))


def type_name(name):
    print("type " + name, flush=True)
    subprocess.run(["xdotool", "type", "--delay", "100", name], check=True)


def expect_recorded(record):
    """Waits until scores.dat holds the record, as the name entry's Ok saves it."""
    scores = os.path.join(folder, "scores.dat")
    deadline = time.monotonic() + PATIENCE
    lines = []
    while time.monotonic() < deadline and record not in lines:
        try:
            with open(scores, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except OSError:
            lines = []
        time.sleep(0.05)
    print("scores.dat: " + " | ".join(lines), flush=True)
    if record not in lines:
        fail("scores.dat does not hold " + record)


def press_past_orca(name, times):
    """Presses the shown arrow of that name through its accessible action, as a tool of the
    accessibility bus other than Orca does."""
    import pyatspi
    found = game_nodes(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)
    if len(found) != 1:
        sys.exit("FAIL: %d arrows %r show" % (len(found), name))
    action = found[0].queryAction()
    press = [action.getName(i) for i in range(action.nActions)].index("Press")
    print("%.1f %d presses of %s past Orca" % (time.monotonic() - START, times, name),
          flush=True)
    for _ in range(times):
        action.doAction(press)


# The first deal, the deal after the view's Ok, the Hard deal, and the Hard deal after the
# view's Ok, which no move of row 2 solves.
game = subprocess.Popen([program, "2341123412341234", "2341123412341234",
                         "234561" + "123456" * 5, "123456654321" * 3], cwd=folder)
try:
    # No QT_LINUX_ACCESSIBILITY_ALWAYS_ON: a game started after Orca joins by itself.
    hear(r"^New Game push button", "the focus on New Game")

    # Flat review from the top: the menu bar, then the board's lines with the panel beside.
    key("KP_Up", r"New Game", "the line of New Game")
    lines = []
    for _ in range(14):
        lines.append(key("KP_Page_Up", r".", "the next line"))
        if "Moves:" in lines[-1]:
            break
    rows = [l for l in lines if l.startswith("Move row")]
    expected = [
        "Move row 1 left yellow blue green pink Move row 1 right",
        "Move row 2 left pink yellow blue green Move row 2 right",
        "Move row 3 left pink yellow blue green Move row 3 right",
        "Move row 4 left pink yellow blue green Move row 4 right",
    ]
    if rows != expected:
        fail("flat review reads the rows %s" % rows)
    if not any(l.startswith("Move column 1 down") for l in lines):
        fail("flat review misses the bottom arrows: %s" % lines)
    if not re.search(r"Moves: 0 Score: 1000", lines[-1]):
        fail("the last line reads %r, not the counters" % lines[-1])
    key("KP_Subtract", r"Leaving flat review", "the end of flat review")

    # To the board with Tab: past the panel, the top arrows, then row 1.
    key("Tab", r"^View Hi-Scores", "View Hi-Scores")
    key("Tab", r"^Options", "Options")
    key("Tab", r"^Quit", "Quit")
    key("Tab", r"^Mute\?", "Mute?")
    key("Tab", r"^Move column 1 up push button", "the first arrow")
    for c in (2, 3, 4):
        key("Down", r"^Move column %d up push button" % c, "column %d up" % c)
    key("Down", r"^Move row 1 left push button", "row 1 left")
    hear(r"^yellow, blue, green, pink; Moves: 0, Score: 1000", "row 1 and the counters")

    # Five presses of one arrow: five moves, each heard with the row it made.
    key("Down", r"^Move row 1 right push button", "row 1 right")
    key("Down", r"^Move row 2 left push button", "row 2 left")
    hear(r"^pink, yellow, blue, green; Moves: 0, Score: 1000", "row 2 and the counters")
    row = ["pink", "yellow", "blue", "green"]
    for n in range(1, 6):
        row = row[1:] + row[:1]
        key("space", r"^Move row 2 left push button", "the arrow read again after move %d" % n)
        hear(r"^%s; Moves: %d, Score: %d" % (", ".join(row), n, 1000 - 2 * n),
             "the row and the counters after move %d" % n)
    # Orca's Where Am I reads the row as it is now.
    key("KP_Enter", r"^Move row 2 left push button %s; Moves: 5, Score: 990" % ", ".join(row),
        "the arrow read again")

    # Rows 1 and 2 each stand one cell left of solved; their right arrows solve the board.
    key("Up", r"^Move row 1 right push button", "row 1 right")
    key("space", r"^Move row 1 right push button", "row 1 right read again")
    hear(r"^pink, yellow, blue, green; Moves: 6, Score: 988", "row 1 solved")
    key("Down", r"^Move row 2 left push button", "row 2 left")
    key("Down", r"^Move row 2 right push button", "row 2 right")
    key("space", r"^Congratulations! dialog", "the name entry")
    hear(r"^Ok push button", "Ok")
    hear(r"^Moves: 7\. Score: 986\. You have a high score! Enter Your Name: the box after Ok",
         "what the window says, and that a name is wanted, before the player presses Ok")
    key("Tab", r"^Enter Your Name", "the name box")
    type_name("Vira")
    key("Return", r"^High Scores", "the high-score view")
    hear(r"^Vira \(easy\), Moves 007, Score 986\. ", "the table, the new result first, at Ok")
    expect_recorded("986007Vira (easy)")

    # The view's Ok deals anew and brings the board back.
    key("Return", r"Vamby-Zirud frame|New Game push button", "the main window")

    # The level from the menus: F10, Level, Hard. The Hard board has six tiles a line and
    # stands one move from solved: row 1 a cell to the left of its place.
    key("F10", r"^Game", "the Game menu")
    key("Down", r"^Level", "the Level item")
    key("Right", r"^Easy checked", "Easy, checked")
    key("Down", r"^Hard", "Hard")
    key("Return", CONTROL, "the main window again")
    tab_to(r"^Move column 1 up push button", "the first arrow")
    hear(r"^yellow, pink, pink, pink, pink, pink; Moves: 0, Score: 1000", "column 1 at Hard")
    for c in range(2, 7):
        key("Down", r"^Move column %d up push button" % c, "column %d up" % c)
    key("Down", r"^Move row 1 left push button", "row 1 left")
    hear(r"^yellow, blue, green, turquoise, orange, pink; Moves: 0, Score: 1000", "row 1")
    key("Down", r"^Move row 1 right push button", "row 1 right")
    # The name entry comes back as it was left: the focus in the box, the last name chosen,
    # so that what is typed takes its place.
    key("space", r"^Congratulations! dialog", "the name entry at Hard")
    hear(r"^Enter Your Name text", "the name box")
    hear(r"^Vira? selected", "the last name, chosen")
    type_name("Hana")
    key("Return", r"^High Scores", "the high-score view")
    hear(r"^Hana \(hard\), Moves 001, Score 998\. Vira \(easy\), Moves 007, Score 986\. ",
         "the table with both results")
    expect_recorded("998001Hana (hard)")
    key("Return", r"Vamby-Zirud frame|push button", "the main window")

    # A lost game: 499 moves past Orca, through the press of an arrow that has not the focus
    # (through Orca they would take minutes), then the 500th through Orca's keys.
    press_past_orca("Move row 2 left", 499)
    tab_to(r"^Move row 2 left push button", "row 2 left")
    hear(r"; Moves: 499, Score: 2", "the 499 moves")
    key("space", r"^GAME OVER! dialog", "the lost window")
    hear(r"^New Game push button", "its first button")
    hear(r"^You failed to complete the game in less than 500 moves\. Your Score: 0 points\.",
         "what the window says, at its first button")
    key("Tab", r"^Continue push button", "Continue")
    key("space", r"^Continue dialog", "the window that asks")
    hear(r"^Yes, damn the points, let me continue! push button", "its first button")
    key("space", r"Vamby-Zirud frame|push button", "the same board again")
    key("KP_Enter", r"^Move row 2 left push button .*; Moves: 500\.$",
        "the same game: 500 moves and no score")

    # The options, by the panel: the sets are named, Escape closes them.
    tab_to(r"^Options push button", "Options", "shift+Tab")
    key("space", r"Options dialog", "the options")
    key("Tab", r"^colours: pink, yellow, blue, green, turquoise, orange", "the colour set")
    key("Tab", r"^read only text", "the note")
    hear(r"^To view changes, you must start a new game!", "the whole note")
    key("Escape", r"Vamby-Zirud frame|Options push button", "the main window")

    # Quit asks; No plays on, Yes ends the game.
    tab_to(r"^Quit push button", "Quit")
    key("space", r"Exit\?", "the question")
    hear(r"^Are you sure you want to quit\?", "the question's text")
    key("Tab", r"^No push button", "No")
    key("space", r"Vamby-Zirud frame|Quit push button", "the game again")
    if game.poll() is not None:
        fail("No ended the game")
    key("space", r"Exit\?", "the question again")
    hear(r"^Yes push button", "Yes")
    press("space")
    try:
        if game.wait(PATIENCE) != 0:
            fail("the game ended with %d" % game.returncode)
    except subprocess.TimeoutExpired:
        fail("Yes did not end the game")
finally:
    game.terminate()
    try:
        game.wait(10)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()

sys.exit(1 if failures else 0)
