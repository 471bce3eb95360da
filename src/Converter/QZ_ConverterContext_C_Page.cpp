// Record handlers for the page set-up: page size, page margins, header and footer margins.
#include "QZ_ConverterContext.h"

#include "QZ_ConverterContextTables.h"
#include "QZ_ICFReader.h"

namespace {

// Coarse units of the page records, in points; a twips field behind the coarse one replaces it.
constexpr int32_t kPageUnit = 12;
// Header margins count in a larger unit than the other page records: a coarse value of 4 means 60
// points here, but 48 with the page unit.
constexpr int32_t kHeaderUnit = 15;

} // namespace

int32_t CQZ_ConverterContext::ReadLength(int32_t coarseUnit)
{
    // The coarse field is the fallback: 66 page units give 792 points, unless a further field
    // follows and replaces that result.
    int32_t length = static_cast<int32_t>(mReader->ReadUnsigned()) * coarseUnit;
    if (RecordGoesOn())
        length = static_cast<int32_t>(mReader->ReadPoints());
    return length;
}

void CQZ_ConverterContext::OnPageWidth(CQZ_ConverterCallback*)
{
    mPage.mWidth = ReadLength(kPageUnit);
}

void CQZ_ConverterContext::OnPageLength(CQZ_ConverterCallback*)
{
    mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    // The height is the third field; its neighbours are read only to keep the position. A fifth
    // field, when present, gives the height more exactly.
    mPage.mHeight = static_cast<int32_t>(mReader->ReadUnsigned()) * kPageUnit;
    mReader->ReadUnsigned();
    if (!RecordGoesOn())
        return;
    mPage.mHeight = static_cast<int32_t>(mReader->ReadPoints());
    if (RecordGoesOn())
        mReader->ReadUnsigned();
}

void CQZ_ConverterContext::OnTopMargin(CQZ_ConverterCallback*)
{
    mReader->ReadUnsigned();
    mPage.mTopMargin = ReadLength(kPageUnit);
}

void CQZ_ConverterContext::OnBottomMargin(CQZ_ConverterCallback*)
{
    mPage.mBottomMargin = ReadLength(kPageUnit);
}

void CQZ_ConverterContext::OnHeaderMargin(CQZ_ConverterCallback*)
{
    mPage.mHeaderMargin = ReadLength(kHeaderUnit);
}

void CQZ_ConverterContext::OnFooterMargin(CQZ_ConverterCallback*)
{
    mPage.mFooterMargin = ReadLength(kPageUnit);
}

void CQZ_ConverterContext::OnPageMargins(CQZ_ConverterCallback* callback)
{
    if (mPage.mFirstMargins)
        OnFirstMargins(callback);
    else
        OnMargins(callback);
}

void CQZ_ConverterContext::OnFirstMargins(CQZ_ConverterCallback*)
{
    // Cleared at once, so later records of this kind go to OnMargins.
    mPage.mFirstMargins = false;
    mReader->SkipField();
    mReader->SkipField();
    mPage.mLeftMargin = static_cast<int32_t>(mReader->ReadUnsigned()) * kQZ_RulerUnit;
    // The file gives the right edge as a position from the left of the page, so the margin depends
    // on the width already set: 612 points wide and position 54 give 612 - 540 = 72.
    const int32_t right = mPage.mWidth - static_cast<int32_t>(mReader->ReadUnsigned()) * kQZ_RulerUnit;
    mPage.mRightMargin = right < 0 ? 0 : right;
    if (RecordGoesOn())
        mPage.mLeftMargin = static_cast<int32_t>(mReader->ReadPoints());
    if (RecordGoesOn())
        mPage.mRightMargin = mPage.mWidth - static_cast<int32_t>(mReader->ReadPoints());
}
