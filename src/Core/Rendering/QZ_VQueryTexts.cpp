// CQZ_VQueryTexts: finding a text's string by the text's address, or making it.
#include "QZ_VQueryTexts.h"

#include "QZ_PointerSet.h"

const CQZ_String& CQZ_VQueryTexts::Find(const wchar_t* text, bool upper)
{
    if (!text) {
        mMade.Empty();
        return mMade;
    }
    if (mTexts.empty())
        mTexts.resize(kSlots);
    size_t slot = QZ_AddressSlot(text, kSlots);
    for (; mTexts[slot].mText; slot = (slot + 1) & (kSlots - 1))
        if (mTexts[slot].mText == text && mTexts[slot].mUpper == upper)
            return mTexts[slot].mString;
    if ((mCount + 1) * 2 > kSlots) {
        mMade = Make(text, upper);
        return mMade;
    }
    SText& made = mTexts[slot];
    made.mText = text;
    made.mUpper = upper;
    made.mString = Make(text, upper);
    ++mCount;
    return made.mString;
}

CQZ_String CQZ_VQueryTexts::Make(const wchar_t* text, bool upper)
{
    CQZ_String made(text ? text : L"");
    if (upper)
        made.MakeUpper();
    return made;
}
