// CQZ_VQueryTexts: the labels and names a style query writes into its tag entries, each made into a string once.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_String.h"

// A query of a long selection writes a label and a display name into an entry for every element, and
// they come from a few dozen texts: the tag and kind tables' own, and tag names the parser keeps once
// for all the tags that share them. Making a string of each text anew costs a heap block an entry;
// this makes it once and hands out copies that share it. The texts are found by their address, so
// they must stay in place and unchanged while this lives: the program's tables, and the names of the
// document's tags during one query.
class CQZ_VQueryTexts
{
public:
    // The text as a string.
    const CQZ_String& Get(const wchar_t* text) { return Find(text, false); }
    // The text in capitals.
    const CQZ_String& GetUpper(const wchar_t* text) { return Find(text, true); }

private:
    struct SText
    {
        const wchar_t* mText = nullptr;
        bool mUpper = false;
        CQZ_String mString;
    };

    const CQZ_String& Find(const wchar_t* text, bool upper);
    static CQZ_String Make(const wchar_t* text, bool upper);

    // Open-addressed, never grown: past half full a text is made each time it is asked for.
    static constexpr size_t kSlots = 1024;
    std::vector<SText> mTexts;
    size_t mCount = 0;
    CQZ_String mMade;
};
