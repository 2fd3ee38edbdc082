#!/usr/bin/python3
"""Plays the game as a screen reader does, over AT-SPI: reads the board, presses
"Move row 1 left" through its action and listens for what the game announces.

   play-through-atspi.py PROGRAM [ARGS...]

Listens before it starts the program, so that the game knows of the listener from its first
moment on the bus. Prints what it read and heard; exits 1 on the first fault found.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# Only a hang ends a wait; nothing here measures time.
PATIENCE = 30.0
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def descendants(root, predicate):
    return pyatspi.findAllDescendants(root, predicate)


def wait_for(what, probe):
    """Runs the event loop until probe() gives something, or gives up after PATIENCE."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        context = GLib.MainContext.default()
        stop = time.monotonic() + 0.1
        while time.monotonic() < stop:
            if not context.iteration(False):
                time.sleep(0.01)
    sys.exit("FAIL: waited in vain for " + what)


heard = []


def on_name_change(event):
    try:
        role = event.source.getRole()
        name = event.source.name
        row = column = None
        if role == pyatspi.ROLE_TABLE_CELL:
            table = event.source.parent.queryTable()
            index = event.source.getIndexInParent()
            row, column = table.getRowAtIndex(index), table.getColumnAtIndex(index)
        heard.append((role, name, row, column, event.any_data))
    except Exception as error:  # an object that went away while the event travelled
        heard.append((None, None, None, None, str(error)))


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")

game = subprocess.Popen(sys.argv[1:])
try:
    def the_game():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == game.pid:
                return app
        return None

    app = wait_for("the game on the accessibility bus", the_game)

    def shown_table():
        tables = [t for t in descendants(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE)
                  if showing(t)]
        return tables[0] if len(tables) == 1 else None

    table_node = wait_for("one board shown as a table", shown_table)
    print("board:", table_node.name, flush=True)
    table = table_node.queryTable()
    if (table.nRows, table.nColumns) != (4, 4):
        fail("the Easy board is %d by %d" % (table.nRows, table.nColumns))

    def read_row(r):
        return [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]

    board = [read_row(r) for r in range(table.nRows)]
    for r, row in enumerate(board):
        print("row %d: %s" % (r + 1, ", ".join(row)), flush=True)
    kinds = {}
    for name in sum(board, []):
        kinds[name] = kinds.get(name, 0) + 1
    if sorted(kinds.values()) != [4, 4, 4, 4]:
        fail("the deal does not hold four kinds of four cells: %s" % kinds)
    for r in range(table.nRows):
        for c in range(table.nColumns):
            cell = table.getAccessibleAt(r, c)
            if cell.getRole() != pyatspi.ROLE_TABLE_CELL:
                fail("cell %d,%d is a %s" % (r + 1, c + 1, cell.getRoleName()))
            if (table.getRowAtIndex(cell.getIndexInParent()),
                    table.getColumnAtIndex(cell.getIndexInParent())) != (r, c):
                fail("cell %d,%d does not know its place" % (r + 1, c + 1))

    # The Hard board is there, but nothing of it shows.
    hidden = [t for t in descendants(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE)
              if t is not None and not showing(t)]
    if len(hidden) != 1 or hidden[0].queryTable().nRows != 6:
        fail("the hidden Hard board is not the one table not showing")
    else:
        shown_cells = [n for n in hidden[0] if showing(n)]
        if shown_cells:
            fail("%d cells of the hidden board show" % len(shown_cells))

    def named(word):
        """The names of the showing objects that read as the word and a value."""
        pattern = re.compile(re.escape(word) + r" \S+$")
        found = descendants(app, lambda n: pattern.match(n.name) and showing(n))
        return [n.name for n in found]

    print("counters:", named("Moves:"), named("Score:"), named("Level:"), flush=True)
    if named("Moves:") != ["Moves: 0"] or named("Score:") != ["Score: 1000"]:
        fail("the counters do not read 'Moves: 0' and 'Score: 1000'")
    if named("Level:") != ["Level: Easy"]:
        fail("the level reads %s" % named("Level:"))

    arrows = descendants(app, lambda n: n.name == "Move row 1 left" and showing(n))
    if len(arrows) != 1:
        sys.exit("FAIL: %d arrows 'Move row 1 left' show" % len(arrows))
    arrow = arrows[0]
    print("arrow:", arrow.name, arrow.getRoleName(), flush=True)
    if arrow.getRole() != pyatspi.ROLE_PUSH_BUTTON:
        fail("the arrow is a %s, not a push button" % arrow.getRoleName())
    # With a reader on the bus the arrows take the keys, so that each key press is one move.
    if not arrow.getState().contains(pyatspi.STATE_FOCUSABLE):
        fail("the arrow takes no keyboard focus while a reader listens")
    action = arrow.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        sys.exit("FAIL: the arrow's actions are %s" % names)

    action.doAction(names.index("Press"))
    expected = board[0][1:] + board[0][:1]
    changed = {c for c in range(4) if expected[c] != board[0][c]}

    def all_heard():
        names_heard = {h[1] for h in heard}
        cells_heard = {h[3] for h in heard
                       if h[0] == pyatspi.ROLE_TABLE_CELL and h[2] == 0
                       and h[1] == expected[h[3]]}
        return "Moves: 1" in names_heard and "Score: 998" in names_heard and \
            changed <= cells_heard

    wait_for("the announcements of the move", all_heard)
    for role, name, row, column, _ in heard:
        where = " (row %d, column %d)" % (row + 1, column + 1) if row is not None else ""
        print("heard: %s%s" % (name, where), flush=True)
    if read_row(0) != expected:
        fail("row 1 reads %s after the move, not %s" % (read_row(0), expected))
    if [read_row(r) for r in range(1, 4)] != board[1:]:
        fail("the move changed other rows")
    print("row 1 now: %s" % ", ".join(read_row(0)), flush=True)
    if named("Moves:") != ["Moves: 1"] or named("Score:") != ["Score: 998"]:
        fail("the counters read %s and %s" % (named("Moves:"), named("Score:")))
finally:
    game.terminate()
    try:
        game.wait(10)
    except subprocess.TimeoutExpired:
        game.kill()

sys.exit(1 if failures else 0)
