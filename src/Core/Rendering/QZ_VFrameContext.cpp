// The measuring context's font stack and font table.
#include "QZ_VFrameContext.h"

#include "QZ_VFont.h"
#include "QZ_VFontTable.h"

CQZ_VFrameContext::CQZ_VFrameContext(CQZ_DocumentContext* documentContext, bool constructionFlag)
    : mDocumentContext(documentContext), mFontStack(false),
      mContextFlags(constructionFlag ? kConstructionFlag : 0)
{
}

void CQZ_VFrameContext::SetPrinting(bool on)
{
    mContextFlags = on ? (mContextFlags | kPrinting) : (mContextFlags & ~kPrinting);
}

CQZ_VFontTable& CQZ_VFrameContext::GetFontTable() const
{
    return QZ_GetFontTable(IsPrinting());
}

void CQZ_VFrameContext::PushFont(CQZ_VFont* font)
{
    mFontStack.Add(mCurrentFont);
    mCurrentFont = font;
    SelectCurrentFont();
}

void CQZ_VFrameContext::PopFont()
{
    int32_t depth = mFontStack.GetSize();
    if (depth == 0) {
        mCurrentFont = nullptr;
        return;
    }
    mCurrentFont = mFontStack.GetAt(depth - 1);
    mFontStack.RemoveAt(depth - 1);
    SelectCurrentFont();
}
