// CQZ_Content: construction, the root's answers to the virtual operations, predicates and finders.
#include "QZ_Content.h"

#include <utility>

#include "QZ_ContentWalker.h"
#include "QZ_HTMLTag.h"
#include "QZ_SharedTagTable.h"
#include "QZ_TextWriter.h"

static_assert(CQZ_Content::kLastType < 128, "a kind's code fits its 7 bits");

CQZ_Content::CQZ_Content() : mPrefixStale(true), mKindCode(0) {}

// A copy keeps the open and mark bits but not the position, and is detached; its children are numbered anew.
CQZ_Content::CQZ_Content(const CQZ_Content& other)
    : CQZ_CloneableExportable(), mTag(other.mTag), mStyle(other.mStyle), mPrefixStale(true),
      mKindCode(other.mKindCode), mIndexWord(other.mIndexWord & (kOpenBit | kMarkBit))
{
}

CQZ_Content::~CQZ_Content() = default;

CQZ_Content* CQZ_Content::Clone() const
{
    return new CQZ_Content(*this);
}

int32_t CQZ_Content::GetType() const
{
    return 0;
}

const wchar_t* CQZ_Content::GetDefaultTagName() const
{
    return L"<should never be seen>";
}

const wchar_t* CQZ_Content::GetDisplayName()
{
    return GetDefaultTagName();
}

CQZ_Content* CQZ_Content::GetPrefixBlock() const
{
    return nullptr;
}

void CQZ_Content::HoldPrefixBlock(CQZ_Content* prefix)
{
    delete prefix;
}

bool CQZ_Content::IsBlock() const
{
    return false;
}

bool CQZ_Content::IsElement() const
{
    return false;
}

bool CQZ_Content::IsParagraph() const
{
    return false;
}

int32_t CQZ_Content::GetFrameKind()
{
    return 0;
}

void CQZ_Content::InvalidateAll()
{
    InvalidateStyle();
    InvalidateSelectorPath();
}

void CQZ_Content::RenumberChildren()
{
}


CQZ_Content* CQZ_Content::AppendNewChild(int32_t, CQZ_SharedTag, CQZ_ParserMessages&)
{
    return nullptr;
}

void CQZ_Content::CloseLastChild(CQZ_ParserMessages&)
{
}

void CQZ_Content::TakeParserStyles(CQZ_ParserMessages&)
{
}

void CQZ_Content::AddDefaultChild()
{
}

int32_t CQZ_Content::EnsureChildren()
{
    return 0;
}

void CQZ_Content::Normalize()
{
}

void CQZ_Content::EndParse()
{
    SetOpen(false);
}

void CQZ_Content::EndParseIfOpen()
{
    if (IsOpen())
        EndParse();
}

CQZ_Content* CQZ_Content::AppendParagraph(CQZ_SharedTag, CQZ_ParserMessages&)
{
    return nullptr;
}

void CQZ_Content::CloseParagraph(CQZ_ParserMessages&)
{
}

int32_t CQZ_Content::GetMaxIndex()
{
    return 0;
}

int32_t CQZ_Content::GetChildCount()
{
    return 0;
}

CQZ_Content* CQZ_Content::GetChildAt(int32_t)
{
    return nullptr;
}

CQZ_Content* CQZ_Content::GetLastChild()
{
    return nullptr;
}

CQZ_Object* CQZ_Content::GetOuterOwner()
{
    return moParent ? moParent->GetOuterOwner() : nullptr;
}

void CQZ_Content::ImportAttributes(CQZ_ParserMessages&)
{
}

void CQZ_Content::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag&)
{
}

CQZ_Object* CQZ_Content::GetDocumentOwner()
{
    return moParent ? moParent->GetDocumentOwner() : nullptr;
}

void CQZ_Content::AppendElement(CQZ_Content*)
{
}

void CQZ_Content::AppendCharacter(wchar_t)
{
}

// Any object that is neither a block nor a paragraph is one empty-element token, passed over whole.
bool CQZ_Content::WalkStep(CQZ_ContentWalker& walker)
{
    walker.GetTokenToSet().SetEmptyElement(CQZ_ContentWalker::TagNameOf(*this));
    CQZ_IntArray& path = walker.GetPath();
    if (!walker.IsBackward())
        path[path.GetSize() - 1] += 1;
    walker.SetCurrent(GetParent());
    walker.SetState(CQZ_ContentWalker::kInside);
    return true;
}

void CQZ_Content::OpenAttribute(int32_t, CQZ_SharedTag, CQZ_ParserMessages&)
{
}

void CQZ_Content::CloseAttribute(int32_t, CQZ_HTMLTag*)
{
}

bool CQZ_Content::IsAttributeOpen(int32_t)
{
    return false;
}

void CQZ_Content::ExportICF(CQZ_ICFWriter& writer)
{
    ExportICFBegin(writer);
    ExportICFContents(writer);
    ExportICFEnd(writer);
}

void CQZ_Content::ExportICFBegin(CQZ_ICFWriter&)
{
}

void CQZ_Content::ExportICFEnd(CQZ_ICFWriter&)
{
}

void CQZ_Content::ExportICFContents(CQZ_ICFWriter&)
{
}

void CQZ_Content::ExportText(CQZ_TextWriter& writer)
{
    writer.WriteSpace();
}

void CQZ_Content::ExportSelectedText(CQZ_TextWriter& writer)
{
    ExportText(writer);
}

void CQZ_Content::ExportDebugInfo(CQZ_ExportContext&)
{
}

void CQZ_Content::FrameHook(CQZ_VFrame*)
{
}

void CQZ_Content::FrameCreated(CQZ_VFrame*, CQZ_VFrameContext&)
{
}

void CQZ_Content::DrawHook(CQZ_VFrame*)
{
}

void CQZ_Content::FrameMessage(CQZ_VFrame*, int32_t)
{
}

bool CQZ_Content::HandleFrameMessage(CQZ_VFrame*, CQZ_VFrameMessage&)
{
    return false;
}

void CQZ_Content::HandleMouse(CQZ_VFrame*, CQZ_VFrameTrackingRecord&)
{
}

void CQZ_Content::SetIndex(int32_t index)
{
    mIndexWord = (mIndexWord & kFlagBits) | (static_cast<uint32_t>(index) << kIndexShift);
}

void CQZ_Content::SetIndexBit(uint32_t bit, bool on)
{
    if (on)
        mIndexWord |= bit;
    else
        mIndexWord &= ~bit;
}

CQZ_HTMLTag& CQZ_Content::GetTag()
{
    if (!mTag)
        mTag.Reset(new CQZ_HTMLTag(GetDefaultTagName()));
    return *mTag.Edit();
}

const CQZ_HTMLTag& CQZ_Content::GetTagToWrite()
{
    return mTag ? *mTag.Get() : GetTag();
}

void CQZ_Content::ShareTag(CQZ_SharedTagTable& table)
{
    table.Share(mTag);
}

void CQZ_Content::SetTag(CQZ_HTMLTag* tag)
{
    mTag.Reset(tag);
    InvalidateStyle();
}

void CQZ_Content::SetTag(CQZ_SharedTag tag)
{
    mTag = std::move(tag);
    InvalidateStyle();
}

CQZ_String CQZ_Content::GetTagName() const
{
    return mTag ? mTag->GetName() : CQZ_String(GetDefaultTagName());
}

const CQZ_String& CQZ_Content::GetTokenTagName() const
{
    static const CQZ_String kNoTagName(L"???");
    return mTag ? mTag->GetName() : kNoTagName;
}

bool CQZ_Content::IsTablePart() const
{
    int32_t type = GetType();
    return type >= kTypeTableBody && type <= kTypeTableHead;
}

bool CQZ_Content::IsList() const
{
    int32_t type = GetType();
    return type >= kTypeNumberedList && type <= kTypeDefinitionList;
}

bool CQZ_Content::IsOrderedOrBulletList() const
{
    int32_t type = GetType();
    return type >= kTypeNumberedList && type <= kTypeMenuList;
}

CQZ_Content* CQZ_Content::FindSelfOrAncestorOfType(int32_t type)
{
    for (CQZ_Content* content = this; content; content = content->GetParent()) {
        if (content->GetType() == type)
            return content;
    }
    return nullptr;
}

CQZ_Content* CQZ_Content::FindList()
{
    for (CQZ_Content* content = this; content; content = content->GetParent()) {
        if (content->IsList())
            return content;
    }
    return nullptr;
}

CQZ_Content* CQZ_Content::FindListOrTable()
{
    for (CQZ_Content* content = this; content; content = content->GetParent()) {
        if (content->IsTablePart() || content->IsTable())
            return content;
    }
    return nullptr;
}

CQZ_Content* CQZ_Content::FindGeneratedBlock(const wchar_t* kind)
{
    for (CQZ_Content* content = this; content; content = content->GetParent()) {
        if (!content->IsBlock() || !content->mTag)
            continue;
        const wchar_t* generated = content->mTag->GetAttributeText(kGeneratedAttribute);
        if (generated && CQZ_String(generated).EqualNoCase(kind))
            return content;
    }
    return nullptr;
}
