// Selector chains: text, matching along an element's path, specificity and export.
#include "QZ_CSSSelector.h"

#include <cwchar>
#include <vector>

#include "QZ_CSSNamedIDs.h"
#include "QZ_ExportContext.h"

CQZ_CSSSelector::CQZ_CSSSelector(Ownership ownership) : mSteps(ownership == kOwnsSteps) {}

CQZ_CSSSelector::CQZ_CSSSelector(const CQZ_CSSSelector& other) : CQZ_Exportable(), mSteps(true)
{
    CopyStepsFrom(other);
}

CQZ_CSSSelector& CQZ_CSSSelector::operator=(const CQZ_CSSSelector& other)
{
    if (this != &other) {
        mSteps.RemoveAll();
        mSteps.SetOwnsElements(true);
        CopyStepsFrom(other);
    }
    return *this;
}

void CQZ_CSSSelector::CopyStepsFrom(const CQZ_CSSSelector& other)
{
    for (int32_t i = 0; i < other.GetCount(); ++i)
        Append(other.GetAt(i)->Clone());
    mText.MarkStale();
}

CQZ_CSSSelector* CQZ_CSSSelector::ConstructFromSimpleSelector(CQZ_CSSSimpleSelector* simple)
{
    auto* selector = new CQZ_CSSSelector;
    selector->Append(simple);
    return selector;
}

CQZ_CSSSelector* CQZ_CSSSelector::ConstructFromElement(const wchar_t* element)
{
    auto* selector = new CQZ_CSSSelector;
    if (element)
        selector->Append(CQZ_CSSSimpleSelector::ConstructFromElement(element));
    return selector;
}

CQZ_CSSSelector* CQZ_CSSSelector::ConstructFromNames(const wchar_t* element, const wchar_t* className,
                                                    const wchar_t* pseudoClass)
{
    auto* selector = new CQZ_CSSSelector;
    if (element && className && pseudoClass)
        selector->Append(CQZ_CSSSimpleSelector::ConstructFromThreeNames(element, className, pseudoClass));
    return selector;
}

void CQZ_CSSSelector::RemoveAll()
{
    mSteps.RemoveAll();
    mText.MarkStale();
}

void CQZ_CSSSelector::Release()
{
    RemoveAll();
    mSteps.SetCapacity(0);
    mText.Clear();
}

CQZ_CSSSimpleSelector* CQZ_CSSSelector::GetAt(int32_t index) const
{
    return mSteps.GetAt(index);
}

void CQZ_CSSSelector::Append(CQZ_CSSSimpleSelector* simple)
{
    mSteps.Add(simple);
    mText.MarkGrown(GetCount() - 1);
}

void CQZ_CSSSelector::TakeSteps(TQZ_ObjectArray<CQZ_CSSSimpleSelector>& steps)
{
    mSteps.TakeAllFrom(steps);
    mText.MarkStale();
}

void CQZ_CSSSelector::AppendSharedFrom(const CQZ_CSSSelector& other)
{
    // A run's path is its paragraph's and one step more; an element's is often its parent's and
    // one more. An empty chain takes the other's text too, which its own text starts with, when the
    // other writes its ids as this chain does (a rule keeps all, a path only the named ones).
    const int32_t before = GetCount();
    const int32_t needed = before + other.GetCount() + 1;
    if (mSteps.GetCapacity() < needed)
        mSteps.SetCapacity(needed);
    for (int32_t i = 0; i < other.GetCount(); ++i)
        mSteps.Add(other.mSteps.GetAt(i));
    if (before == 0 && other.mSteps.OwnsElements() == mSteps.OwnsElements()) {
        mText = other.mText;
        mNamedIDs = other.mNamedIDs;
        mText.MarkGrown(other.GetCount());
    } else {
        mText.MarkGrown(before);
    }
}

CQZ_CSSSimpleSelector* CQZ_CSSSelector::GetSubject() const
{
    return GetCount() > 0 ? GetAt(GetCount() - 1) : nullptr;
}

void CQZ_CSSSelector::SetSubjectPseudoClass(const wchar_t* text)
{
    CQZ_CSSSimpleSelector* subject = GetSubject();
    if (!text || !subject)
        return;
    subject->SetPseudoClass(text);
    mText.MarkStale();
}

namespace {

// Whether each step writes its id, asked once per step: another thread's sheet may name an id
// meanwhile. Room for the usual steps on the stack.
class CKeptIDs
{
public:
    explicit CKeptIDs(int32_t count)
        : mOnHeap(count > kStackSteps ? static_cast<size_t>(count) : 0),
          mKeeps(count > kStackSteps ? mOnHeap.data() : mOnStack)
    {
    }
    CKeptIDs(const CKeptIDs&) = delete;
    CKeptIDs& operator=(const CKeptIDs&) = delete;
    unsigned char* Get() { return mKeeps; }

private:
    static constexpr int32_t kStackSteps = 64;
    unsigned char mOnStack[kStackSteps];
    std::vector<unsigned char> mOnHeap;
    unsigned char* mKeeps;
};

} // namespace

int32_t CQZ_CSSSelector::MeasureSteps(int32_t first, unsigned char* keeps) const
{
    const bool path = !mSteps.OwnsElements();
    int32_t length = 0;
    for (int32_t i = first; i < GetCount(); ++i) {
        keeps[i] = !path || CQZ_CSSNamedIDs::Keeps(GetAt(i)->GetID());
        length += (i > 0 ? 1 : 0) + GetAt(i)->GetTextLength(keeps[i] != 0);
    }
    return length;
}

wchar_t* CQZ_CSSSelector::WriteSteps(wchar_t* out, int32_t first, const unsigned char* keeps) const
{
    for (int32_t i = first; i < GetCount(); ++i) {
        if (i > 0)
            *out++ = L' ';
        out = GetAt(i)->WriteText(out, keeps[i] != 0);
    }
    return out;
}

// Sized before it is written: every element's path and every run's is made once, some ten steps
// long, most of them from a path whose text is made already (MarkGrown). That text is taken only
// if it was written under the named ids of now, else the whole path is written again. The hash goes
// on from the first steps' hash: QZ_HashText reads a text's units in order and ends at the first null.
const CQZ_String& CQZ_CSSSelector::MakeText() const
{
    const bool path = !mSteps.OwnsElements();
    const uint32_t named = path ? CQZ_CSSNamedIDs::GetGeneration() : 0;
    const int32_t count = GetCount();
    int32_t first = mText.IsStale() && named == mNamedIDs ? mText.GetPrefixSteps() : 0;
    if (first > count)
        first = 0;
    const CQZ_String& prefix = mText.GetText();
    const int32_t prefixLength = first > 0 ? prefix.GetLength() : 0;
    CKeptIDs keeps(count);
    const int32_t length = prefixLength + MeasureSteps(first, keeps.Get());
    CQZ_String text;
    wchar_t* const start = text.GetBuffer(length);
    wchar_t* out = start;
    if (prefixLength > 0) {
        std::wmemcpy(out, prefix.GetText(), static_cast<size_t>(prefixLength));
        out += prefixLength;
    }
    out = WriteSteps(out, first, keeps.Get());
    const bool continues = first > 0 && mText.IsHashWhole();
    const wchar_t* const hashed = continues ? start + prefixLength : start;
    const uint32_t hash = QZ_HashTextFrom(continues ? mText.GetHash() : 0, hashed, out);
    const bool whole = !std::wmemchr(hashed, L'\0', static_cast<size_t>(out - hashed));
    text.ReleaseBuffer(length);
    mText.SetText(text, hash, whole);
    mNamedIDs = named;
    return mText.GetText();
}

void CQZ_CSSSelector::WriteText(CQZ_String& text) const
{
    CKeptIDs keeps(GetCount());
    const int32_t length = MeasureSteps(0, keeps.Get());
    WriteSteps(text.GetBuffer(length), 0, keeps.Get());
    text.ReleaseBuffer(length);
}

void CQZ_CSSSelector::Export(CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (i > 0)
            context.Write(L" ");
        GetAt(i)->Export(context);
    }
}

bool CQZ_CSSSelector::HasPseudoClass(const wchar_t* text) const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (GetAt(i)->HasPseudoClass(text))
            return true;
    return false;
}

bool CQZ_CSSSelector::IsEmpty() const
{
    for (int32_t i = 0; i < GetCount(); ++i)
        if (!GetAt(i)->IsEmpty())
            return false;
    return true;
}

// The subject must match the element itself; each earlier step then takes the nearest
// ancestor that matches it, which is enough for the descendant relation.
bool CQZ_CSSSelector::Matches(const CQZ_CSSSelector& path) const
{
    int32_t ruleCount = GetCount();
    int32_t pathCount = path.GetCount();
    if (ruleCount == 0 || pathCount < ruleCount || !GetSubject()->Matches(*path.GetSubject()))
        return false;
    int32_t step = ruleCount - 2;
    for (int32_t ancestor = pathCount - 2; step >= 0 && ancestor >= 0; --ancestor)
        if (GetAt(step)->Matches(*path.GetAt(ancestor)))
            --step;
    return step < 0;
}

bool CQZ_CSSSelector::Equals(const CQZ_CSSSelector& other) const
{
    if (GetCount() != other.GetCount())
        return false;
    for (int32_t i = 0; i < GetCount(); ++i)
        if (!GetAt(i)->Equals(*other.GetAt(i)))
            return false;
    return true;
}

int32_t CQZ_CSSSelector::GetSpecificity() const
{
    int64_t specificity = 0;
    for (int32_t i = 0; i < GetCount(); ++i)
        specificity += GetAt(i)->GetSpecificity();
    return QZ_ClampWeight(specificity);
}

void CQZ_CSSSelectorArray::AppendCopies(const CQZ_CSSSelectorArray& other)
{
    if (this == &other)
        return;
    for (int32_t i = 0; i < other.GetSize(); ++i)
        AddSelector(OwnsElements() ? other.GetSelector(i)->Clone() : other.GetSelector(i));
}
