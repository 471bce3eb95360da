// The document head: writing it.
#include "QZ_HTMLDocumentHead.h"

#include <initializer_list>

#include "QZ_RawContent.h"
#include "QZ_ExportContext.h"

namespace {

void WriteTag(CQZ_ExportContext& context, const wchar_t* name, bool end)
{
    context.Write(end ? L"</" : L"<");
    context.WriteTagName(name);
    context.Write(L">");
}

} // namespace

void CQZ_HTMLDocumentHead::ExportSingleTags(CQZ_ExportContext& context)
{
    // An empty base or basefont says nothing; GetBaseTag makes one on first use.
    CQZ_HTMLTag* base = mBase && mBase->GetAttributeCount() > 0 ? mBase : nullptr;
    CQZ_HTMLTag* baseFont = mBaseFont && mBaseFont->GetAttributeCount() > 0 ? mBaseFont : nullptr;
    for (CQZ_HTMLTag* tag : {base, baseFont, mIsIndex, mNextId}) {
        if (!tag)
            continue;
        tag->Export(context);
        context.NewLine();
    }
}

template <typename T>
void CQZ_HTMLDocumentHead::ExportSection(CQZ_ExportContext& context, const wchar_t* title,
                                         const TQZ_ObjectArray<T>& list, int32_t newLinesBetween)
{
    if (list.GetSize() == 0)
        return;
    context.WriteSectionBanner(title);
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        for (int32_t n = 0; i > 0 && n < newLinesBetween; ++n)
            context.NewLine();
        list.GetAt(i)->Export(context);
    }
    context.NewLine();
    context.NewLine();
}

void CQZ_HTMLDocumentHead::Export(CQZ_ExportContext& context)
{
    WriteTag(context, L"head", false);
    context.NewLine();
    context.NewLine();
    if (!mTitle.IsEmpty()) {
        WriteTag(context, L"title", false);
        context.WriteEscaped(mTitle);
        WriteTag(context, L"title", true);
        context.NewLine();
    }
    context.NewLine();
    ExportSingleTags(context);
    ExportSection(context, L"Meta", mMetas, 1);
    CQZ_HTMLDocumentHead* previousHead = context.GetCurrentHead();
    context.SetCurrentHead(this);
    ExportSection(context, L"Links", mLinks, 1);
    context.SetCurrentHead(previousHead);
    ExportSection(context, L"Ranges", mRanges, 1);
    ExportSection(context, L"Maps", mMaps, 2);
    ExportSection(context, L"Scripts", mScripts, 2);
    ExportSection(context, L"Editor Properties", mEditorProperties, 1);
    ExportSection(context, L"Editor View Properties", mEditorViewProperties, 1);
    ExportSection(context, L"Unknown", mUnknown, 1);
}
