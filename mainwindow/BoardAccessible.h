// How screen readers, switch access and voice control see a board: arrows they can press and
// a table of cells they can read.
#pragma once

// Makes the arrows push buttons with a press action and the board views tables of their
// cells. Must run before the first board is built; running it again changes nothing.
void installBoardAccessibility();
