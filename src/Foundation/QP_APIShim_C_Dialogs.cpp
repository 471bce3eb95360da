// The shim's dialogs: dialog boxes, the font, colour, print and file choosers, replace and property sheets.
#include <cstring>
#include <vector>

#include "QP_APIShim.h"
#include "QP_DeferredModule.h"
#include "QP_NarrowRecords.h"

namespace {

// Loaded at the first chooser or property sheet shown.
CQP_DeferredModule gCommonDialogs(L"comdlg32.dll");
CQP_DeferredModule gCommonControls(L"comctl32.dll");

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

// Either dialog may be null: its module or entry is missing, and the choice fails as if cancelled.
BOOL RunFileDialog(OPENFILENAMEW* choice, BOOL(WINAPI* wideDialog)(OPENFILENAMEW*),
                   BOOL(WINAPI* narrowDialog)(OPENFILENAMEA*))
{
    if (QP_IsWideAPI())
        return wideDialog ? wideDialog(choice) : FALSE;
    CQP_NarrowOpenFileName narrow(*choice);
    if (!narrowDialog || !narrowDialog(&narrow.GetRecord()))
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
    if (QP_IsWideAPI()) {
        static const auto chooseFont = QP_DEFERRED_FUNCTION(gCommonDialogs, ChooseFontW);
        return chooseFont ? chooseFont(choice) : FALSE;
    }
    static const auto chooseFontNarrow = QP_DEFERRED_FUNCTION(gCommonDialogs, ChooseFontA);
    if (!chooseFontNarrow)
        return FALSE;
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
    if (!chooseFontNarrow(&narrow))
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
    if (QP_IsWideAPI()) {
        static const auto chooseColor = QP_DEFERRED_FUNCTION(gCommonDialogs, ChooseColorW);
        return chooseColor ? chooseColor(choice) : FALSE;
    }
    static const auto chooseColorNarrow = QP_DEFERRED_FUNCTION(gCommonDialogs, ChooseColorA);
    return chooseColorNarrow ? chooseColorNarrow(reinterpret_cast<CHOOSECOLORA*>(choice)) : FALSE;
}

BOOL QP_PrintDlg(PRINTDLGW* choice)
{
    if (QP_IsWideAPI()) {
        static const auto printDialog = QP_DEFERRED_FUNCTION(gCommonDialogs, PrintDlgW);
        return printDialog ? printDialog(choice) : FALSE;
    }
    // The device records come back in narrow form; QP_CreateDC hands them on unchanged.
    static const auto printDialogNarrow = QP_DEFERRED_FUNCTION(gCommonDialogs, PrintDlgA);
    return printDialogNarrow ? printDialogNarrow(reinterpret_cast<PRINTDLGA*>(choice)) : FALSE;
}

BOOL QP_GetOpenFileName(OPENFILENAMEW* choice)
{
    static const auto wide = QP_DEFERRED_FUNCTION(gCommonDialogs, GetOpenFileNameW);
    static const auto narrow = QP_DEFERRED_FUNCTION(gCommonDialogs, GetOpenFileNameA);
    return RunFileDialog(choice, wide, narrow);
}

BOOL QP_GetSaveFileName(OPENFILENAMEW* choice)
{
    static const auto wide = QP_DEFERRED_FUNCTION(gCommonDialogs, GetSaveFileNameW);
    static const auto narrow = QP_DEFERRED_FUNCTION(gCommonDialogs, GetSaveFileNameA);
    return RunFileDialog(choice, wide, narrow);
}

HWND QP_ReplaceText(FINDREPLACEW* request)
{
    if (!QP_IsWideAPI())
        return nullptr;
    static const auto replaceText = QP_DEFERRED_FUNCTION(gCommonDialogs, ReplaceTextW);
    return replaceText ? replaceText(request) : nullptr;
}

INT_PTR QP_PropertySheet(const PROPSHEETHEADERW* header)
{
    if (QP_IsWideAPI()) {
        static const auto propertySheet = QP_DEFERRED_FUNCTION(gCommonControls, PropertySheetW);
        return propertySheet ? propertySheet(header) : -1;
    }
    static const auto propertySheetNarrow = QP_DEFERRED_FUNCTION(gCommonControls, PropertySheetA);
    if (!propertySheetNarrow)
        return -1;
    CQP_NarrowPropertySheet narrow(*header);
    return propertySheetNarrow(narrow.Get());
}
