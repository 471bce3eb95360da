// CQZ_VFontTable: the fonts shared by everything measured at one resolution; the screen and printing tables.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

class CQZ_VFont;
class CQZ_VFontDescription;

class CQZ_VFontTable : public CQZ_Exportable
{
public:
    static constexpr float kPrintingScale = 10.0f;

    explicit CQZ_VFontTable(bool printing);
    CQZ_VFontTable(const CQZ_VFontTable&) = delete;
    CQZ_VFontTable& operator=(const CQZ_VFontTable&) = delete;
    ~CQZ_VFontTable() override;

    CQZ_VFont* FindOrCreate(const CQZ_VFontDescription& description);
    int32_t GetCount() const { return mFonts.GetSize(); }

private:
    TQZ_ObjectArray<CQZ_VFont> mFonts;
    int32_t mPrinting;
};

// The screen table (printing false) or the printing table, each made on first use.
CQZ_VFontTable& QZ_GetFontTable(bool printing);
