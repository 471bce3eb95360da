// The shim's dialogs: dialog boxes, the font, colour, print and file choosers, replace and property sheets.
#include <cstring>
#include <vector>

#include "QP_APIShim.h"
#include "QP_NarrowRecords.h"

namespace {

// Widens a narrow list of zero-ended texts, closed by an empty one, into a wide buffer of `capacity` units.
void WidenMultiString(const char* narrow, wchar_t* buffer, DWORD capacity)
{
    if (!buffer || capacity == 0)
        return;
    DWORD used = 0;
    for (const char* text = narrow; *text && used + 1 < capacity; text += std::strlen(text) + 1)
        used += static_cast<DWORD>(QP_WidenInto(text, buffer + used, static_cast<int32_t>(capacity - used - 1))) + 1;
    buffer[used < capacity ? used : capacity - 1] = 0;
}

// The narrow copy of a property sheet: its caption and the titles of the pages that use their own.
class CQP_NarrowPropertySheet
{
public:
    explicit CQP_NarrowPropertySheet(const PROPSHEETHEADERW& wide) : mCaption(wide.pszCaption)
    {
        static_assert(sizeof(PROPSHEETHEADERA) == sizeof(PROPSHEETHEADERW), "the sheet records share one layout");
        std::memcpy(&mHeader, &wide, sizeof mHeader);
        mHeader.pszCaption = mCaption;
        if (wide.dwFlags & PSH_PROPSHEETPAGE)
            CopyPages(wide);
    }
    const PROPSHEETHEADERA* Get() const { return &mHeader; }

private:
    // Pages are laid out at the caller's record size, which the two forms share.
    void CopyPages(const PROPSHEETHEADERW& wide)
    {
        if (!wide.ppsp || wide.nPages == 0)
            return;
        size_t stride = wide.ppsp->dwSize;
        mPages.resize(stride * wide.nPages);
        std::memcpy(mPages.data(), wide.ppsp, mPages.size());
        for (UINT i = 0; i < wide.nPages; ++i) {
            auto* page = reinterpret_cast<PROPSHEETPAGEA*>(mPages.data() + i * stride);
            auto* widePage = reinterpret_cast<const PROPSHEETPAGEW*>(reinterpret_cast<const BYTE*>(wide.ppsp) + i * stride);
            if (widePage->dwFlags & PSP_USETITLE) {
                mTitles.push_back(CQZ_NarrowString(widePage->pszTitle));
                page->pszTitle = mTitles.back().GetText();
            }
        }
        mHeader.ppsp = reinterpret_cast<const PROPSHEETPAGEA*>(mPages.data());
    }

    PROPSHEETHEADERA mHeader;
    CQP_NarrowArgument mCaption;
    std::vector<BYTE> mPages;
    std::vector<CQZ_NarrowString> mTitles;
};

BOOL RunFileDialog(OPENFILENAMEW* choice, BOOL(WINAPI* wideDialog)(OPENFILENAMEW*),
                   BOOL(WINAPI* narrowDialog)(OPENFILENAMEA*))
{
    if (QP_IsWideAPI())
        return wideDialog(choice);
    CQP_NarrowOpenFileName narrow(*choice);
    if (!narrowDialog(&narrow.GetRecord()))
        return FALSE;
    narrow.CopyResultsTo(*choice);
    return TRUE;
}

} // namespace

CQP_NarrowOpenFileName::CQP_NarrowOpenFileName(const OPENFILENAMEW& wide)
    : mFilter(QP_WideToNarrowMultiString(wide.lpstrFilter)),
      mInitialFolder(wide.lpstrInitialDir),
      mTitle(wide.lpstrTitle),
      mDefaultExtension(wide.lpstrDefExt),
      mTemplateName(wide.lpTemplateName)
{
    static_assert(sizeof(OPENFILENAMEA) == sizeof(OPENFILENAMEW), "the file dialog records share one layout");
    std::memcpy(&mRecord, &wide, sizeof mRecord);
    mRecord.lStructSize = wide.lStructSize;
    mRecord.lpstrFilter = mFilter.get();
    if (wide.lpstrCustomFilter) {
        mCustomFilter = QP_NarrowBuffer(wide.lpstrCustomFilter, wide.nMaxCustFilter);
        mRecord.lpstrCustomFilter = mCustomFilter.get();
    }
    if (wide.lpstrFile) {
        mFile = QP_NarrowBuffer(wide.lpstrFile, wide.nMaxFile);
        mRecord.lpstrFile = mFile.get();
    }
    if (wide.lpstrFileTitle) {
        mFileTitle = QP_NarrowBuffer(nullptr, wide.nMaxFileTitle);
        mRecord.lpstrFileTitle = mFileTitle.get();
    }
    mRecord.lpstrInitialDir = mInitialFolder;
    mRecord.lpstrTitle = mTitle;
    mRecord.lpstrDefExt = mDefaultExtension;
    mRecord.lpTemplateName = mTemplateName;
}

void CQP_NarrowOpenFileName::CopyResultsTo(OPENFILENAMEW& wide) const
{
    if (mFile)
        WidenMultiString(mFile.get(), wide.lpstrFile, wide.nMaxFile);
    if (mCustomFilter)
        WidenMultiString(mCustomFilter.get(), wide.lpstrCustomFilter, wide.nMaxCustFilter);
    if (mFileTitle)
        QP_WidenInto(mFileTitle.get(), wide.lpstrFileTitle, static_cast<int32_t>(wide.nMaxFileTitle));
    wide.Flags = mRecord.Flags;
    wide.nFilterIndex = mRecord.nFilterIndex;
    wide.nFileOffset = mRecord.nFileOffset;
    wide.nFileExtension = mRecord.nFileExtension;
}

INT_PTR QP_DialogBoxParam(HINSTANCE instance, const wchar_t* dialogTemplate, HWND owner, DLGPROC procedure,
                          LPARAM parameter)
{
    if (QP_IsWideAPI())
        return DialogBoxParamW(instance, dialogTemplate, owner, procedure, parameter);
    return DialogBoxParamA(instance, CQP_NarrowArgument(dialogTemplate), owner, procedure, parameter);
}

BOOL QP_ChooseFont(CHOOSEFONTW* choice)
{
    if (QP_IsWideAPI())
        return ChooseFontW(choice);
    static_assert(sizeof(CHOOSEFONTA) == sizeof(CHOOSEFONTW), "the font chooser records share one layout");
    CHOOSEFONTA narrow;
    std::memcpy(&narrow, choice, sizeof narrow);
    LOGFONTA font = {};
    if (choice->lpLogFont) {
        QP_LogFontToNarrow(*choice->lpLogFont, font);
        narrow.lpLogFont = &font;
    }
    CQP_NarrowArgument templateName(choice->lpTemplateName);
    narrow.lpTemplateName = templateName;
    std::unique_ptr<char[]> style;
    if (choice->lpszStyle) {
        style = QP_NarrowBuffer(choice->lpszStyle, LF_FACESIZE);
        narrow.lpszStyle = style.get();
    }
    if (!ChooseFontA(&narrow))
        return FALSE;
    if (choice->lpLogFont)
        QP_LogFontToWide(font, *choice->lpLogFont);
    if (style)
        QP_WidenInto(style.get(), choice->lpszStyle, LF_FACESIZE);
    choice->iPointSize = narrow.iPointSize;
    choice->rgbColors = narrow.rgbColors;
    choice->nFontType = narrow.nFontType;
    choice->Flags = narrow.Flags;
    return TRUE;
}

BOOL QP_ChooseColor(CHOOSECOLORW* choice)
{
    if (QP_IsWideAPI())
        return ChooseColorW(choice);
    return ChooseColorA(reinterpret_cast<CHOOSECOLORA*>(choice));
}

BOOL QP_PrintDlg(PRINTDLGW* choice)
{
    if (QP_IsWideAPI())
        return PrintDlgW(choice);
    // The device records come back in narrow form; QP_CreateDC hands them on unchanged.
    return PrintDlgA(reinterpret_cast<PRINTDLGA*>(choice));
}

BOOL QP_GetOpenFileName(OPENFILENAMEW* choice)
{
    return RunFileDialog(choice, GetOpenFileNameW, GetOpenFileNameA);
}

BOOL QP_GetSaveFileName(OPENFILENAMEW* choice)
{
    return RunFileDialog(choice, GetSaveFileNameW, GetSaveFileNameA);
}

HWND QP_ReplaceText(FINDREPLACEW* request)
{
    if (QP_IsWideAPI())
        return ReplaceTextW(request);
    return nullptr;
}

INT_PTR QP_PropertySheet(const PROPSHEETHEADERW* header)
{
    if (QP_IsWideAPI())
        return PropertySheetW(header);
    CQP_NarrowPropertySheet narrow(*header);
    return PropertySheetA(narrow.Get());
}
