// CQZ_VApplication: the dialogs the application commands run: the about box, the Options, the FTP accounts, the view's scale, Find and the layout guide.
#include "QZ_VApplication.h"

#include "QZ_DEditor_S_FTPAccounts.h"
#include "QZ_DEditor_S_Options.h"
#include "QZ_DPanel_S_About.h"
#include "QZ_DPanel_S_EnterScale.h"
#include "QZ_DPanel_S_Find.h"
#include "QZ_DPanel_S_LayoutGuide.h"
#include "QZ_DocumentContext.h"
#include "QZ_VEditor.h"

HWND__* CQZ_VApplication::GetDialogOwner() const
{
    return moActiveEditor ? moActiveEditor->GetWindowHandle() : nullptr;
}

void CQZ_VApplication::ShowAbout()
{
    CQZ_DocumentContext context(&mThread, moUIDelegate);
    CQZ_String versionLine;
    versionLine.Format(L"%s %s", GetProductName(), GetVersion().GetText());
    CQZ_DPanel_S_About about;
    about.SetTexts(versionLine, GetBuildStamp(), GetEditionText());
    about.DoModal(GetDialogOwner());
    if (about.WantsDemos())
        about.OpenCheckedDemos();
}

void CQZ_VApplication::ShowOptions()
{
    CQZ_DocumentContext context(&mThread, moUIDelegate);
    CQZ_DEditor_S_Options options;
    options.Open(context, GetDialogOwner());
}

// The FTP accounts run on the active editor's thread, so what they report reaches its window.
void CQZ_VApplication::ShowFTPAccounts()
{
    CQZ_DocumentContext context(moActiveEditor ? &moActiveEditor->GetThread() : &mThread, moUIDelegate);
    CQZ_DEditor_S_FTPAccounts accounts;
    accounts.Open(context, GetDialogOwner());
}

bool CQZ_VApplication::EnterScale(HWND__* owner, float& percent)
{
    CQZ_DPanel_S_EnterScale panel;
    panel.SetValue(percent);
    if (!panel.DoModal(owner))
        return false;
    percent = panel.GetValue();
    return true;
}

bool CQZ_VApplication::RunFindDialog(HWND__* owner, CQZ_String& text, uint8_t& options)
{
    CQZ_DPanel_S_Find panel;
    panel.SetText(text);
    panel.SetOptions(options);
    if (!panel.DoModal(owner))
        return false;
    text = panel.GetText();
    options = panel.GetOptions();
    return true;
}

bool CQZ_VApplication::RunLayoutGuideDialog(HWND__* owner)
{
    CQZ_DPanel_S_LayoutGuide panel;
    return panel.DoModal(owner) != 0;
}
