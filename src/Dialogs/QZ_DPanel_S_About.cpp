// CQZ_DPanel_S_About: the about box as an information box.
#include "QZ_DPanel_S_About.h"

#include "QP_APIShim.h"
#include "QP_Windows.h"

namespace {

constexpr wchar_t kCaption[] = L"About Brelloc Tessel";

} // namespace

void CQZ_DPanel_S_About::SetTexts(const CQZ_String& versionLine, const CQZ_String& buildStamp,
                                  const CQZ_String& editionText)
{
    mVersionLine = versionLine;
    mBuildStamp = buildStamp;
    mEditionText = editionText;
}

CQZ_String CQZ_DPanel_S_About::GetText() const
{
    // Line breaks go only between the texts, so "A", "B" and "C" give "A\nB\nC"; an empty text
    // still keeps its line.
    CQZ_String text = mVersionLine;
    text += L"\n";
    text += mBuildStamp;
    text += L"\n";
    text += mEditionText;
    return text;
}

int32_t CQZ_DPanel_S_About::DoModal(HWND__* parent)
{
    // The local string must outlive the modal call, because the message box reads the characters
    // through the pointer taken from it.
    const CQZ_String text = GetText();
    return QP_MessageBox(parent, text.GetText(), kCaption, MB_OK | MB_ICONINFORMATION);
}
