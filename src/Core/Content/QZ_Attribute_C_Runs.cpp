// CQZ_Attribute: how a run's bounds follow inserted, deleted and cut characters, and its tags.
#include "QZ_Attribute.h"

#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"

// Asked only at an edge: a variable's test reads its tag.
bool CQZ_Attribute::GrowsAtEdge(bool extend) const
{
    return extend || !HasFixedEdges();
}

void CQZ_Attribute::Grow()
{
    StopFollowing();
    ++mEnd;
    SetIgnoredWord(false);
}

void CQZ_Attribute::ShiftForInsert(int32_t position, bool extend)
{
    StopFollowing();
    const int32_t start = mStart;
    if (start == position && mEnd == position) {
        if (GrowsAtEdge(extend))
            Grow();
    } else if (start < position && position == mEnd) {
        if (GrowsAtEdge(extend))
            Grow();
    } else if (start < position && position < mEnd) {
        Grow();
    } else if (start == position && position == 0 && GrowsAtEdge(extend)) {
        Grow();
    } else if (start >= position) {
        ++mStart;
        ++mEnd;
    }
}

// While the parser appends at the end, only open runs take the new character.
void CQZ_Attribute::ExtendOpenAtEnd(int32_t position)
{
    StopFollowing();
    if (mStart <= position && position <= mEnd) {
        if (IsOpen())
            ++mEnd;
    } else if (mStart > position) {
        ++mStart;
        ++mEnd;
    }
}

bool CQZ_Attribute::ShiftForDelete(int32_t position)
{
    StopFollowing();
    if (mStart == position && mEnd == position)
        return true;
    if (mStart > position) {
        if (IsEmpty() && mStart == position + 1)
            return true;
        --mStart;
        --mEnd;
    } else if (position < mEnd) {
        --mEnd;
        SetIgnoredWord(false);
    }
    return false;
}

bool CQZ_Attribute::TruncateAt(int32_t position)
{
    StopFollowing();
    if (mStart > position)
        return true;
    if (position < mEnd) {
        mEnd = position;
        SetIgnoredWord(false);
    }
    return false;
}

void CQZ_Attribute::ExportStartTag(CQZ_ExportContext& context)
{
    context.SetCurrentAttribute(this);
    if (mTag) {
        GetElementStyle().ExportTagOpen(*mTag.Get(), context);
    } else {
        context.Write(L"<");
        context.WriteTagName(GetDefaultTagName());
    }
    GetElementStyle().ExportStyleAttribute(context, nullptr);
    context.Write(L">");
    context.SetCurrentAttribute(nullptr);
}

// The end tag names the start tag written (S, not STRIKE): reading back, a run carried on into the
// next paragraphs ends only at an end tag of its own name.
void CQZ_Attribute::ExportEndTag(CQZ_ExportContext& context)
{
    context.Write(L"</");
    context.WriteTagName(mTag ? mTag->GetName().GetText() : GetDefaultTagName());
    context.Write(L">");
}

// A selection's export opens the runs that cover its start and closes those that cover its end.
bool CQZ_Attribute::IsWrittenWhenEmpty() const
{
    return (mTag && mTag->GetAttributeCount() > 0) || GetElementStyle().GetDeclarations().GetSize() > 0;
}

void CQZ_Attribute::ExportStartTagAt(int32_t position, CQZ_ExportContext& context)
{
    if (IsEmpty()) {
        if (position == mStart && IsWrittenWhenEmpty()) {
            ExportStartTag(context);
            ExportEndTag(context);
        }
        return;
    }
    const bool selectionStart = context.HasFlag(CQZ_ExportContext::kSelectionExport)
        && position == context.GetSelectionStart() && mStart < position && position < GetEnd();
    if (position == mStart || selectionStart)
        ExportStartTag(context);
}

void CQZ_Attribute::ExportEndTagAt(int32_t position, CQZ_ExportContext& context)
{
    if (IsEmpty())
        return;
    const bool selectionEnd = context.HasFlag(CQZ_ExportContext::kSelectionExport)
        && position == context.GetSelectionEnd() && mStart < position && position <= GetEnd();
    if (position == GetEnd() || selectionEnd)
        ExportEndTag(context);
}

// The pass mask of the declarations that open records around a run of text.
void CQZ_Attribute::ExportICFBegin(CQZ_ICFWriter& writer)
{
    GetElementStyle().ExportICFBegin(writer, kICFRunPassMask);
}

void CQZ_Attribute::ExportICFEnd(CQZ_ICFWriter& writer)
{
    GetElementStyle().ExportICFEnd(writer);
}

void CQZ_Attribute::ExportICFBeginAt(int32_t position, CQZ_ICFWriter& writer)
{
    if (!IsEmpty() && position == mStart)
        ExportICFBegin(writer);
}

void CQZ_Attribute::ExportICFEndAt(int32_t position, CQZ_ICFWriter& writer)
{
    if (!IsEmpty() && position == GetEnd())
        ExportICFEnd(writer);
}
