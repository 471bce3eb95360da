// The frame-set tree's common part and its frames: tags, paths, notifications and the frame's export.
#include "QZ_FrameItem.h"

#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_IntArray.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_URL.h"

namespace {

// Supplies the frame tree's default behaviour and the leaf frame's own. Base look-ups answer null
// and a base notification goes straight to NotifyChildren, so a subclass overrides just what it
// takes part in. A frame's source, name and save method are attributes of its lazily made tag, not
// fields. During export the frame publishes itself in the context as the current item, and the
// attribute filter calls back into its ExportAttribute.
constexpr const wchar_t* kSourceAttribute = L"src";
constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kSaveMethodAttribute = L"save-method";

// The tag writer's hook while a frame writes its tag: the frame decides about its attributes.
bool AskCurrentFrameItem(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value)
{
    // The filter is a plain function without an object of its own, so the item has to come from
    // the context.
    CQZ_FrameItem* item = context.GetCurrentFrameItem();
    return item && item->ExportAttribute(context, name, value);
}

} // namespace

// The copy clones the tag because each item deletes its own, and it starts without a parent until
// SetParent is called.
CQZ_FrameItem::CQZ_FrameItem(const CQZ_FrameItem& other)
    : CQZ_CloneableExportable(other), mTag(other.mTag ? other.mTag->Clone() : nullptr)
{
}

CQZ_FrameItem::~CQZ_FrameItem()
{
    delete mTag;
}

CQZ_HTMLTag* CQZ_FrameItem::GetTag()
{
    if (!mTag)
        mTag = new CQZ_HTMLTag(GetTagName());
    return mTag;
}

void CQZ_FrameItem::SetTag(CQZ_HTMLTag* tag)
{
    // Handing back the tag already held must not delete it.
    if (tag == mTag)
        return;
    delete mTag;
    mTag = tag;
}

CQZ_FrameItem* CQZ_FrameItem::FindFrameForURL(const CQZ_DocumentContext&, const CQZ_URL&)
{
    return nullptr;
}

void CQZ_FrameItem::ParseSizes(CQZ_ParserMessages&)
{
}

CQZ_FrameItem* CQZ_FrameItem::FindAtPath(CQZ_ContentPathCursor&)
{
    return nullptr;
}

CQZ_FrameItem* CQZ_FrameItem::FindInsertionPoint(CQZ_ContentPathCursor&)
{
    return nullptr;
}

void CQZ_FrameItem::Notify(CQZ_ContentNotification& notification)
{
    NotifyChildren(notification);
}

void CQZ_FrameItem::NotifyChildren(CQZ_ContentNotification&)
{
}

bool CQZ_FrameItem::ExportAttribute(CQZ_ExportContext&, const CQZ_String&, const CQZ_String&)
{
    return false;
}

void CQZ_FrameItem::GetPath(CQZ_IntArray& path) const
{
    CQZ_IntArray upward;
    // Indices arrive deepest first, so the loop below reverses them: child 2 of the root's child 0
    // gathers 2, 0 and appends 0, 2. The cast relies on a parent being a frameset.
    for (const CQZ_FrameItem* item = this; item->moParent; item = item->moParent)
        upward.Append(static_cast<CQZ_FrameItem_S_FrameSet*>(item->moParent)->IndexOf(item));
    for (int32_t i = upward.GetSize() - 1; i >= 0; --i)
        path.Append(upward[i]);
}

CQZ_FrameItem* CQZ_FrameItem::GetRoot()
{
    CQZ_FrameItem* top = this;
    while (top->moParent)
        top = top->moParent;
    return top->IsFrameSet() ? top : nullptr;
}

void CQZ_FrameItem::NotifyKind19(CQZ_StringList& names)
{
    CQZ_ContentNotification notification(kCollectFrameNamesKind);
    notification.SetNameList(&names);
    Notify(notification);
}

void CQZ_FrameItem_S_Frame::Export(CQZ_ExportContext& context)
{
    CQZ_FrameItem* outerItem = context.GetCurrentFrameItem();
    QZ_ExportAttributeFunction outerFilter = context.GetAttributeFilter();
    context.SetCurrentFrameItem(this);
    // A filter set by an outer writer stays in force; in either case the old filter and item are
    // put back afterwards.
    if (!outerFilter)
        context.SetAttributeFilter(AskCurrentFrameItem);
    GetTag()->Export(context);
    context.SetAttributeFilter(outerFilter);
    context.SetCurrentFrameItem(outerItem);
}

void CQZ_FrameItem_S_Frame::SetDefaultSaveMethod()
{
    // Without a configured method the tag keeps whatever it has.
    if (const wchar_t* method = QZ_GetSettingsStore().Lookup(kQZ_KeyDefaultSaveMethodForFrameSets))
        GetTag()->SetAttributeText(kSaveMethodAttribute, method);
}

void CQZ_FrameItem_S_Frame::Notify(CQZ_ContentNotification& notification)
{
    if (notification.IsDone())
        return;
    if (notification.GetKind() == CQZ_ContentNotification::kResolveURLs)
        RefreshSrc(notification);
    else if (notification.GetKind() == kCollectFrameNamesKind && notification.GetNameList())
        if (const wchar_t* name = GetTag()->GetAttributeText(kNameAttribute))
            notification.GetNameList()->Add(name);
    NotifyChildren(notification);
}

void CQZ_FrameItem_S_Frame::GetSrcURL(CQZ_URL& url)
{
    // Reset first, so a frame without a source does not leave the caller's old URL in place.
    url = CQZ_URL();
    if (const wchar_t* source = GetTag()->GetAttributeText(kSourceAttribute))
        url.SetFromText(source);
}

void CQZ_FrameItem_S_Frame::SetSrcURL(const CQZ_URL& url)
{
    GetTag()->SetAttributeText(kSourceAttribute, url.GetText());
}
