// QZ_SendToApplication: the table of targets and the way from a target's row to the program started.
#include "QZ_SendToApplication.h"

#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_VEditor.h"

namespace {

enum class EProgram
{
    kAppPath,  // the default value of the program's App Paths key
    kFixed,    // the program's name, found by the shell
    kSettings, // the "Path" of the product's "Misc" section
    kDocument, // the document itself, opened by the shell's choice
};

struct STarget
{
    const wchar_t* mName;
    EProgram mProgram;
    const wchar_t* mWhere; // the App Paths key, the program, or the product
    const wchar_t* mArgument;
    int32_t mShow;
};

constexpr int32_t kShowNoActivate = 5;
constexpr int32_t kShowNormal = 1;

constexpr STarget kTargets[] = {
    {L"Netscape", EProgram::kAppPath, L"Netscape.exe", L"\"file:///%s\"", kShowNoActivate},
    {L"Explorer", EProgram::kAppPath, L"IEXPlORE.EXE", L"\"%s\"", kShowNoActivate},
    {L"wordpad", EProgram::kAppPath, L"WORDPAD.EXE", L"\"%s\"", kShowNoActivate},
    {L"notepad", EProgram::kFixed, L"notepad.exe", L"\"%s\"", kShowNoActivate},
    {L"Drune", EProgram::kSettings, L"Corvane", L"\"%s\"", kShowNoActivate},
    {L"Writer", EProgram::kSettings, kQZ_ProductName, L"\"%s\"", kShowNoActivate},
    {L"default", EProgram::kDocument, nullptr, nullptr, kShowNormal},
};

const STarget* FindTarget(const wchar_t* name)
{
    for (const STarget& target : kTargets)
        if (CQZ_String(name).EqualNoCase(target.mName))
            return &target;
    return nullptr;
}

// Another program's settings are only read: the store forgets its place before it would save.
bool ReadProgramPath(const wchar_t* product, CQZ_String& path)
{
    CQZ_SettingsStore misc;
    misc.SetKeyPath(product, kQZ_MakerName, kQZ_MiscSection);
    misc.Load();
    const wchar_t* value = misc.Lookup(kQZ_ProgramPathKey);
    if (value)
        path = value;
    misc.SetKeyPath(L"", L"", L"");
    return value && *value;
}

// What the shell would start rather than show.
constexpr const wchar_t* kProgramExtensions[] = {
    L"exe", L"com", L"bat", L"cmd", L"pif", L"scr", L"lnk", L"js",  L"jse",
    L"vbs", L"vbe", L"wsf", L"wsh", L"msi", L"hta", L"cpl", L"reg", L"ps1",
};

// The schemes the shell hands to a browser or a mail program.
constexpr const wchar_t* kShellSchemes[] = {L"http", L"https", L"ftp", L"mailto"};

constexpr wchar_t kGateCaption[] = L"Open with another program?";
constexpr wchar_t kGateQuestion[] =
    L"'%s'\n\nis a program, a script or an address that Tessel does not open itself.\nDo you want Windows to open it?";

bool IsShellScheme(const CQZ_URL& url)
{
    for (const wchar_t* scheme : kShellSchemes)
        if (url.GetScheme().EqualNoCase(scheme))
            return true;
    return false;
}

// A local file goes to the shell by its path, anything else by its text, which never holds a password.
const CQZ_String& ShellTarget(const CQZ_URL& url)
{
    return url.IsFile() ? url.GetFilePath() : url.GetText();
}

bool AsksUser(CQZ_VEditor* editor, const CQZ_URL& url)
{
    CQZ_UIDelegate* delegate = editor ? editor->GetUIDelegate() : nullptr;
    if (!delegate)
        return false;
    CQZ_String text;
    text.Format(kGateQuestion, ShellTarget(url).GetText());
    return delegate->AskYesNo(editor->GetWindowHandle(), kGateCaption, text.GetText(), CQZ_UIDelegate::kIconWarning,
                              true) == 1;
}

bool OpensUnasked(const CQZ_URL& url)
{
    if (url.IsFile())
        return !QZ_IsProgramOrScript(url);
    return IsShellScheme(url);
}

bool FindProgram(const STarget& target, CQZ_String& program)
{
    switch (target.mProgram) {
    case EProgram::kAppPath:
        if (QZ_FindAppPath(target.mWhere, program))
            return true;
        if (CQZ_String(target.mWhere).EqualNoCase(L"Netscape.exe") && QZ_FindNetscapeInstallDirectory(program)) {
            program.AppendWide(L"\\Program\\Netscape.exe");
            return true;
        }
        return false;
    case EProgram::kFixed:
        program = target.mWhere;
        return true;
    case EProgram::kSettings:
        return ReadProgramPath(target.mWhere, program);
    case EProgram::kDocument:
        break; // the shell gate's
    }
    return false;
}

void ShowSending(CQZ_UIDelegate* delegate, const CQZ_String& program)
{
    if (!delegate || delegate->IsQuiet())
        return;
    CQZ_String status;
    status.Format(L"Sending to '%s'...\n", program.GetText());
    delegate->ShowStatus(status.GetText());
}

bool Send(CQZ_VEditor* editor, const STarget& target, const CQZ_URL& url, EQZ_LocationOrigin origin)
{
    if (target.mProgram == EProgram::kDocument)
        return QZ_OpenThroughShell(editor, url, origin) != EQZ_ShellResult::kFailed;
    CQZ_String program;
    if (!FindProgram(target, program))
        return false;
    CQZ_String argument;
    if (target.mArgument)
        argument.Format(target.mArgument, url.GetFilePath().GetText());
    ShowSending(editor ? editor->GetUIDelegate() : nullptr, program);
    return QZ_ShellOpen(program, target.mArgument ? argument.GetText() : nullptr, target.mShow);
}

} // namespace

void QZ_SendToApplication(CQZ_VEditor* editor, const wchar_t* target, const CQZ_URL& url, EQZ_LocationOrigin origin)
{
    if (!target)
        return;
    CQZ_UIDelegate* delegate = editor ? editor->GetUIDelegate() : nullptr;
    const STarget* row = FindTarget(target);
    if (row && Send(editor, *row, url, origin))
        return;
    if (delegate)
        delegate->ShowError(L"Failed to send document.\n");
}

bool QZ_IsProgramOrScript(const CQZ_URL& url)
{
    const CQZ_FileName* last = url.GetLastSegment();
    if (!last)
        return false;
    for (const wchar_t* extension : kProgramExtensions)
        if (last->GetExtension().EqualNoCase(extension))
            return true;
    return false;
}

EQZ_ShellResult QZ_OpenThroughShell(CQZ_VEditor* editor, const CQZ_URL& url, EQZ_LocationOrigin origin)
{
    const CQZ_String& target = ShellTarget(url);
    if (target.IsEmpty())
        return EQZ_ShellResult::kFailed;
    if (!OpensUnasked(url) && (origin == EQZ_LocationOrigin::kDocument || !AsksUser(editor, url)))
        return EQZ_ShellResult::kDeclined;
    ShowSending(editor ? editor->GetUIDelegate() : nullptr, target);
    return QZ_ShellOpen(target, nullptr, kShowNormal) ? EQZ_ShellResult::kOpened : EQZ_ShellResult::kFailed;
}
