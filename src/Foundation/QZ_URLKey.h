// QZ_MakeURLKey: the key under which the URL caches and maps keep a URL.
#pragma once

#include "QZ_String.h"

class CQZ_URL;

// The URL's text with its query and fragment left out, so that one file named with different
// queries or fragments shares one entry.
CQZ_String QZ_MakeURLKey(const CQZ_URL& url);
