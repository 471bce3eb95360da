// QZ_MakeURLKey: the key under which the URL caches and maps keep a URL.
#pragma once

#include "QZ_String.h"

class CQZ_URL;

// The URL's text without its fragment: places in one file share an entry, while URLs that differ in
// their query ("img.cgi?id=1", "img.cgi?id=2") name different resources.
CQZ_String QZ_MakeURLKey(const CQZ_URL& url);
