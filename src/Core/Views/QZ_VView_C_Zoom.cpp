// CQZ_VView: the view's scale: set within its limits and kept as a setting, read from a text, asked for, and the toolbar's scale field.
#include "QZ_VView.h"

#include <cmath>

#include "QZ_CSSValue.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"

namespace {

// The controls that ask with a text (the record's requester): an edit field and a combo box.

// A text read as a CSS value, in hundredths ("150%" and "150" both 1.5); 1 for an empty text.
float ReadPercentage(const wchar_t* text)
{
    if (!text || !*text)
        return 1.0f;
    CQZ_CSSValue value(text);
    return value.GetNumber() * 0.01f;
}

} // namespace

void CQZ_VView::SetScale(float scale)
{
    if (scale < kMinScale)
        scale = kMinScale;
    if (!(scale <= kMaxScale))
        scale = kMaxScale;
    SetWindowScale(scale, scale);
    CQZ_String text;
    text.Format(L"%f", static_cast<double>(scale));
    QZ_SetStringSetting(kQZ_KeyDocumentScaleFactor, text.GetText());
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        editor->RefreshCommandStates(2);
}

void CQZ_VView::SetScaleFromText(const wchar_t* text)
{
    SetScale(ReadPercentage(text));
}

void CQZ_VView::ChooseScale()
{
    float x = 1.0f;
    float y = 1.0f;
    GetScale(x, y);
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    float percent = x * 100.0f;
    if (application && application->EnterScale(GetHWND(), percent))
        SetScale(percent * 0.01f);
}

void CQZ_VView::UpdateScaleField(CQZ_VCommandRecord& record)
{
    float value = ReadPercentage(record.mValueString.GetText());
    if (value < kMinScale)
        value = kMinScale;
    float x = 1.0f;
    float y = 1.0f;
    GetScale(x, y);
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    record.SetChecked(x == value && y == value);
    record.SetEnabled(true);
    if ((record.mChoicesFlags & CQZ_VCommandRecord::kChoicesFilled) ||
        (record.mRequester != CQZ_VCommandRecord::kRequesterEditField &&
         record.mRequester != CQZ_VCommandRecord::kRequesterComboBox))
        return;
    CQZ_String percentage;
    percentage.Format(L"%d%%", static_cast<int32_t>(std::floor(x * 100.0f + 0.5f)));
    if (record.mReason == CQZ_VCommandRecord::kChoicesWanted) {
        record.mChoices.RemoveAll();
        if (const wchar_t* factors = QZ_GetStringSetting(kQZ_KeyViewZoomFactors))
            record.mChoices.Split(factors, L";", false);
        if (!record.mChoices.Find(percentage.GetText()))
            record.mChoices.Add(percentage.GetText());
        record.mChoicesFlags |= CQZ_VCommandRecord::kChoicesFilled;
    } else if (record.mReason != CQZ_VCommandRecord::kShortcutTyped) {
        record.mValueString = percentage;
        record.mLabel = percentage;
        record.moValue = record.mValueString.GetText();
    }
}
