// CQZ_Content_S_Paragraph: notifications, path look-ups and the content walker's steps.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_Attribute.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentWalker.h"
#include "QZ_MisspellingList.h"
#include "QZ_TOCBuilder.h"

namespace {
constexpr const wchar_t* kNoTagName = L"???";
} // namespace

void CQZ_Content_S_Paragraph::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content::NotifySelf(notification);
    if (notification.IsDone())
        return;
    CQZ_TOCBuilder* builder = notification.GetTOCBuilder();
    switch (notification.GetKind()) {
    case CQZ_ContentNotification::kFirstCaretPosition:
        AnswerCaretPosition(notification, 0);
        break;
    case CQZ_ContentNotification::kLastCaretPosition:
        AnswerCaretPosition(notification, mText.GetSize());
        break;
    case CQZ_ContentNotification::kUpdateVariables:
        if (notification.GetVariableTable())
            UpdateVariables(*notification.GetVariableTable());
        break;
    case CQZ_ContentNotification::kForgetMisspelledWord:
        if (mMisspellings && mMisspellings->RemoveWord(notification.GetName()) > 0)
            InvalidateRuns();
        break;
    case CQZ_ContentNotification::kRecheckSpelling:
        if (IsSpellingChecked() && notification.GetSpellingSession()) {
            ForgetSpelling();
            CheckSpelling(*notification.GetSpellingSession());
        }
        break;
    case CQZ_ContentNotification::kForgetSpelling:
        if (IsSpellingChecked()) {
            InvalidateRuns();
            ForgetSpelling();
        }
        break;
    case CQZ_ContentNotification::kTOCCollect:
        if (builder)
            AddTOCEntry(*builder);
        break;
    case CQZ_ContentNotification::kTOCNumber:
        if (builder && GetHeadingLevel() > 0) {
            const CQZ_TOCEntry* entry = builder->GetRoot().FindEntryForContent(this);
            RemoveTOCPrefix();
            if (entry)
                SetTOCPrefix(entry->mNumberPrefix);
        }
        break;
    case CQZ_ContentNotification::kTOCRemoveTarget:
        if (builder && GetHeadingLevel() > 0)
            RemoveTOCTarget(*builder);
        break;
    case CQZ_ContentNotification::kTOCAddTarget:
        if (builder && GetHeadingLevel() > 0)
            AddTOCTarget(*builder);
        break;
    case CQZ_ContentNotification::kTOCRemovePrefix:
        if (GetHeadingLevel() > 0)
            RemoveTOCPrefix();
        break;
    case CQZ_ContentNotification::kCountPositions:
        notification.AddToTotal(mText.GetSize() + 1);
        break;
    default:
        break;
    }
}

void CQZ_Content_S_Paragraph::AnswerCaretPosition(CQZ_ContentNotification& notification, int32_t position)
{
    GetPath(notification.GetResultPath());
    notification.GetResultPath().Append(position);
    notification.SetDone();
}

void CQZ_Content_S_Paragraph::NotifyChildren(CQZ_ContentNotification& notification)
{
    notification.SetCurrentParagraph(this);
    if (notification.HasWalkFlag(CQZ_ContentNotification::kVisitAttributes)) {
        for (int32_t i = 0; i < mAttributes.GetSize() && !notification.IsDone(); ++i) {
            if (notification.IsCancelled())
                return;
            GetAttributeAt(i)->Notify(notification);
        }
    }
    if (notification.HasWalkFlag(CQZ_ContentNotification::kVisitElements)) {
        for (int32_t i = 0; i < mElements.GetSize() && !notification.IsDone(); ++i) {
            if (notification.IsCancelled())
                return;
            GetElementAt(i)->Notify(notification);
        }
    }
}

// A path ends in a character position here.
CQZ_Content* CQZ_Content_S_Paragraph::FindAtPath(CQZ_ContentPathCursor& cursor)
{
    return cursor.IsAtLastIndex() ? this : nullptr;
}

CQZ_Content* CQZ_Content_S_Paragraph::FindBeforePath(CQZ_ContentPathCursor& cursor)
{
    return FindAtPath(cursor);
}

// Like a block's step: a tag token on entering and leaving, and between them one step per
// character, whose position is the last path entry; an inline element is entered at its code.
bool CQZ_Content_S_Paragraph::WalkStep(CQZ_ContentWalker& walker)
{
    const bool backward = walker.IsBackward();
    CQZ_IntArray& path = walker.GetPath();
    const int32_t count = mText.GetSize();
    const CQZ_String tagName = HasTag() ? GetTagName() : CQZ_String(kNoTagName);
    switch (walker.GetState()) {
    case CQZ_ContentWalker::kEntering:
        walker.SetToken(backward ? CQZ_ContentWalker::kEndTag : CQZ_ContentWalker::kStartTag, tagName);
        walker.SetCurrent(this);
        path.Append(backward ? count : -1); // just outside the first position of the walk
        walker.SetState(CQZ_ContentWalker::kBackFromChild);
        break;
    case CQZ_ContentWalker::kBackFromChild: {
        const int32_t next = path.GetLast() + (backward ? -1 : 1);
        path[path.GetSize() - 1] = next;
        if (next >= 0 && next < count) {
            CQZ_Content* element = mText[next] == kElementCharacter ? FindElementAt(next) : nullptr;
            if (element) {
                walker.SetCurrent(element);
                walker.SetState(CQZ_ContentWalker::kEntering);
                return element->WalkStep(walker);
            }
            walker.SetCharacterToken(mText[next]);
            break;
        }
        path.Truncate(path.GetSize() - 1);
        walker.SetState(CQZ_ContentWalker::kLeaving);
        [[fallthrough]]; // past the last character the paragraph leaves in the same step
    }
    default:
        walker.SetToken(backward ? CQZ_ContentWalker::kStartTag : CQZ_ContentWalker::kEndTag, tagName);
        walker.SetCurrent(GetParent());
        walker.SetState(CQZ_ContentWalker::kBackFromChild);
        break;
    }
    return !walker.HasLeftRange();
}
