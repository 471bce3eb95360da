// CQZ_VParsedFormats: what a frame context's prefixes parsed from each format text, for later prefixes of the format to copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_Content;
class CQZ_Content_S_Block;

// A page of lists matches thousands of items to a few formats, and a parse of one costs as much as
// laying out its item. The content kept is as the parse left it, before any variable was shown, so
// a copy shows its own item's values. Held for one walk: a new context parses again, with the
// settings and document of its time. Keyed by the format and the base it was parsed against.
class CQZ_VParsedFormats
{
public:
    // Past this many formats a context parses the others every time: a page's lists use a few.
    static constexpr int32_t kMostFormats = 16;

    CQZ_VParsedFormats() = default;
    CQZ_VParsedFormats(const CQZ_VParsedFormats&) = delete;
    CQZ_VParsedFormats& operator=(const CQZ_VParsedFormats&) = delete;
    ~CQZ_VParsedFormats();

    // The content kept for the format; null when none is.
    const TQZ_ObjectArray<CQZ_Content>* Find(const CQZ_String& format, const CQZ_String& base) const;
    // Keeps copies of the block's children from `first` on, as parsed from the format.
    void Keep(const CQZ_String& format, const CQZ_String& base, CQZ_Content_S_Block& block, int32_t first);

private:
    struct SFormat
    {
        CQZ_String mFormat;
        CQZ_String mBase;
        TQZ_ObjectArray<CQZ_Content> mContent{true};
    };

    std::vector<std::unique_ptr<SFormat>> mFormats;
};
