// The document head: filing head tags, the single tags, META lookups, keywords and editor properties.
#include "QZ_HTMLDocumentHead.h"

#include "QZ_RawContent.h"
#include "QZ_CSSValue.h"
#include "QZ_Stream.h"

namespace {

bool AttributeEquals(const CQZ_HTMLTag& tag, const wchar_t* attribute, const wchar_t* text)
{
    const wchar_t* value = tag.GetAttributeText(attribute);
    return value && CQZ_String(value).EqualNoCase(text);
}

// A META's name: its "name", else its "http-equiv".
bool MetaIsNamed(const CQZ_HTMLTag& tag, const wchar_t* name)
{
    const wchar_t* byName = tag.GetAttributeText(L"name");
    return byName ? CQZ_String(byName).EqualNoCase(name) : AttributeEquals(tag, L"http-equiv", name);
}

} // namespace

CQZ_HTMLDocumentHead::CQZ_HTMLDocumentHead() : mDocumentType(kDefaultDocumentType) {}

CQZ_HTMLDocumentHead::~CQZ_HTMLDocumentHead()
{
    delete mNextId;
    delete mIsIndex;
    delete mBase;
    delete mBaseFont;
}

void CQZ_HTMLDocumentHead::Replace(CQZ_HTMLTag*& slot, CQZ_HTMLTag* tag)
{
    if (slot == tag)
        return;
    delete slot;
    slot = tag;
}

void CQZ_HTMLDocumentHead::AddItem(CQZ_HTMLTag* tag)
{
    if (!tag)
        return;
    const CQZ_String& name = tag->GetName();
    if (name.EqualNoCase(L"base"))
        Replace(mBase, tag);
    else if (name.EqualNoCase(L"basefont"))
        Replace(mBaseFont, tag);
    else if (name.EqualNoCase(L"link"))
        mLinks.Add(tag);
    else if (name.EqualNoCase(L"nextid"))
        Replace(mNextId, tag);
    else if (name.EqualNoCase(L"isindex"))
        Replace(mIsIndex, tag);
    else if (name.EqualNoCase(L"range"))
        mRanges.Add(tag);
    else if (name.EqualNoCase(L"meta"))
        FileMeta(tag);
    else
        mUnknown.Add(tag);
}

// A "default" attribute would name a main setting to set; outside documents must not switch the
// program's settings, so such a META is kept and written back, nothing more.
void CQZ_HTMLDocumentHead::FileMeta(CQZ_HTMLTag* tag)
{
    if (tag->HasAttribute(L"editor-property"))
        mEditorProperties.Add(tag);
    else if (tag->HasAttribute(L"editor-view-property"))
        mEditorViewProperties.Add(tag);
    else
        mMetas.Add(tag);
}

void CQZ_HTMLDocumentHead::AddScript(CQZ_RawContent* script)
{
    mScripts.Add(script);
}

CQZ_HTMLTag* CQZ_HTMLDocumentHead::GetBaseTag()
{
    if (!mBase)
        mBase = new CQZ_HTMLTag(L"base");
    return mBase;
}

void CQZ_HTMLDocumentHead::SetBaseTag(CQZ_HTMLTag* tag)
{
    Replace(mBase, tag);
}

CQZ_HTMLTag* CQZ_HTMLDocumentHead::FindMeta(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (int32_t i = 0; i < mMetas.GetSize(); ++i)
        if (MetaIsNamed(*mMetas.GetAt(i), name))
            return mMetas.GetAt(i);
    return nullptr;
}

CQZ_HTMLTag* CQZ_HTMLDocumentHead::GetOrAddMeta(const wchar_t* name)
{
    if (CQZ_HTMLTag* found = FindMeta(name))
        return found;
    auto* meta = new CQZ_HTMLTag(L"meta");
    meta->SetAttributeText(L"name", name ? name : L"");
    mMetas.Add(meta);
    return meta;
}

template <typename Matches>
void CQZ_HTMLDocumentHead::RemoveMetasWhere(Matches matches)
{
    for (int32_t i = mMetas.GetSize() - 1; i >= 0; --i) {
        CQZ_HTMLTag* meta = mMetas.GetAt(i);
        if (matches(*meta)) {
            mMetas.RemoveAt(i);
            delete meta;
        }
    }
}

void CQZ_HTMLDocumentHead::RemoveMetas(const wchar_t* name)
{
    if (name)
        RemoveMetasWhere([name](const CQZ_HTMLTag& meta) { return MetaIsNamed(meta, name); });
}

void CQZ_HTMLDocumentHead::RemoveHttpEquivMetas(const wchar_t* name)
{
    if (name)
        RemoveMetasWhere([name](const CQZ_HTMLTag& meta) { return AttributeEquals(meta, L"http-equiv", name); });
}

void CQZ_HTMLDocumentHead::WriteKeywords(CQZ_Stream& stream) const
{
    for (int32_t i = 0; i < mMetas.GetSize(); ++i) {
        const CQZ_HTMLTag& meta = *mMetas.GetAt(i);
        const wchar_t* content = meta.GetAttributeText(L"content");
        if (content && MetaIsNamed(meta, L"keywords")) {
            stream.WriteText(content);
            stream.WriteNewLine();
        }
    }
}

void CQZ_HTMLDocumentHead::SetKeywords(CQZ_Stream& stream)
{
    RemoveHttpEquivMetas(L"keywords");
    stream.Rewind();
    while (!stream.AtEnd()) {
        CQZ_String field;
        stream.ReadCSVField(field);
        field.TrimLeft();
        field.TrimRight();
        if (field.IsEmpty())
            continue;
        auto* meta = new CQZ_HTMLTag(L"meta");
        meta->SetAttributeText(L"http-equiv", L"keywords");
        meta->SetAttributeText(L"content", field.GetText());
        mMetas.Add(meta);
    }
}

CQZ_CSSValue* CQZ_HTMLDocumentHead::GetEditorProperty(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (int32_t i = 0; i < mEditorProperties.GetSize(); ++i) {
        CQZ_HTMLTag& property = *mEditorProperties.GetAt(i);
        if (AttributeEquals(property, L"editor-property", name))
            return property.FindAttributeObject(L"value");
    }
    return nullptr;
}

CQZ_CSSValue* CQZ_HTMLDocumentHead::GetOrAddEditorProperty(const wchar_t* name)
{
    if (CQZ_CSSValue* value = GetEditorProperty(name))
        return value;
    if (!name)
        return nullptr;
    auto* property = new CQZ_HTMLTag(L"meta");
    property->SetAttributeText(L"editor-property", name);
    property->SetAttributeInteger(L"value", 1);
    mEditorProperties.Add(property);
    return property->FindAttributeObject(L"value");
}
