// QP_SelectPalette: the program's 216-colour palette for palette devices.
#pragma once

#include "QP_Windows.h"

// Makes the palette once (levels 0 to 255 in steps of 51 for each of red, green and blue), selects
// it into the device as a background palette and realises it. The palette lives for the process.
void QP_SelectPalette(HDC dc);
