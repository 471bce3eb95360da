// CQZ_VFrame_S_Element_S_TextField: the edit window: making it in browser mode, its font, its place, keeping its text when it goes.
#include "QZ_VFrame_S_Element_S_TextField.h"

#include <memory>

#include "QP_Window_S_FormEdit.h"
#include "QZ_Content.h"
#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameMessage.h"

namespace {

// The edit window's font is the element's at one device unit per point, so that a 12-point font
// becomes a 12-pixel window font whatever the view's scale.
constexpr float kWindowFontScale = 1.0f;

} // namespace

CQZ_VFrame_S_Element_S_TextField::~CQZ_VFrame_S_Element_S_TextField()
{
    CloseEditWindow();
}

bool CQZ_VFrame_S_Element_S_TextField::ShowEditWindow(CQZ_VFrameContext_S_Drawing& context)
{
    HWND window = context.GetWindow();
    if (!moEdit) {
        std::unique_ptr<CQP_Window_S_FormEdit> edit(new CQP_Window_S_FormEdit);
        if (!edit->Create(window, HasFieldFlag(kMultiLine), HasFieldFlag(kVerticalScrollBar), HasFieldFlag(kPassword)))
            return false;
        edit->SetText(mValue);
        if (CQZ_VFont* font = GetElementFont(context)) {
            CQZ_VFont* windowFont = GetWindowFontTable().FindOrCreate(*font);
            windowFont->SetScale(kWindowFontScale);
            windowFont->Realize();
            edit->SetFont(windowFont->GetHandle());
        }
        moEdit = edit.release();
    }
    if (moEdit->GetParent() == window) {
        CQZ_Rect device;
        context.ToDeviceRect(CQZ_Rect(0, 0, GetContentRect().GetWidth(), GetContentRect().GetHeight()), device);
        moEdit->Move(static_cast<int>(device.GetX()), static_cast<int>(device.GetY()),
                     static_cast<int>(device.GetWidth()), static_cast<int>(device.GetHeight()));
    }
    return true;
}

void CQZ_VFrame_S_Element_S_TextField::CloseEditWindowIn(CQZ_VFrameContext_S_Drawing& context)
{
    if (moEdit && moEdit->GetParent() == context.GetWindow())
        CloseEditWindow();
}

// A window already destroyed with its parent has no text left to keep.
void CQZ_VFrame_S_Element_S_TextField::CloseEditWindow()
{
    if (!moEdit)
        return;
    if (moEdit->GetWindow()) {
        mValue = moEdit->GetText();
        if (CQZ_Content* element = GetContent())
            element->FrameMessage(this, kMessageFrameToElement);
    }
    delete moEdit;
    moEdit = nullptr;
}

bool CQZ_VFrame_S_Element_S_TextField::HandleMessage(CQZ_VFrameMessage& message)
{
    if (moEdit && moEdit->GetWindow() && message.GetCode() == kMessageWindowToFrame)
        mValue = moEdit->GetText();
    else if (moEdit && message.GetCode() == kMessageFrameToWindow)
        moEdit->SetText(mValue);
    return CQZ_VFrame_S_Element::HandleMessage(message);
}
