// CQZ_Content_S_Paragraph: notifications, path look-ups and the content walker's steps.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_Attribute.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_TOCBuilder.h"

// Answers the notifications that reach a paragraph and the path look-ups that end in it.
// NotifySelf switches on the kind and either hands the work to the paragraph's spelling, variable
// and TOC methods or writes an answer back into the notification. NotifyChildren passes the
// notification on to the attribute runs and inline elements, as its walk flags ask. Both stop
// early once the notification is done.
void CQZ_Content_S_Paragraph::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content::NotifySelf(notification);
    // The base class handles the notification first and may finish it; acting on it again here
    // could overwrite its answer.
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
        ForgetMisspelledWord(notification.GetName());
        break;
    case CQZ_ContentNotification::kRecheckSpelling:
        // Only a paragraph that has been checked before is checked again, and only when the
        // notification brings a session, since CheckSpelling takes it by reference.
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
            // The old prefix goes even when the builder has no entry for this heading, so a stale
            // number does not stay behind.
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
        // Text of n characters has n + 1 caret positions, one before each character and one at the
        // end: 5 characters add 6, and an empty paragraph still adds 1.
        notification.AddToTotal(mText.GetSize() + 1);
        break;
    default:
        break;
    }
}

void CQZ_Content_S_Paragraph::AnswerCaretPosition(CQZ_ContentNotification& notification, int32_t position)
{
    // The answer is the paragraph's own path with the character position as its last index, so the
    // path must be filled in before the position is appended.
    GetPath(notification.GetResultPath());
    notification.GetResultPath().Append(position);
    notification.SetDone();
}

void CQZ_Content_S_Paragraph::NotifyChildren(CQZ_ContentNotification& notification)
{
    // Set before any child is notified, so that their handlers can ask which paragraph they are
    // in.
    notification.SetCurrentParagraph(this);
    if (notification.HasWalkFlag(CQZ_ContentNotification::kVisitAttributes)) {
        // The size is read again on each pass, and a run that marks the notification done ends
        // this loop and keeps the element loop from starting.
        for (int32_t i = 0; i < mAttributes.GetSize() && !notification.IsDone(); ++i) {
            if (notification.IsCancelled())
                return;
            GetAttributeAt(i)->Notify(notification);
        }
    }
    if (notification.HasWalkFlag(CQZ_ContentNotification::kVisitElements)) {
        for (int32_t i = 0; i < Elements().GetSize() && !notification.IsDone(); ++i) {
            if (notification.IsCancelled())
                return;
            GetNthElement(i)->Notify(notification);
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

