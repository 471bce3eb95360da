// CQZ_VPane_S_Source: the pane's text and its question before unapplied changes are lost.
#include "QZ_VPane_S_Source.h"

#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"

namespace {

constexpr wchar_t kApplyCaption[] = L"Source window contains changes.                  ";
constexpr wchar_t kApplyQuestion[] = L"Source window contains changes.\nDo you want to update the Normal View with these changes?";
constexpr int32_t kYes = 1;
constexpr int32_t kNo = 0;

} // namespace

// mModified is left alone, so a caller that loads fresh source has to set the mark itself.
void CQZ_VPane_S_Source::SetText(CQZ_Stream& stream)
{
    mText.Empty();
    stream.ReadAll(mText);
}

void CQZ_VPane_S_Source::GetText(CQZ_Stream& stream)
{
    stream.WriteString(mText);
}

int32_t CQZ_VPane_S_Source::AskApplyChanges(bool allowCancel)
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    CQZ_UIDelegate* delegate = editor ? editor->GetUIDelegate() : nullptr;
    // A missing editor or delegate also gives 0, so 0 does not prove that the text is unmodified.
    if (!mModified || !delegate)
        return 0;
    const int32_t answer =
        allowCancel ? delegate->AskYesNoCancel(nullptr, kApplyCaption, kApplyQuestion, CQZ_UIDelegate::kIconQuestion)
                    : delegate->AskYesNo(nullptr, kApplyCaption, kApplyQuestion, CQZ_UIDelegate::kIconQuestion);
    // Any answer but 1 and 0 counts as a cancel; the mark stays, so the next call asks again.
    if (answer != kYes && answer != kNo)
        return 2;
    if (answer == kNo && !allowCancel)
        return 0;
    // Reached by Yes, or by No with Cancel allowed, which drops the mark too. It is cleared before
    // ParseSource, so code running under that call already finds the pane unmodified.
    mModified = false;
    if (answer == kNo)
        return 0;
    editor->ParseSource();
    return 1;
}
