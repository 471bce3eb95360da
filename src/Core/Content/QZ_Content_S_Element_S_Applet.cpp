// CQZ_Content_S_Element_S_Applet: the applet's params, classes and export.
#include "QZ_Content_S_Element_S_Applet.h"

#include "QZ_ContentNotification.h"
#include "QZ_ExportContext.h"

namespace {

// vertical-align, width, height, float, clear, size
constexpr int32_t kExportedIDs[] = {602, 902, 903, 904, 905, 1904};

} // namespace

CQZ_Content_S_Element_S_Applet::CQZ_Content_S_Element_S_Applet() : CQZ_Content_S_Element(kType)
{
}

CQZ_Content_S_Element_S_Applet::CQZ_Content_S_Element_S_Applet(const CQZ_Content_S_Element_S_Applet& other)
    : CQZ_Content_S_Element(other)
{
    // Each param tag is cloned so that the two applets never hold the same tag object.
    other.mParams.ForEach([this](CQZ_HTMLTag* tag) { mParams.Add(tag->Clone()); });
}

CQZ_Content_S_Element_S_Applet* CQZ_Content_S_Element_S_Applet::Clone() const
{
    return new CQZ_Content_S_Element_S_Applet(*this);
}

void CQZ_Content_S_Element_S_Applet::RemoveAllParams()
{
    for (int32_t i = mParams.GetSize() - 1; i >= 0; --i) {
        delete mParams.GetAt(i);
        mParams.RemoveAt(i);
    }
}

// Names compare without regard to case and the first match wins: with params "Speed" and "speed",
// a search for "SPEED" returns the first. Params without a name are passed over.
CQZ_HTMLTag* CQZ_Content_S_Element_S_Applet::FindParam(const wchar_t* name) const
{
    for (int32_t i = 0; i < mParams.GetSize(); ++i) {
        const wchar_t* paramName = mParams.GetAt(i)->GetAttributeText(L"name");
        if (paramName && CQZ_String(paramName).EqualNoCase(name))
            return mParams.GetAt(i);
    }
    return nullptr;
}

const wchar_t* CQZ_Content_S_Element_S_Applet::GetParamValue(const wchar_t* name) const
{
    const CQZ_HTMLTag* param = FindParam(name);
    // Null means either no such param or a param without a value. The text belongs to the param's
    // tag, so it must not be used after that param is removed.
    return param ? param->GetAttributeText(L"value") : nullptr;
}

void CQZ_Content_S_Element_S_Applet::ListParamNames(CQZ_StringList& list) const
{
    for (int32_t i = mParams.GetSize() - 1; i >= 0; --i) {
        // Params without a name are left out. The list is not cleared first, unlike in GetClasses.
        if (const wchar_t* name = mParams.GetAt(i)->GetAttributeText(L"name"))
            list.Add(name);
    }
}

void CQZ_Content_S_Element_S_Applet::GetClasses(CQZ_StringList& list) const
{
    // Clearing comes first, so an applet without a tag or without "classes" gives an empty list,
    // and CollectResources can fill the same list again on each call.
    list.RemoveAll();
    const wchar_t* classes = HasTag() ? GetTagObject()->GetAttributeText(L"classes") : nullptr;
    if (classes)
        list.Split(classes, L";", true);
}

void CQZ_Content_S_Element_S_Applet::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    AddHTMLAttributesOf(tag, kExportedIDs, static_cast<int32_t>(sizeof(kExportedIDs) / sizeof(kExportedIDs[0])));
}

void CQZ_Content_S_Element_S_Applet::ExportContents(CQZ_ExportContext& context)
{
    // Ends the running line only if the flag says one is started, so the params begin on their own
    // line without an extra line end.
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    CQZ_HTMLTag::ExportEach(mParams, context);
    // Set even when there are no params, so that code testing the flag next knows it has a line to
    // end.
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Element_S_Applet::WriteEndTag(CQZ_ExportContext& context)
{
    // Goes past the direct base, whose version writes nothing, because the params need a closing
    // tag after them.
    CQZ_Content::WriteEndTag(context);
}

void CQZ_Content_S_Element_S_Applet::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content_S_Element::NotifySelf(notification);
    // The base class handles the notification first and may finish it; the applet then adds
    // nothing.
    if (notification.IsDone())
        return;
    CQZ_SaveContext* save = notification.GetSaveContext();
    // Collecting and resolving need a save context, flushing needs a document context. A
    // notification that comes without the one it needs is ignored.
    if (notification.GetKind() == CQZ_ContentNotification::kCollectResources && save)
        CollectResources(*save);
    else if (notification.GetKind() == CQZ_ContentNotification::kFlushCaches && notification.GetDocumentContext())
        FlushJavaClassDocument(*notification.GetDocumentContext());
    else if (notification.GetKind() == CQZ_ContentNotification::kResolveURLs && save)
        RewriteCodebaseForSave(*save);
}

void CQZ_Content_S_Element_S_Applet::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportSizeAttributes(parser);
    ImportSpaceAttributes(parser);
    ImportAlignAttribute(parser);
    // The style reads the tag itself, so this step needs one; the three before it are called
    // either way.
    if (HasTag())
        GetElementStyle().ImportHTMLAttributes(GetTag(), parser);
}
