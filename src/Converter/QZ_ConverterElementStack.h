// CQZ_ConverterElementStack: the elements the converter's HTML writer has open, innermost last.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_String.h"

// What may be written into an element: blocks hold anything, inline elements text, empty elements
// nothing (they leave the stack when their start tag is finished).
enum QZ_ConverterElementLevel : int32_t {
    kQZ_BlockElement = 0,
    kQZ_InlineElement = 1,
    kQZ_EmptyElement = 2
};

class CQZ_ConverterElementStack
{
public:
    CQZ_ConverterElementStack() = default;

    void Push(int32_t level, const CQZ_String& name);
    // Both raise the converter exception on an empty stack; Pop names the string it was to fill.
    void Pop(int32_t& level, CQZ_String& name);
    int32_t TopLevel() const;
    const CQZ_String& TopName() const;

    bool Contains(const wchar_t* name) const;
    bool IsEmpty() const { return mEntries.empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(mEntries.size()); }

private:
    struct SEntry
    {
        int32_t mLevel;
        CQZ_String mName;
    };

    void ThrowIfEmptyOnTop() const;

    std::vector<SEntry> mEntries;
};
