// The program's icon, drawn for each size it is shown at.
#pragma once

#include <QIcon>

QIcon gameIcon();
