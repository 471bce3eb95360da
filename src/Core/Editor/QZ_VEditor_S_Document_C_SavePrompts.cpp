// CQZ_VEditor_S_Document: the save questions of a closing editor and of an embedded frame's document.
#include "QZ_VEditor_S_Document.h"

#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"

namespace {

// The caption's blanks widen the box, so that the question's line shows whole.
constexpr wchar_t kModifiedCaption[] = L"Document is modified.                  ";
constexpr wchar_t kEmbeddedCaption[] = L"Embedded frame document is modified.";
constexpr int32_t kAnswerNo = 0;
constexpr int32_t kAnswerYes = 1;

} // namespace

// The title as the window shows it, without the modified mark.
CQZ_String CQZ_VEditor_S_Document::GetQuestionTitle() const
{
    CQZ_String title;
    GetTitle(title);
    const int32_t length = title.GetLength();
    if (moDocument && moDocument->IsModified() && length >= 2 && title[length - 2] == L' ' && title[length - 1] == L'*')
        title.Truncate(length - 2);
    return title;
}

// The flag of the callers is not needed: the question always offers Cancel.
bool CQZ_VEditor_S_Document::AskToSaveChanges(bool)
{
    if (!moDocument)
        return AskFramePanes(true);
    UpdateTitleMark();
    CQZ_UIDelegate* delegate = GetUIDelegate();
    if (AsksToSave() && moDocument->IsModified() && delegate) {
        CQZ_String text;
        text.Format(L"Save changes to '%s'?", GetQuestionTitle().GetText());
        const int32_t answer =
            delegate->AskYesNoCancel(GetWindowHandle(), kModifiedCaption, text, CQZ_UIDelegate::kIconQuestion);
        if (answer != kAnswerYes && answer != kAnswerNo)
            return false;
        if (answer == kAnswerYes && !Save())
            return false;
    }
    return AskFramePanes(true);
}

bool CQZ_VEditor_S_Document::AskToSaveEmbedded(bool closing)
{
    if (!moDocument || !moDocument->IsModified())
        return true;
    if (!closing)
        return Save();
    CQZ_UIDelegate* delegate = GetUIDelegate();
    if (!delegate)
        return false;
    CQZ_String text;
    text.Format(L"Save changes to \n'%s'?", GetQuestionTitle().GetText());
    const int32_t answer =
        delegate->AskYesNoCancel(GetWindowHandle(), kEmbeddedCaption, text, CQZ_UIDelegate::kIconQuestion);
    if (answer == kAnswerNo)
        return true;
    return answer == kAnswerYes && Save();
}
