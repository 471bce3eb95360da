// The file chooser: the common save and open dialogs filled from the chooser's fields.
#include "QZ_DPanel_S_FileChooser.h"

#include <vector>

#include "QP_APIShim.h"
#include "QP_Windows.h"
#include "QZ_DPanelTestAnswer.h"

namespace {

constexpr int32_t kFileBufferLength = 260;
constexpr int32_t kFileTitleLength = 512;
constexpr int32_t kDirectoryLength = 2048;

// The filter with each separator (the text's last character) a terminating zero, ending in two zeros.
std::vector<wchar_t> MakeFilter(const CQZ_String& filter)
{
    std::vector<wchar_t> units(filter.GetText(), filter.GetText() + filter.GetLength());
    units.push_back(L'\0');
    units.push_back(L'\0');
    if (filter.IsEmpty())
        return units;
    const wchar_t separator = filter[filter.GetLength() - 1];
    for (wchar_t& unit : units)
        if (unit == separator)
            unit = L'\0';
    return units;
}

void CopyInto(std::vector<wchar_t>& buffer, const CQZ_String& text)
{
    const size_t count = static_cast<size_t>(text.GetLength()) < buffer.size() - 1 ? static_cast<size_t>(text.GetLength())
                                                                                   : buffer.size() - 1;
    for (size_t i = 0; i < count; ++i)
        buffer[i] = text[static_cast<int32_t>(i)];
    buffer[count] = L'\0';
}

} // namespace

int32_t CQZ_DPanel_S_FileChooser::ChooseSave(HWND__* owner)
{
    if (CQZ_DPanelTestAnswer* answer = CQZ_DPanelTestAnswer::Get())
        return answer->AnswerSave(*this);
    return Run(owner, true);
}

int32_t CQZ_DPanel_S_FileChooser::ChooseOpen(HWND__* owner)
{
    if (CQZ_DPanelTestAnswer* answer = CQZ_DPanelTestAnswer::Get())
        return answer->AnswerOpen(*this);
    return Run(owner, false);
}

int32_t CQZ_DPanel_S_FileChooser::Run(HWND__* owner, bool save)
{
    std::vector<wchar_t> filter = MakeFilter(moFilter);
    std::vector<wchar_t> file(kFileBufferLength, L'\0');
    std::vector<wchar_t> fileTitle(kFileTitleLength, L'\0');
    CQZ_String folder;
    OPENFILENAMEW choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.hInstance = GetModuleHandleW(nullptr);
    choice.lpstrFilter = moFilter.IsEmpty() ? nullptr : filter.data();
    choice.lpstrFile = file.data();
    choice.nMaxFile = kFileBufferLength;
    choice.lpstrFileTitle = fileTitle.data();
    choice.nMaxFileTitle = kFileTitleLength;
    choice.lpstrTitle = moTitle.IsEmpty() ? nullptr : moTitle.GetText();
    choice.lpstrDefExt = L"htm";
    choice.Flags = OFN_EXPLORER;
    if (save) {
        if (moURL.IsFile() && !moURL.IsDocumentTemplate()) {
            CopyInto(file, moURL.GetFilePath());
            if (const CQZ_FileName* name = moURL.GetLastSegment())
                CopyInto(fileTitle, name->GetText());
        }
        choice.Flags |= OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
        if (!QP_GetSaveFileName(&choice))
            return 0;
        moURL.SetFilePath(file.data());
        return 1;
    }
    std::vector<wchar_t> directory(kDirectoryLength, L'\0');
    const bool keepDirectory = !moURL.GetFilePath().IsEmpty() && GetCurrentDirectoryW(kDirectoryLength, directory.data());
    if (!moURL.GetFilePath().IsEmpty()) {
        CQZ_URL start(moURL);
        if (!start.IsFolder())
            start.RemoveLastSegment();
        folder = start.GetFilePath();
        choice.lpstrInitialDir = folder.GetText();
    }
    choice.Flags |= OFN_FILEMUSTEXIST | ((mReadOnly & 1) ? OFN_READONLY : 0);
    const BOOL chosen = QP_GetOpenFileName(&choice);
    if (keepDirectory)
        SetCurrentDirectoryW(directory.data());
    if (!chosen)
        return 0;
    mReadOnly = static_cast<uint8_t>((mReadOnly & ~1) | ((choice.Flags & OFN_READONLY) ? 1 : 0));
    moURL.SetFilePath(file.data());
    return 1;
}
