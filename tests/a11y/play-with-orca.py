#!/usr/bin/python3
"""Plays a whole game with the real Orca, as a player who cannot see the screen: Orca's own
keys go in through xdotool, and what Orca says is read from its debug log, whose "SPEECH
OUTPUT" lines are what the player hears.

   play-with-orca.py GAME_FOLDER PROGRAM

Runs inside orca-session.sh, which has started the desktop and Orca; $ORCA_LOG is Orca's log.
The program deals a board two moves from solved (rows 1 and 2 each a cell left of their
places). After the win, the level goes to Hard through the menus and a Hard board one move
from solved is won too; then the options are looked at and the game is quit.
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


def tab_to(pattern, what, name="Tab", focused=None):
    """Moves the focus with Tab (or the key given) until Orca names what is wanted. Back from
    a window, Orca may name the control that has the focus (focused) late, after the next
    key: a name heard again is passed over."""
    wanted = re.compile(pattern)
    before = focused
    for _ in range(40):
        press(name)
        said = hear(CONTROL, "the next control")
        while said == before:
            said = hear(CONTROL, "the next control")
        if wanted.search(said):
            return
        before = said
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


# The first deal, the deal after the view's Ok, and the Hard deal.
game = subprocess.Popen([program, "2341123412341234", "2341123412341234",
                         "234561" + "123456" * 5], cwd=folder)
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

    # The options, by the panel: the sets are named, Escape closes them.
    tab_to(r"^Options push button", "Options", "shift+Tab")
    key("space", r"Options dialog", "the options")
    key("Tab", r"^colours: pink, yellow, blue, green, turquoise, orange", "the colour set")
    key("Tab", r"^read only text", "the note")
    hear(r"^To view changes, you must start a new game!", "the whole note")
    key("Escape", r"Vamby-Zirud frame|Options push button", "the main window")

    # Quit asks; No plays on, Yes ends the game.
    tab_to(r"^Quit push button", "Quit", focused="Options push button.")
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
