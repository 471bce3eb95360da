// CQZ_VFontTable: the fonts shared by everything measured at one resolution; the screen and printing tables.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_VThreadLock.h"

class CQZ_VFont;
class CQZ_VFontDescription;

// Fonts are found by a linear search (a table holds few) and kept for the life of the process.
// The two tables serve every document, each laid out and drawn under its own document lock on its
// own threads, so the table takes its own lock to search and append: uncontended, one atomic
// exchange, and it is held only for the search.
class CQZ_VFontTable : public CQZ_Exportable
{
public:
    static constexpr float kPrintingScale = 10.0f;

    explicit CQZ_VFontTable(bool printing);
    CQZ_VFontTable(const CQZ_VFontTable&) = delete;
    CQZ_VFontTable& operator=(const CQZ_VFontTable&) = delete;
    ~CQZ_VFontTable() override;

    // The first font equal to the request, else a new one appended (at scale 10 in the printing table).
    CQZ_VFont* FindOrCreate(const CQZ_VFontDescription& description);
    CQZ_VFont* FindOrCreate(const CQZ_VFont& font);
    CQZ_VFont* FindOrCreate(const wchar_t* face, float size, bool bold, bool italic);
    int32_t GetCount() const { return mFonts.GetSize(); }
    bool IsPrinting() const { return mPrinting != 0; }
    // Every font forgets its measures and GDI font.
    void MakeFontsStale();

private:
    // A font found by a description, remembered by the description's face text and measures. The
    // text is held, so that a face at the same address is the same text; fonts are never removed, so
    // the first equal font stays the first. A layout asks for the same few fonts at every style run,
    // and the search compares face names letter by letter without regard to case.
    struct SRecent
    {
        CQZ_String mFace;
        float mSize = 0.0f;
        int32_t mWeight = 0;
        uint8_t mItalic = 0;
        CQZ_VFont* moFont = nullptr;
    };
    static constexpr size_t kRecentCount = 8;

    template <typename Request>
    CQZ_VFont* FindOrAppend(const Request& request);
    static size_t RecentSlot(const CQZ_VFontDescription& description);

    CQZ_VThreadLock mLock;
    TQZ_ObjectArray<CQZ_VFont> mFonts{true};
    SRecent mRecent[kRecentCount];
    int32_t mPrinting;
};

// The screen table (printing false) or the printing table, each made on first use.
CQZ_VFontTable& QZ_GetFontTable(bool printing);
