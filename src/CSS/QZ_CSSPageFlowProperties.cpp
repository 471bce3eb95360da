// The page-flow properties: names and codes for the layout record, page sizes, prefixes and the HTML fragment of "format".
#include "QZ_CSSPageFlowProperties.h"

#include <memory>

#include "QZ_CSSBoxProperties.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSPageSize.h"
#include "QZ_CSSSingleValue.h"
#include "QZ_CSSValue.h"
#include "QZ_DebugPrint.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"

// Turns the declared values of the page-flow properties into fields of the layout and box records.
// Each property caches its reading: once its values have changed it clears the marks, walks the
// values in order and stores the outcome, which its ApplyTo method then writes to the record.
// Keywords become codes through the small tables below, and "size" also looks up named pages.
// "format" keeps source text beside a private document, and a save that gives new URLs exports
// that document first and stores its text as the new source afterwards.
const wchar_t* const kDefaultPageSizeSetting = L"DefaultPageSize";

namespace {

const wchar_t* const kFallbackPageSize = L"Letter";

const QZ_CSSKeyword kLayoutKeywords[] = {{L"fill", 1}, {L"fixed", 2}, {L"row", 3}, {L"column", 4}};
using Layout = CQZ_CSSComputedLayout;
// CQZ_CSSProperty_S_Keep::ReadCode turns kNobody into 0, so the 4 never reaches the record.
const QZ_CSSKeyword kKeepKeywords[] = {
    {L"with-next", Layout::kKeepWithNext}, {L"with-previous", Layout::kKeepWithPrevious},
    {L"on-same-page", Layout::kKeepOnSamePage}, {L"with-anybody", CQZ_CSSProperty_S_Keep::kNobody},
    {L"with-nobody", CQZ_CSSProperty_S_Keep::kNobody},
};
const QZ_CSSKeyword kOrientationKeywords[] = {{L"portrait", 1}, {L"landscape", 2}};
// The codes are the record's own enumerators because ApplyToLayout casts a code straight to
// PageBreak; the two must stay in step.
const QZ_CSSKeyword kPageBreakKeywords[] = {
    {L"auto", Layout::kBreakAuto}, {L"always", Layout::kBreakAlways}, {L"avoid", Layout::kBreakAvoid},
    {L"left", Layout::kBreakLeft}, {L"right", Layout::kBreakRight}, {L"inherit", Layout::kBreakInherit},
};
const QZ_CSSKeyword kPageBreakInsideKeywords[] = {{L"auto", 0}, {L"avoid", 1}, {L"inherit", 2}};

constexpr uint8_t kLandscapeBit = 1u << 0;

// These values concern saving only: the "format" cache never takes one as its source text, and
// ExportValue writes it as a comment while saving.
bool IsSaveMarker(const CQZ_CSSValue& value)
{
    return value.EqualsText(L"save-file") || value.IsFunction(L"save-method");
}

} // namespace

// ---- names ----

void CQZ_CSSPageNameProperty::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // With no values the loop does not run, so without this the former name would stay.
    mName.Empty();
    for (int32_t i = 0; i < GetValueCount(); ++i)
        mName = GetValueAt(i)->GetText();
}

// Fills both sides, while the left and right variants fill one, so the order of application
// matters: "header" A and then "header-left" B gives B on the left and A on the right, but the
// reverse order gives A on both.
void CQZ_CSSProperty_S_Header::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mHeaderLeft = GetPageName();
    record.mHeaderRight = GetPageName();
}

void CQZ_CSSProperty_S_HeaderLeft::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mHeaderLeft = GetPageName();
}

void CQZ_CSSProperty_S_HeaderRight::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mHeaderRight = GetPageName();
}

void CQZ_CSSProperty_S_Footer::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mFooterLeft = GetPageName();
    record.mFooterRight = GetPageName();
}

void CQZ_CSSProperty_S_FooterLeft::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mFooterLeft = GetPageName();
}

void CQZ_CSSProperty_S_FooterRight::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mFooterRight = GetPageName();
}

void CQZ_CSSProperty_S_NextPage::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mPageName = GetPageName();
}

void CQZ_CSSProperty_S_Frame::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    CQZ_String name;
    for (int32_t i = 0; i < GetValueCount(); ++i)
        name = GetValueAt(i)->GetText();
    // The item comes back as a heap object; the pointer frees it once its name is copied into
    // mFrame.
    std::unique_ptr<CQZ_CSSNameItem> item(CQZ_CSSNameItem::ConstructFromText(name));
    mFrame = *item;
}

void CQZ_CSSProperty_S_Frame::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    UpdateCache();
    record.mFrame = mFrame;
}

void CQZ_CSSProperty_S_Frames::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    // The refresh happens here, not in an UpdateCache override, so mFrames is current only after
    // this method has run.
    if (HaveValuesChanged()) {
        ClearCacheMarks();
        mFrames.RemoveAll();
        for (int32_t i = 0; i < GetValueCount(); ++i)
            if (!GetValueAt(i)->GetText().IsEmpty())
                mFrames.AddItem(CQZ_CSSNameItem::ConstructFromText(GetValueAt(i)->GetText()));
    }
    // The record's list is replaced, not added to, so the frames applied last are the ones that
    // stay.
    record.mFrames.RemoveAll();
    // mFrames owns its items, so a record that owns its elements too needs clones, or both would
    // delete the same item. A record that does not own them borrows pointers that last only until
    // mFrames is refilled.
    bool copies = record.mFrames.OwnsElements();
    for (int32_t i = 0; i < mFrames.GetSize(); ++i) {
        CQZ_CSSNameItem* item = mFrames.GetItem(i);
        record.mFrames.AddItem(copies ? item->Clone() : item);
    }
}

// ---- codes ----

int32_t CQZ_CSSLayoutCodeProperty::GetCode()
{
    if (HaveValuesChanged()) {
        ClearCacheMarks();
        // ReadCode is the derived property's own reading, so layout, keep and orientation share
        // this one cache.
        mCode = ReadCode();
    }
    return mCode;
}

int32_t CQZ_CSSProperty_S_Layout::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kLayoutKeywords, text);
}

int32_t CQZ_CSSProperty_S_Layout::ReadCode() const
{
    return QZ_LastCodeOf(*this, &ParseKeyword, 0);
}

void CQZ_CSSProperty_S_Layout::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mLayout = GetCode();
}

int32_t CQZ_CSSProperty_S_Keep::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kKeepKeywords, text);
}

// Every value counts: a word that keeps nothing, or no keyword at all, undoes what came before.
int32_t CQZ_CSSProperty_S_Keep::ReadCode() const
{
    int32_t code = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t found = ParseKeyword(GetValueAt(i)->GetText());
        // "with-next with-nobody" goes to 1, then finds 4 and ends at 0; "with-nobody with-next"
        // ends at 1.
        code = found == kNobody ? 0 : found;
    }
    return code;
}

void CQZ_CSSProperty_S_Keep::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mKeep = static_cast<CQZ_CSSComputedLayout::Keep>(GetCode());
}

int32_t CQZ_CSSProperty_S_Orientation::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kOrientationKeywords, text);
}

int32_t CQZ_CSSProperty_S_Orientation::ReadCode() const
{
    return QZ_LastCodeOf(*this, &ParseKeyword, 0);
}

void CQZ_CSSProperty_S_Orientation::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    // Only the landscape bit changes and the other bits of mOrientation stay: 2 becomes 3 for
    // "landscape" and goes back to 2 for "portrait" or an unknown word.
    if (GetCode() == kLandscape)
        record.mOrientation |= kLandscapeBit;
    else
        record.mOrientation &= static_cast<uint8_t>(~kLandscapeBit);
}

// ---- page breaks ----

int32_t CQZ_CSSProperty_S_PageBreak::ParseKeyword(const CQZ_String& text)
{
    // 0 already means "auto" here, so an unknown word needs a code of its own; IsNoneValue tests
    // for 0 and would otherwise take it for "auto".
    return QZ_LookupCSSKeyword(kPageBreakKeywords, text, kNoKeyword);
}

void CQZ_CSSProperty_S_PageBreak::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = QZ_LastCodeOf(*this, &ParseKeyword, kNoKeyword);
}

void CQZ_CSSProperty_S_PageBreakAfter::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mPageBreakAfter = static_cast<CQZ_CSSComputedLayout::PageBreak>(GetCode());
}

void CQZ_CSSProperty_S_PageBreakBefore::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mPageBreakBefore = static_cast<CQZ_CSSComputedLayout::PageBreak>(GetCode());
}

int32_t CQZ_CSSProperty_S_PageBreakInside::ParseKeyword(const CQZ_String& text)
{
    // The table uses 0 to 2, so 3 is the first code free to mean no keyword.
    return QZ_LookupCSSKeyword(kPageBreakInsideKeywords, text, kNoKeyword);
}

void CQZ_CSSProperty_S_PageBreakInside::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mCode = QZ_LastCodeOf(*this, &ParseKeyword, kNoKeyword);
}

void CQZ_CSSProperty_S_PageBreakInside::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mPageBreakInside = GetCode();
}

// ---- size ----

int32_t CQZ_CSSProperty_S_Size::ClassifyValue(const CQZ_CSSValue& value)
{
    // The order of the tests matters: empty text is nothing whatever its type, any other value
    // that is not an identifier counts as a length, and only identifiers are left to be "default"
    // or a page name.
    if (value.GetText().IsEmpty())
        return kNothing;
    if (value.GetType() != QZ_CSS_VALUE_IDENTIFIER)
        return kLength;
    return value.IsKeyword(L"default") ? kDefault : kPageName;
}

void CQZ_CSSProperty_S_Size::TakePageSize(const wchar_t* name)
{
    const CQZ_CSSPageSize* size = CQZ_CSSPageSizeTable::Get().FindByName(name);
    // An unknown name leaves both lengths as they were, so a length read from an earlier value
    // survives it.
    if (!size) {
        QZ_DebugPrint(L"CSS: Undefined CSS size: %s\n", name);
        return;
    }
    mWidth = CQZ_CSSLength(size->mWidth, QZ_CSS_VALUE_PT);
    mHeight = CQZ_CSSLength(size->mHeight, QZ_CSS_VALUE_PT);
}

void CQZ_CSSProperty_S_Size::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // Both start unset, so a single length leaves the height unset and a dropped value leaves no
    // trace.
    mWidth = CQZ_CSSLength();
    mHeight = CQZ_CSSLength();
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        switch (ClassifyValue(value)) {
        // The position in the whole list decides, not the count of lengths: "100pt 200pt" gives
        // width 100 and height 200, a third length would replace the height, and a length after a
        // page name replaces only that page's height.
        case kLength:
            (i == 0 ? mWidth : mHeight) = CQZ_CSSLength(value.GetNumber(), value.GetType());
            break;
        case kPageName:
            TakePageSize(value.GetText());
            break;
        case kDefault: {
            const wchar_t* name = QZ_GetStringSetting(kDefaultPageSizeSetting);
            // A missing or empty setting falls back to Letter.
            TakePageSize(name && *name ? name : kFallbackPageSize);
            break;
        }
        default:
            break;
        }
    }
}

void CQZ_CSSProperty_S_Size::ApplyToBox(CQZ_CSSComputedBox& record)
{
    UpdateCache();
    record.mWidth = mWidth;
    record.mHeight = mHeight;
}

void CQZ_CSSProperty_S_Size::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    UpdateCache();
    QZ_SetWidthAttribute(tag, mWidth);
    // A table gets its width alone, as HTML defines no height attribute for it.
    if (!tag.GetName().EqualNoCase(L"table"))
        QZ_SetHeightAttribute(tag, mHeight);
}

// ---- prefix ----

void CQZ_CSSProperty_S_Prefix::ApplyToBox(CQZ_CSSComputedBox& record)
{
    if (HaveValuesChanged()) {
        ClearCacheMarks();
        mName.Empty();
        for (int32_t i = 0; i < GetValueCount(); ++i)
            if (!GetValueAt(i)->GetText().IsEmpty())
                mName = GetValueAt(i)->GetText();
    }
    // Written even when no value has text, which empties a prefix set earlier in the record.
    record.EditPrefix() = mName;
}

// ---- format ----

CQZ_CSSProperty_S_Format::CQZ_CSSProperty_S_Format(const CQZ_CSSProperty_S_Format& other)
    : TQZ_CSSPropertyKind(other), mSourceText(other.mSourceText), mExportedText(other.mExportedText),
      mSourceIndex(other.mSourceIndex)
{
}

CQZ_CSSProperty_S_Format::~CQZ_CSSProperty_S_Format()
{
    DeleteDocument();
}

void CQZ_CSSProperty_S_Format::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // The document was parsed from the old text; if it stayed, ExportValue could write it in place
    // of the new one.
    DeleteDocument();
    mSourceText.Empty();
    mSourceIndex = -1;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        // The last value that has text and is no save marker wins: a fragment followed by
        // "save-file" keeps the fragment, with mSourceIndex 0.
        if (!value.GetText().IsEmpty() && !IsSaveMarker(value)) {
            mSourceText = value.GetText();
            mSourceIndex = i;
        }
    }
}

void CQZ_CSSProperty_S_Format::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.EditFormat() = GetSourceText();
}

void CQZ_CSSProperty_S_Format::StoreExportedText()
{
    mSourceText = mExportedText;
    // The index is -1 when no value gave a source, and it is not refreshed here, so it is checked
    // against the present count before use.
    if (mSourceIndex >= 0 && mSourceIndex < GetValueCount())
        GetValueAt(mSourceIndex)->SetText(mExportedText);
}

bool CQZ_CSSProperty_S_Format::ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single)
{
    // Answers true when the value has been written here and false when nothing was, which leaves
    // the writing to the caller.
    if (context.HasFlag(CQZ_ExportContext::kSaving) && IsSaveMarker(value)) {
        value.ExportAsComment(context, single);
        return true;
    }
    CQZ_SaveContext* save = context.GetSaveContext();
    // The document's export replaces the source text only when the save has new URLs and the
    // fragment was parsed.
    if (!save || !save->HasNewURLs() || !moDocument)
        return false;
    // The text stays in mExportedText because ResolveURLs later makes it the source.
    ExportDocument(context, mExportedText);
    context.WriteAttributeValue(mExportedText, single, true);
    return true;
}

int32_t CQZ_CSSProperty_S_Format::ResolveURLs(CQZ_SaveContext& context)
{
    if (!moDocument)
        return 0;
    // Nothing is exported here, so ExportValue must have filled mExportedText during the same
    // save.
    StoreExportedText();
    // The stored text now carries the save's links, so the base moves to the save's URL along with
    // it.
    mBaseURL.Assign(context.GetURL());
    return 0;
}
