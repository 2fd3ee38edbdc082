// The groups of pictures makepictures draws.
#pragma once

#include "canvas.h"

void makeTiles(const pix::Out& out);
void makeArrows(const pix::Out& out);
void makeWords(const pix::Out& out);
void makeIcons(const pix::Out& out);
