// CQP_Window_S_FormEdit: the edit child of a text field: its styles, its font and its text with Windows line ends.
#include "QP_Window_S_FormEdit.h"

#include <memory>

#include "QP_APIShim.h"
#include "QZ_String.h"

bool CQP_Window_S_FormEdit::Create(HWND parent, bool multiLine, bool verticalScrollBar, bool password)
{
    DWORD style = WS_BORDER | (multiLine ? ES_MULTILINE : ES_AUTOHSCROLL);
    if (verticalScrollBar)
        style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (password)
        style |= ES_PASSWORD;
    if (!CreateControl(L"EDIT", style, parent))
        return false;
    if (password)
        QP_SendMessage(GetWindow(), EM_SETPASSWORDCHAR, kPasswordCharacter, 0);
    SetFont(static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)));
    return true;
}

void CQP_Window_S_FormEdit::SetFont(HFONT font)
{
    QP_SendMessage(GetWindow(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// A line feed becomes CR LF unless a carriage return stands before it already.
void CQP_Window_S_FormEdit::SetText(const CQZ_String& text)
{
    CQZ_String windows;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text.GetText()[i];
        if (c == L'\n' && (i == 0 || text.GetText()[i - 1] != L'\r'))
            windows += L'\r';
        windows += c;
    }
    QP_SetWindowText(GetWindow(), windows.GetText());
}

CQZ_String CQP_Window_S_FormEdit::GetText() const
{
    if (!GetWindow())
        return CQZ_String();
    const int length = QP_GetWindowTextLength(GetWindow());
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[static_cast<size_t>(length) + 1]());
    QP_GetWindowText(GetWindow(), buffer.get(), length + 1);
    CQZ_String text;
    for (int i = 0; buffer[i]; ++i)
        if (buffer[i] != L'\r' || buffer[i + 1] != L'\n')
            text += buffer[i];
    return text;
}
