// CQZ_Content_S_Paragraph: text, runs and elements; paths end in a character position here.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_Attribute.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_VFrameKind.h"

namespace {

constexpr const wchar_t* kParagraphTagName = L"p";
constexpr const wchar_t* kParagraphDisplayName = L"Paragraph";
// A U+0001 that arrives as text would pose as an element.
constexpr uint16_t kReplacementCharacter = 0xFFFD;

} // namespace

CQZ_Content_S_Paragraph::CQZ_Content_S_Paragraph() = default;

CQZ_Content_S_Paragraph::CQZ_Content_S_Paragraph(const CQZ_Content_S_Paragraph& other)
    : CQZ_Content(other), mText(other.mText), mAttributes(other.mAttributes)
{
    for (int32_t i = 0; i < other.mElements.GetSize(); ++i) {
        CQZ_Content* element = other.GetElementAt(i)->Clone();
        element->SetIndex(other.GetElementAt(i)->GetIndex());
        element->SetParent(this);
        mElements.Add(static_cast<CQZ_Object*>(element));
    }
}

CQZ_Content_S_Paragraph::~CQZ_Content_S_Paragraph() = default;

CQZ_Content_S_Paragraph* CQZ_Content_S_Paragraph::Clone() const
{
    return new CQZ_Content_S_Paragraph(*this);
}

int32_t CQZ_Content_S_Paragraph::GetType() const
{
    return kTypeParagraph;
}

const wchar_t* CQZ_Content_S_Paragraph::GetDefaultTagName() const
{
    return kParagraphTagName;
}

const wchar_t* CQZ_Content_S_Paragraph::GetDisplayName()
{
    return kParagraphDisplayName;
}

bool CQZ_Content_S_Paragraph::IsParagraph() const
{
    return true;
}

int32_t CQZ_Content_S_Paragraph::GetFrameKind()
{
    return kFrameKindText;
}

void CQZ_Content_S_Paragraph::InvalidateSelectorPath()
{
    CQZ_Content::InvalidateSelectorPath();
    for (int32_t i = 0; i < mElements.GetSize(); ++i)
        GetElementAt(i)->InvalidateSelectorPath();
}

void CQZ_Content_S_Paragraph::InvalidateStyle()
{
    CQZ_Content::InvalidateStyle();
    for (int32_t i = 0; i < mElements.GetSize(); ++i)
        GetElementAt(i)->InvalidateStyle();
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i)
        GetAttributeAt(i)->InvalidateStyle();
}

int32_t CQZ_Content_S_Paragraph::GetMaxIndex()
{
    return mText.GetSize();
}

int32_t CQZ_Content_S_Paragraph::GetChildCount()
{
    return mText.GetSize() + 1;
}

void CQZ_Content_S_Paragraph::AppendElement(CQZ_Content* element)
{
    element->SetIndex(mText.GetSize());
    element->SetParent(this);
    mElements.Add(static_cast<CQZ_Object*>(element));
    mText.Append(kElementCharacter);
}

void CQZ_Content_S_Paragraph::AppendCharacter(wchar_t character)
{
    mText.Append(character == kElementCharacter ? kReplacementCharacter : static_cast<uint16_t>(character));
}

void CQZ_Content_S_Paragraph::AppendText(const wchar_t* text)
{
    for (; text && *text; ++text)
        AppendCharacter(*text);
}

CQZ_Content* CQZ_Content_S_Paragraph::GetElementAt(int32_t index) const
{
    return static_cast<CQZ_Content*>(static_cast<CQZ_Object*>(mElements[index]));
}

void CQZ_Content_S_Paragraph::AppendAttribute(CQZ_Attribute* attribute)
{
    mAttributes.AddRun(attribute);
}

void CQZ_Content_S_Paragraph::NotifySelf(CQZ_ContentNotification& notification)
{
    CQZ_Content::NotifySelf(notification);
    if (notification.IsDone())
        return;
    if (notification.GetKind() == CQZ_ContentNotification::kFirstCaretPosition)
        AnswerCaretPosition(notification, 0);
    else if (notification.GetKind() == CQZ_ContentNotification::kLastCaretPosition)
        AnswerCaretPosition(notification, mText.GetSize());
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
