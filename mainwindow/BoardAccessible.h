// How screen readers, switch access and voice control see a board: arrows they can press and
// a table of cells they can read.
#pragma once

// Makes the arrows push buttons with a press action and the board views tables of their
// cells. Each arrow and board view runs it as it is made; Qt keeps the factory once.
void installBoardAccessibility();
