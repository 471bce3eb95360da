// CQP_BitmapCache: the program's bitmap resources, each loaded on its first request and kept for the process.
#pragma once

#include <cstdint>

#include "QP_Windows.h"

class CQP_BitmapCache
{
public:
    // The bitmap of the program's resource, or null when there is none; the cache owns it, so a
    // caller selects it but never deletes it.
    static HBITMAP GetNormal(int32_t resource);
};
