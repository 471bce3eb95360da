// Name items and their arrays.
#include "QZ_CSSNameItem.h"

#include "QZ_ExportContext.h"

// Makes name items on the heap for the caller to own, writes their names escaped, and refills one
// array from another.
CQZ_CSSNameItem* CQZ_CSSNameItem::ConstructFromText(const wchar_t* text)
{
    auto* item = new CQZ_CSSNameItem;
    if (text)
        item->mName = text;
    return item;
}

void CQZ_CSSNameItem::Export(CQZ_ExportContext& context)
{
    context.WriteEscaped(mName);
}

void CQZ_CSSNameItemArray::CopyFrom(const CQZ_CSSNameItemArray& other)
{
    // Copying an array onto itself would empty it before the loop reads it.
    if (this == &other)
        return;
    RemoveAll();
    for (int32_t i = 0; i < other.GetSize(); ++i)
        AddItem(OwnsElements() ? other.GetItem(i)->Clone() : other.GetItem(i));
}
