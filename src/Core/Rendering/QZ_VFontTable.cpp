// The font tables: finding a font by what is asked for, and the two process-wide tables.
#include "QZ_VFontTable.h"

#include "QZ_CSSUnits.h"
#include "QZ_VFont.h"

CQZ_VFontTable::CQZ_VFontTable(bool printing) : mPrinting(printing ? 1 : 0) {}

CQZ_VFontTable::~CQZ_VFontTable() = default;

template <typename Request>
CQZ_VFont* CQZ_VFontTable::FindOrAppend(const Request& request)
{
    for (int32_t i = 0; i < mFonts.GetSize(); ++i)
        if (mFonts.GetAt(i)->IsEqual(request))
            return mFonts.GetAt(i);
    auto* font = new CQZ_VFont(request);
    font->SetScale(mPrinting ? kPrintingScale : static_cast<float>(QZ_GetPixel2PointFactor()));
    mFonts.Add(font);
    return font;
}

size_t CQZ_VFontTable::RecentSlot(const CQZ_VFontDescription& description)
{
    const auto face = reinterpret_cast<uintptr_t>(description.mFaceName.GetText());
    return ((face >> 4) ^ static_cast<uintptr_t>(description.mWeight) ^ static_cast<uintptr_t>(description.mSize * 4.0f)) %
           kRecentCount;
}

CQZ_VFont* CQZ_VFontTable::FindOrCreate(const CQZ_VFontDescription& description)
{
    CQZ_VThreadLockHold hold(mLock);
    SRecent& recent = mRecent[RecentSlot(description)];
    const uint8_t italic = description.mItalic & 1;
    if (recent.moFont && recent.mFace.GetText() == description.mFaceName.GetText() && recent.mSize == description.mSize &&
        recent.mWeight == description.mWeight && recent.mItalic == italic)
        return recent.moFont;
    CQZ_VFont* font = FindOrAppend(description);
    recent.mFace = description.mFaceName;
    recent.mSize = description.mSize;
    recent.mWeight = description.mWeight;
    recent.mItalic = italic;
    recent.moFont = font;
    return font;
}

CQZ_VFont* CQZ_VFontTable::FindOrCreate(const CQZ_VFont& font)
{
    CQZ_VThreadLockHold hold(mLock);
    return FindOrAppend(font);
}

CQZ_VFont* CQZ_VFontTable::FindOrCreate(const wchar_t* face, float size, bool bold, bool italic)
{
    CQZ_VFont request(face, size, bold, italic);
    CQZ_VThreadLockHold hold(mLock);
    return FindOrAppend(request);
}

void CQZ_VFontTable::MakeFontsStale()
{
    CQZ_VThreadLockHold hold(mLock);
    mFonts.ForEach([](CQZ_VFont* font) { font->MakeStale(); });
}

CQZ_VFontTable& QZ_GetFontTable(bool printing)
{
    static CQZ_VFontTable screen(false);
    static CQZ_VFontTable printer(true);
    return printing ? printer : screen;
}
