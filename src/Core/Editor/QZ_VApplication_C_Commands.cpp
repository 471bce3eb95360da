// CQZ_VApplication: the application's own commands and its version texts.
#include "QZ_VApplication.h"

#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandRecord.h"

namespace {

constexpr wchar_t kMajorVersion[] = L"1.0";
constexpr wchar_t kMinorVersion[] = L"005";
constexpr wchar_t kBuildDate[] = L"May 25 1998";
constexpr wchar_t kBuildTime[] = L"18:37:41";
constexpr wchar_t kBuildTool[] = L"GNU C++ for mingw-w64";
constexpr const wchar_t* kEditions[] = {L"[Golden Master]", L"[Sans Java]", L"[Unicode]"};

// Joins the two number texts with a hyphen: "1.0" and "005" become "1.0-005". GetVersion keeps the
// result, so the formatting runs once.
CQZ_String MakeVersion()
{
    CQZ_String version;
    version.Format(L"%s-%s", kMajorVersion, kMinorVersion);
    return version;
}

CQZ_String MakeBuildStamp()
{
    CQZ_String stamp;
    stamp.Format(L"[%s %s - %s]", kBuildDate, kBuildTime, kBuildTool);
    return stamp;
}

// A separator goes only between texts, and never after a text that ends with a blank.
CQZ_String MakeEditionText()
{
    CQZ_String text;
    for (const wchar_t* edition : kEditions) {
        // Read again on each pass because the text grows. It is 0 for the first edition, which
        // therefore gets no separator and also keeps the index length - 1 from going below zero.
        // The three editions come out as "[Golden Master], [Sans Java], [Unicode]".
        const int32_t length = text.GetLength();
        if (length > 0 && text.GetText()[length - 1] != L' ')
            text += L", ";
        text += edition;
    }
    return text;
}

struct CQZ_ApplicationCommand
{
    int32_t mID;
    void (*mAction)(CQZ_VApplication& application);
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// mAction; the application has to arrive as the argument. A new command needs just a row here,
// since DoCommand and UpdateCommand both go through FindCommand.
const CQZ_ApplicationCommand kCommands[] = {
    {QZ_MENU_FILE_NEW, [](CQZ_VApplication& application) { application.NewDocument(); }},
    {QZ_MENU_NEW_WINDOW, [](CQZ_VApplication& application) { application.NewDocument(); }},
    {QZ_MENU_EXIT, [](CQZ_VApplication& application) { application.CloseAll(); }},
    {QZ_MENU_HELP_TOPICS, [](CQZ_VApplication& application) { application.OpenHelp(); }},
    {QZ_MENU_FTP_OPTIONS, [](CQZ_VApplication& application) { application.ShowFTPAccounts(); }},
    {QZ_MENU_ABOUT, [](CQZ_VApplication& application) { application.ShowAbout(); }},
    {QZ_MENU_DEFAULTS, [](CQZ_VApplication& application) { application.ShowOptions(); }},
    {QZ_MENU_TUTORIAL, [](CQZ_VApplication& application) { application.OpenTutorial(); }},
};

// Returns a pointer into the static table, so the caller must not free it. Null means that the id
// is not one of the application's own commands, and the first row with a matching id wins.
const CQZ_ApplicationCommand* FindCommand(int32_t id)
{
    for (const CQZ_ApplicationCommand& command : kCommands)
        if (command.mID == id)
            return &command;
    return nullptr;
}

} // namespace

int32_t CQZ_VApplication::DoCommand(CQZ_VCommandRecord& record)
{
    const CQZ_ApplicationCommand* command = FindCommand(record.mCommandID);
    if (!command)
        return 0;
    // The 1 returned below says that the command was recognised, not that it succeeded: CloseAll
    // may return false when an editor stays open, and that result is dropped here.
    command->mAction(*this);
    return 1;
}

int32_t CQZ_VApplication::UpdateCommand(CQZ_VCommandRecord& record)
{
    // Progress records are turned down before the table is searched, even if their id is in it.
    if (record.mReason == CQZ_VCommandRecord::kProgressChanged || !FindCommand(record.mCommandID))
        return 0;
    record.SetEnabled(true);
    return 1;
}

const CQZ_String& CQZ_VApplication::GetMajorVersion()
{
    static const CQZ_String version(kMajorVersion);
    return version;
}

const CQZ_String& CQZ_VApplication::GetMinorVersion()
{
    static const CQZ_String version(kMinorVersion);
    return version;
}

const CQZ_String& CQZ_VApplication::GetVersion()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const CQZ_String version = MakeVersion();
    return version;
}

const CQZ_String& CQZ_VApplication::GetBuildStamp()
{
    static const CQZ_String stamp = MakeBuildStamp();
    return stamp;
}

const CQZ_String& CQZ_VApplication::GetEditionText()
{
    static const CQZ_String text = MakeEditionText();
    return text;
}
