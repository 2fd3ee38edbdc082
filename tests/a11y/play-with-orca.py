#!/usr/bin/python3
"""Plays a whole game with the real Orca, as a player who cannot see the screen: Orca's own
keys go in through xdotool, and what Orca says is read from its debug log, whose "SPEECH
OUTPUT" lines are what the player hears.

   play-with-orca.py GAME_FOLDER PROGRAM [fr]

Runs inside orca-session.sh, which has started the desktop and Orca; $ORCA_LOG is Orca's log.
The program deals a board two moves from solved (rows 1 and 2 each a cell left of their
places). After the win, the level goes to Hard through the menus and a Hard board one move
from solved is won too; a game is lost, ten of its moves made by flat review's click, and
played on; then the options are looked at, a picture of the player's own is chosen by
keyboard, and the game is quit.
"""
import os
import re
import struct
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
game = None
CONTROL = r"push button|check box"


def game_environment(**changes):
    """The game's environment. Under LeakSanitizer it also lets pass the key events that Qt's
    bridge to screen readers still holds at the end, waiting for the reader's answer: the
    bridge never frees them (QSpiApplicationAdaptor's queue). Its frames carry no names, so
    its library is named, and only for the game played here with Orca."""
    environment = dict(os.environ, **changes)
    options = environment.get("LSAN_OPTIONS", "")
    found = re.search(r"(?:^|:)suppressions=([^:]+)", options)
    if found:
        with open(found.group(1)) as shared:
            lines = shared.read()
        combined = os.path.join(os.path.dirname(LOG), "lsan-with-screen-reader.supp")
        with open(combined, "w") as own:
            own.write(lines + "leak:libQt6Gui.so\n")
        environment["LSAN_OPTIONS"] = options + ":suppressions=" + combined
    return environment


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


heard_so_far = []
log_read_to = 0


def speech():
    """Everything Orca has said so far, one utterance a line. The log grows to megabytes:
    only what is new since the last look is read, up to its last whole line."""
    global log_read_to
    with open(LOG, "rb") as log:
        log.seek(log_read_to)
        new = log.read()
    end = new.rfind(b"\n") + 1
    log_read_to += end
    heard_so_far.extend(m.group(1) for m in re.finditer(
        r"SPEECH OUTPUT: '(.*?)'[\[{]", new[:end].decode("utf-8", errors="replace")))
    return heard_so_far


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
        time.sleep(0.02)
    for line in speech()[said_at:]:
        print("  heard: " + line, flush=True)
    sys.exit("FAIL: waited in vain for Orca to say %s (%s)" % (what, pattern))


def press(name):
    print("%.1f key %s" % (time.monotonic() - START, name), flush=True)
    # Nothing is held here. xdotool's --clearmodifiers would lift a mouse button that it
    # finds held, as Orca's click holds one for a moment, and press it again after the key:
    # a click that no player made.
    subprocess.run(["xdotool", "key", name], check=True)


def first_heard(pattern, what):
    """Waits for the next thing Orca says, past the echo of a key, and checks that it is
    what is wanted."""
    global said_at
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        said = speech()
        for i in range(said_at, len(said)):
            if re.fullmatch(r"[a-z_ ]+", said[i]):
                continue
            for line in said[said_at:i + 1]:
                print("  heard: " + line, flush=True)
            said_at = i + 1
            if not re.search(pattern, said[i]):
                fail("the first words after the key are %r, not %s" % (said[i], what))
            return said[i]
        time.sleep(0.02)
    sys.exit("FAIL: waited in vain for Orca to say %s" % what)


def key_first(name, pattern, what):
    """Presses a key and checks the first words Orca says to it."""
    press(name)
    return first_heard(pattern, what)


def settle():
    """Waits until Orca has handled all that came (its log still for a moment: Orca writes
    every event it handles, and nothing while idle), so that what comes next answers the next
    key, not the last one."""
    global said_at
    deadline = time.monotonic() + PATIENCE
    size, still_since = os.path.getsize(LOG), time.monotonic()
    while time.monotonic() < deadline and time.monotonic() - still_since < 0.3:
        time.sleep(0.02)
        now = os.path.getsize(LOG)
        if now != size:
            size, still_since = now, time.monotonic()
    count = len(speech())
    for line in speech()[said_at:count]:
        print("  heard: " + line, flush=True)
    said_at = count


def flat_review_to(stop):
    """Goes into flat review at the top line and reads down, line by line, until a line for
    which stop() holds; returns the lines read."""
    settle()
    line = key("KP_Up", r".", "the line where flat review begins")
    for _ in range(20):
        if line.startswith("Game"):
            break
        line = key("KP_Home", r".", "the line above")
    lines = []
    for _ in range(20):
        lines.append(key("KP_Page_Up", r".", "the next line"))
        if stop(lines[-1]):
            return lines
    sys.exit("FAIL: flat review never came to the line wanted: %s" % lines)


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
        time.sleep(0.02)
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


def write_bmp(path, side=32, colour=(250, 120, 30)):
    """A picture of one colour, as a player's own tile: a 24-bit BMP."""
    row = bytes(reversed(colour)) * side + b"\0" * ((4 - side * 3 % 4) % 4)
    pixels = row * side
    header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as picture:
        picture.write(header + info + pixels)


def heard_once(patterns, start):
    """Checks that each pattern was said once in what Orca said since start."""
    for pattern in patterns:
        said = speech()[start:said_at]
        if sum(len(re.findall(pattern, line)) for line in said) != 1:
            fail("%r is not heard once: %s" % (pattern, said))


def play_in_french():
    """A shorter game in French: the commands say what they did in French, and no result
    window reads its banner or its text twice, though the French ones end in a no-break space
    and a mark."""
    global game
    game = subprocess.Popen([program, "2341123412341234", "2341123412341234"], cwd=folder,
                            env=game_environment(LANGUAGE="fr"))
    hear(r"^Nouvelle partie push button", "the focus on New Game, in French")
    key_first("ctrl+n", r"^Nouvelle partie\.$", "New Game done")
    key_first("ctrl+m", r"^Son coupé\s:\soui\.?$", "the sounds off")
    key_first("ctrl+m", r"^Son coupé\s:\snon\.?$", "the sounds on")

    # Row 1 stands a cell left of solved: its right arrow wins, and the name entry comes.
    tab_to(r"^Déplacer la ligne 1 vers la droite push button", "row 1 right")
    settle()
    start = said_at
    key("space", r"^Félicitations\s! dialog", "the name entry")
    hear(r"^OK push button", "Ok")
    settle()
    # A French count is three words, "Coups : 1", which Orca reads with the window.
    heard_once([r"Félicitations", r"Coups\s:\s1\b", r"Score\s:\s998"], start)
    type_name("Lea")
    key("Return", r"^Palmarès", "the high-score view")
    hear(r"^Lea \(facile\), Coups 001, Score 998\. ", "the table, the new result first, at Ok")
    expect_recorded("998001Lea (easy)")
    key("Return", r"Vamby-Zirud frame", "the main window")

    # A lost game and its question to play on, each window's text heard once.
    press_past_orca("Déplacer la ligne 2 vers la gauche", 499)
    tab_to(r"^Déplacer la ligne 2 vers la gauche push button", "row 2 left")
    settle()
    start = said_at
    key("space", r"^C’EST PERDU\s! dialog Vous n’avez pas fini la partie en moins de 500 coups",
        "the lost window and what it says")
    hear(r"push button", "its first button")
    key("Tab", r"^Continuer push button", "Continue")
    key("space", r"^Continuer dialog Vous ne marquerez plus aucun point", "the window that asks")
    hear(r"^Oui, au diable les points, je continue\s! push button", "its first button")
    key("space", r"Vamby-Zirud frame|push button", "the same board again")
    settle()
    heard_once([r"C’EST PERDU", r"Vous n’avez pas fini", r"Vous ne marquerez plus",
                r"au diable"], start)

    # The level from the menus, said in French at the focused arrow.
    key("F10", r"^Partie", "the Game menu")
    key("Down", r"^Niveau", "the Level item")
    key("Right", r"^Facile", "Easy")
    key("Down", r"^Difficile", "Hard")
    key("Return", r"Niveau difficile, nouvelle partie", "the new level")


write_bmp(os.path.join(folder, "sunset.bmp"))
if len(sys.argv) > 3 and sys.argv[3] == "fr":
    try:
        play_in_french()
    finally:
        if game is not None:
            game.terminate()
            game.wait()
    sys.exit(1 if failures else 0)
# The first deal, the deal after the view's Ok, the Hard deal, and the Hard deal after the
# view's Ok, which no move of row 2 solves.
game = subprocess.Popen([program, "2341123412341234", "2341123412341234",
                         "234561" + "123456" * 5, "123456654321" * 3], cwd=folder,
                        env=game_environment())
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
        key_first("space", r"^%s; Moves: %d, Score: %d\.?$" % (", ".join(row), n, 1000 - 2 * n),
                  "the row and the counters after move %d" % n)
    # Orca's Where Am I reads the row as it is now.
    key("KP_Enter", r"^Move row 2 left push button %s; Moves: 5, Score: 990" % ", ".join(row),
        "the arrow read again")

    # Rows 1 and 2 each stand one cell left of solved; their right arrows solve the board.
    key("Up", r"^Move row 1 right push button", "row 1 right")
    hear(r"^yellow, blue, green, pink; Moves: 5", "its line")
    key_first("space", r"^pink, yellow, blue, green; Moves: 6, Score: 988", "row 1 solved")
    key("Down", r"^Move row 2 left push button", "row 2 left")
    key("Down", r"^Move row 2 right push button", "row 2 right")
    key("space", r"^Congratulations! dialog", "the name entry")
    hear(r"^Ok push button", "Ok")
    hear(r"^Moves: 7\. Score: 986\. You have a high score! Enter Your Name: the box after Ok",
         "what the window says, and that a name is wanted, before the player presses Ok")
    # Typed at once, with Ok focused: the name goes into the box.
    type_name("Vira")
    hear(r"^Enter Your Name text", "the name box, where the name went")
    key("Return", r"^High Scores", "the high-score view")
    hear(r"^Vira \(easy\), Moves 007, Score 986\. ", "the table, the new result first, at Ok")
    # Flat review reads the table row by row, between the banner and Ok.
    settle()
    line = key("KP_Up", r".", "the line where flat review begins")
    for _ in range(12):
        if line.startswith("High Scores"):
            break
        line = key("KP_Home", r".", "the line above")
    lines = []
    for _ in range(12):
        lines.append(key("KP_Page_Up", r".", "the next line"))
        if lines[-1].startswith("Ok"):
            break
    key("KP_Subtract", r"Leaving flat review", "the end of flat review")
    table = ["Name Moves Score", "Vira (easy) 007 986", "Pelko (easy) 100 500",
             "Zarna (easy) 120 400", "Mirel (easy) 140 300", "Fenro (easy) 160 200", "Ok"]
    if lines != table:
        fail("flat review reads the high scores as %s" % lines)
    expect_recorded("986007Vira (easy)")

    # The view's Ok deals anew and brings the board back.
    key("Return", r"Vamby-Zirud frame|New Game push button", "the main window")

    # The level from the menus: F10, Level, Hard. The Hard board has six tiles a line and
    # stands one move from solved: row 1 a cell to the left of its place.
    key("F10", r"^Game", "the Game menu")
    key("Down", r"^Level", "the Level item")
    key("Right", r"^Easy checked", "Easy, checked")
    key("Down", r"^Hard", "Hard")
    key("Return", r"^Hard level, a new game", "the new level")
    # Flat review reads the Hard board: its six rows between their arrows, and the counters.
    lines = flat_review_to(lambda line: "Moves:" in line)
    key("KP_Subtract", r"Leaving flat review", "the end of flat review")
    rows = [l for l in lines if l.startswith("Move row")]
    hard = ["pink yellow blue green turquoise orange"] * 6
    hard[0] = "yellow blue green turquoise orange pink"
    expected = ["Move row %d left %s Move row %d right" % (r + 1, hard[r], r + 1)
                for r in range(6)]
    if rows != expected:
        fail("flat review reads the Hard rows %s" % rows)
    if not any(l.startswith("Move column 1 down") and "Move column 6 down" in l for l in lines):
        fail("flat review misses the Hard bottom arrows: %s" % lines)
    if not re.search(r"Moves: 0 Score: 1000", lines[-1]):
        fail("the last Hard line reads %r, not the counters" % lines[-1])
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
    first_heard(r"^Moves: 1\. Score: 998\. You have a high score! Enter Your Name text",
                "what the window says, then the name box")
    hear(r"^Vira? selected", "the last name, chosen")
    type_name("Hana")
    key("Return", r"^High Scores", "the high-score view")
    hear(r"^Hana \(hard\), Moves 001, Score 998\. Vira \(easy\), Moves 007, Score 986\. ",
         "the table with both results")
    expect_recorded("998001Hana (hard)")
    key("Return", r"Vamby-Zirud frame|push button", "the main window")

    # A lost game: ten moves by flat review's click, 489 past Orca, through the press of an
    # arrow that has not the focus (through Orca they would take minutes), then the 500th
    # through Orca's keys.
    # Ten clicks of flat review on row 2's left arrow: ten moves, each told by its new line.
    flat_review_to(lambda line: line.startswith("Move row 2 left"))
    row = ["orange", "turquoise", "green", "blue", "yellow", "pink"]
    for n in range(1, 11):
        row = row[1:] + row[:1]
        key_first("KP_Divide", r"^%s; Moves: %d, Score: %d\.?$" % (", ".join(row), n, 1000 - 2 * n),
                  "the line and the counters after click %d" % n)
    key("KP_Subtract", r"Leaving flat review", "the end of flat review")
    # Past Orca on another arrow: a press of the arrow just clicked would be Orca's own.
    press_past_orca("Move row 2 right", 489)
    tab_to(r"^Move row 2 left push button", "row 2 left")
    hear(r"; Moves: 499, Score: 2", "the 499 moves")
    # Each window's text is heard once, with the window.
    start = said_at
    key("space", r"^GAME OVER! dialog You failed to complete the game in less than 500 moves "
        r"Your Score: +0 points", "the lost window and what it says")
    hear(r"^New Game push button", "its first button")
    key("Tab", r"^Continue push button", "Continue")
    key("space", r"^Continue dialog You will not gain any points by continuing, sure you want "
        r"to carry on\?", "the window that asks")
    hear(r"^Yes, damn the points, let me continue! push button", "its first button")
    key("space", r"Vamby-Zirud frame|push button", "the same board again")
    for text in ("You failed to complete", "You will not gain any points"):
        if sum(text in line for line in speech()[start:said_at]) != 1:
            fail("%r is not heard once: %s" % (text, speech()[start:said_at]))
    key("KP_Enter", r"^Move row 2 left push button .*; Moves: 500\.$",
        "the same game: 500 moves and no score")
    # Flat review reads the board shown again, and the counters without the score.
    lines = flat_review_to(lambda line: line.startswith("Moves:"))
    key("KP_Subtract", r"Leaving flat review", "the end of flat review")
    if not any(l.startswith("Move row 6 left") for l in lines) or lines[-1] != "Moves: 500":
        fail("flat review after Continue reads %s" % lines)

    # The level from a focused arrow: the focus stays on the board, at the same arrow of the
    # other board, and the new level is said there.
    key("F10", r"^Game", "the Game menu")
    key("Down", r"^Level", "the Level item")
    key("Right", r"^Easy", "Easy")
    key("Return", r"^Move row 2 left push button", "the same arrow at Easy")
    hear(r"^Easy level, a new game\. [a-z]+, [a-z]+, [a-z]+, [a-z]+; Moves: 0, Score: 1000",
         "the new level, then the line")
    # The commands of the keys say what they did, at the focus.
    key_first("ctrl+n", r"^A new game\.$", "New Game done")
    key_first("ctrl+m", r"^Mute\? on\.?$", "the sounds off")
    key_first("ctrl+m", r"^Mute\? off\.?$", "the sounds on")
    key("ctrl+s", r"^High Scores", "the high-score view")
    hear(r"^The high scores, in place of the game\. Hana \(hard\)", "how the view came")
    key("Return", r"Vamby-Zirud frame|push button", "the main window")

    # The options, by the panel: the sets are named, Escape closes them.
    tab_to(r"^Options push button", "Options", "shift+Tab")
    key("space", r"Options dialog", "the options")
    key("Tab", r"^colours: pink, yellow, blue, green, turquoise, orange", "the colour set")
    # The note once: its first line at the caret, then the rest.
    key("Tab", r"^read only text", "the note")
    hear(r"^To view changes,$", "the note's first line")
    first_heard(r"^you must start a new game!$", "the rest of the note")
    # The player's own pictures: the previews and the path boxes are named by their tiles.
    # Space on a preview opens the file dialog, which starts in the game's folder; the file
    # typed there and Return bring the options back, the preview named by its file.
    key("shift+Tab", r"^colours: ", "the colour set again")
    key("shift+Tab", r"^Tile Choice page tab", "the tab strip")
    key("Right", r"^User Defined", "the page of the player's own pictures")
    key("Tab", r"^Tile 1 picture, none push button", "the first preview")
    key("Tab", r"^Tile 1 path text", "its path box")
    key("shift+Tab", r"^Tile 1 picture, none push button", "the first preview again")
    key("space", r"^Choose Tile 1 dialog", "the file dialog")
    hear(r"^File name: text", "the dialog's name box")
    type_name("sunset.bmp")
    key("Return", r"^Vamby-Zirud Options dialog", "the options again")
    hear(r"^Tile 1 picture, sunset\.bmp push button", "the preview, named by its file")
    key("Escape", r"Vamby-Zirud frame|Options push button", "the main window")

    # From the panel, the level is said there, and New Game says what it did.
    key("F10", r"^Game", "the Game menu")
    key("Down", r"^Level", "the Level item")
    key("Right", r"^Easy checked", "Easy, checked")
    key("Down", r"^Hard", "Hard")
    key("Return", r"^Hard level, a new game\.?$", "the new level at the panel")
    tab_to(r"^New Game push button", "New Game", "shift+Tab")
    key_first("space", r"^A new game\.$", "New Game done")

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
