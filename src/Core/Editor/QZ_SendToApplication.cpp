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

// The shell is handed a mailto: URL's text or a local file's path, never a URL it would fetch or run.
bool FindDocument(const CQZ_URL& url, CQZ_String& document)
{
    if (url.IsMailTo())
        document = url.GetText();
    else if (url.IsFile())
        document = url.GetFilePath();
    return !document.IsEmpty();
}

bool FindProgram(const STarget& target, const CQZ_URL& url, CQZ_String& program)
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
        return FindDocument(url, program);
    }
    return false;
}

bool Send(CQZ_UIDelegate* delegate, const STarget& target, const CQZ_URL& url)
{
    CQZ_String program;
    if (!FindProgram(target, url, program))
        return false;
    CQZ_String argument;
    if (target.mArgument)
        argument.Format(target.mArgument, url.GetFilePath().GetText());
    if (delegate && !delegate->IsQuiet()) {
        CQZ_String status;
        status.Format(L"Sending to '%s'...\n", program.GetText());
        delegate->ShowStatus(status.GetText());
    }
    return QZ_ShellOpen(program, target.mArgument ? argument.GetText() : nullptr, target.mShow);
}

} // namespace

void QZ_SendToApplication(CQZ_VEditor* editor, const wchar_t* target, const CQZ_URL& url)
{
    if (!target)
        return;
    CQZ_UIDelegate* delegate = editor ? editor->GetUIDelegate() : nullptr;
    const STarget* row = FindTarget(target);
    if (row && Send(delegate, *row, url))
        return;
    if (delegate)
        delegate->ShowError(L"Failed to send document.\n");
}
