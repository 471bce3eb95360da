// CQZ_VEditor_S_Document: the command dispatch: one table of the editor's commands with their enable rules, other state and doers.
//
// A row whose doer has not come yet answers 0 in both passes, so its items grey out and nothing runs.
#include "QZ_CSSStyleSheet.h"
#include "QZ_EditorMenuIDs.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_Link.h"
#include "QZ_LoginInformation.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_MenuCommandTable.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VMenu.h"

#include <cwchar>

namespace {

using E = CQZ_VEditor_S_Document;
using Rule = bool (*)(E& editor);
using State = void (*)(E& editor, CQZ_VCommandRecord& record);
using Doer = E::CommandDoer;

// ---- The command groups and the enable rules, named once ----

bool Always(E&)
{
    return true;
}
bool Never(E&)
{
    return false;
}
bool HasDocument(E& editor)
{
    return editor.GetDocument() != nullptr;
}
bool FileCommands(E& editor)
{
    return editor.HasCapability(E::kFileCommandGroup);
}
bool StyleSheetCommands(E& editor)
{
    return editor.HasCapability(E::kStyleSheetCommands);
}
bool FrameSetCommands(E& editor)
{
    return editor.HasCapability(E::kFrameSetCommands);
}
bool DocumentCommands(E& editor)
{
    return editor.HasCapability(E::kDocumentCommands);
}
bool SourceCommands(E& editor)
{
    return editor.HasCapability(E::kSourceCommands);
}
bool FileCommandsAndDocument(E& editor)
{
    return FileCommands(editor) && HasDocument(editor);
}
bool SourceCommandsAndSourcePane(E& editor)
{
    return SourceCommands(editor) && editor.FindSourcePane();
}
bool DocumentCommandsAndDocument(E& editor)
{
    return DocumentCommands(editor) && HasDocument(editor);
}
bool DocumentProperties(E& editor)
{
    return DocumentCommands(editor) && !editor.IsStyleSheetDocument() && HasDocument(editor);
}
bool TitleEditable(E& editor)
{
    return editor.AsksToSave() && DocumentCommands(editor);
}
bool Reloadable(E& editor)
{
    return FileCommands(editor) && !editor.GetURL().GetText().IsEmpty();
}
bool CanStop(E& editor)
{
    return editor.CanStop();
}
bool CanGoBack(E& editor)
{
    return editor.CanGoBack();
}
bool CanGoForward(E& editor)
{
    return editor.CanGoForward();
}
bool CanAddBookmark(E& editor)
{
    return editor.CanAddBookmark();
}
bool ParseSource(E& editor)
{
    return !editor.IsEmbedded() && editor.AsksToSave() && SourceCommands(editor);
}
bool ProduceSource(E& editor)
{
    return !editor.IsEmbedded() && SourceCommands(editor);
}
bool SendTo(E& editor)
{
    return !editor.IsStyleSheetDocument() && FileCommands(editor);
}
bool UseFrames(E& editor)
{
    return FrameSetCommands(editor) && editor.AsksToSave() && !editor.IsStyleSheetDocument();
}
bool SpellCheckToggle(E& editor)
{
    return FileCommands(editor) && editor.AsksToSave();
}
bool HasFrameSet(E& editor)
{
    return HasDocument(editor) && editor.GetDocument()->GetFrameSet();
}
bool UseStyleSheet(E& editor)
{
    return StyleSheetCommands(editor) && HasDocument(editor);
}

} // namespace

bool CQZ_VEditor_S_Document::IsStyleSheetRuleA()
{
    return IsStyleSheetRuleB() && !IsStyleSheetDocument();
}

bool CQZ_VEditor_S_Document::IsStyleSheetRuleB()
{
    return HasCapability(kStyleSheetCommands) && moDocument && AsksToSave();
}

bool CQZ_VEditor_S_Document::IsStyleSheetRuleC()
{
    if (!IsStyleSheetRuleB())
        return false;
    const CQZ_CSSStyleSheet* sheet = moDocument->GetStyleSheet();
    return sheet && sheet->GetImportCount() > 0;
}

bool CQZ_VEditor_S_Document::IsStyleSheetRuleD()
{
    if (!IsStyleSheetRuleB() || !moDocument->GetHead())
        return false;
    const TQZ_ObjectArray<CQZ_HTMLTag>& links = moDocument->GetHead()->GetLinks();
    for (int32_t i = 0; i < links.GetSize(); ++i)
        if (CQZ_HTMLDocumentHead::IsStyleSheetLink(*links.GetAt(i)))
            return true;
    return false;
}

namespace {

bool StyleSheetRuleA(E& editor)
{
    return editor.IsStyleSheetRuleA();
}
bool StyleSheetRuleB(E& editor)
{
    return editor.IsStyleSheetRuleB();
}
bool StyleSheetRuleC(E& editor)
{
    return editor.IsStyleSheetRuleC();
}
bool StyleSheetRuleD(E& editor)
{
    return editor.IsStyleSheetRuleD();
}

// ---- Other state ----

bool ReadsNoText(const CQZ_VCommandRecord& record)
{
    return record.mReason == CQZ_VCommandRecord::kShortcutTyped;
}

// The three sources a menu asks with.
constexpr int32_t kMenuSources[] = {CQZ_VCommandRecord::kToolbarCreated, 4, CQZ_VCommandRecord::kMenuOpened};

bool IsMenuSource(const CQZ_VCommandRecord& record)
{
    for (const int32_t source : kMenuSources)
        if (record.mReason == source)
            return true;
    return false;
}

// A field or combo box that has not had its list this update.
bool AsksAsField(int32_t commandID, const CQZ_VCommandRecord& record)
{
    const QZ_MenuCommandEntry* row = QZ_FindMenuCommandById(commandID);
    const bool field = row && (row->mControlKind == kQZ_ControlEditField || row->mControlKind == kQZ_ControlListField);
    return field && !(record.mChoicesFlags & CQZ_VCommandRecord::kChoicesFilled);
}

int32_t ReadIndex(const CQZ_VCommandRecord& record)
{
    return static_cast<int32_t>(std::wcstol(record.mLabel, nullptr, 10));
}

void SaveLabel(E& editor, CQZ_VCommandRecord& record)
{
    const CQZ_URL& url = editor.GetURL();
    record.moValue = url.IsAbsolute() && url.IsFTP() ? L"Save [Upload]" : L"Save";
}

void AutoloadChecked(E& editor, CQZ_VCommandRecord& record)
{
    record.SetChecked((editor.GetFrameOptions() & E::kAutoloadSource) != 0);
}

void BrowserModeChecked(E& editor, CQZ_VCommandRecord& record)
{
    record.SetChecked(editor.IsBrowserMode());
}

void NewItemLabel(E&, CQZ_VCommandRecord& record)
{
    record.moValue = L"&New <item>...";
}

void FramesChecked(E& editor, CQZ_VCommandRecord& record)
{
    record.SetChecked(HasFrameSet(editor));
}

void SpellCheckChecked(E& editor, CQZ_VCommandRecord& record)
{
    record.SetChecked(editor.IsSpellCheckOn());
}

void OpenURLField(E& editor, CQZ_VCommandRecord& record)
{
    if (!AsksAsField(QZ_MENU_FILE_OPEN_URL, record))
        return;
    if (record.mReason == CQZ_VCommandRecord::kChoicesWanted) {
        CQZ_VApplication::GetApplication()->GetVisitedURLTexts(record.mChoices);
        record.mChoicesFlags |= CQZ_VCommandRecord::kChoicesFilled;
    } else if (!ReadsNoText(record)) {
        const CQZ_URL& url = editor.GetURL();
        if (url.IsDocumentTemplate() || url.IsStyleSheetTemplate())
            record.moValue = L" ";
        else if (!url.GetText().IsEmpty())
            record.moValue = url.GetText();
    }
}

void TitleField(E& editor, CQZ_VCommandRecord& record)
{
    if (!record.IsEnabled() || !AsksAsField(QZ_MENU_FILE_SET_TITLE, record))
        return;
    if (record.mReason == CQZ_VCommandRecord::kChoicesWanted) {
        record.mChoices.RemoveAll();
        record.mChoicesFlags |= CQZ_VCommandRecord::kChoicesFilled;
    } else if (!ReadsNoText(record) && editor.GetDocument()) {
        record.moValue = editor.GetDocument()->GetTitle();
    }
}

void UseStyleSheetCombo(E& editor, CQZ_VCommandRecord& record)
{
    const int32_t current = editor.GetCurrentStyleSheetChoice();
    record.SetChecked(ReadIndex(record) == current);
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    if (!AsksAsField(QZ_MENU_STYLESHEET_USE_SET, record))
        return;
    record.SetState(CQZ_VCommandRecord::kFresh, false);
    record.mArgumentFlags |= CQZ_VCommandRecord::kValueIsChoice;
    TQZ_ObjectArray<CQZ_Link>& choices = editor.GetStyleSheetChoices();
    if (record.mReason == CQZ_VCommandRecord::kChoicesWanted) {
        for (int32_t i = 0; i < choices.GetSize(); ++i)
            record.mChoices.Add(choices.GetAt(i)->GetTitle());
        record.mChoicesFlags |= CQZ_VCommandRecord::kChoicesFilled;
    } else if (!ReadsNoText(record) && current >= 0 && current < choices.GetSize()) {
        record.mLabel = choices.GetAt(current)->GetTitle();
        record.moValue = record.mLabel;
    }
}

void UseStyleSheetItem(E& editor, CQZ_VCommandRecord& record)
{
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    record.SetChecked(ReadIndex(record) == editor.GetCurrentStyleSheetChoice());
}

void FillDownloadMenu(E& editor, CQZ_VCommandRecord& record)
{
    if (IsMenuSource(record) && record.moMenu)
        editor.FillAccountMenu(*record.moMenu, false);
}

void FillUploadMenu(E& editor, CQZ_VCommandRecord& record)
{
    if (IsMenuSource(record) && record.moMenu)
        editor.FillAccountMenu(*record.moMenu, true);
}

void FillUseMenu(E& editor, CQZ_VCommandRecord& record)
{
    editor.ApplyRefillMarks();
    if (record.moMenu && !record.moMenu->HasFlags(CQZ_VMenu::kFilled))
        editor.FillStyleSheetMenu(*record.moMenu);
}

// ---- Doers that have come ----

int32_t Abort(E& editor, CQZ_VCommandRecord&)
{
    editor.Abort();
    return 1;
}

int32_t ShowBodyPane(E& editor, CQZ_VCommandRecord&)
{
    editor.ShowBodyPane(0, true, true);
    return 1;
}

// A command whose doer takes nothing from the record and always counts as handled.
template <void (E::*Command)()>
int32_t Run(E& editor, CQZ_VCommandRecord&)
{
    (editor.*Command)();
    return 1;
}

int32_t ShowSourcePane(E& editor, CQZ_VCommandRecord&)
{
    editor.ShowSourcePane(true, true);
    return 1;
}

int32_t ShowFramesPane(E& editor, CQZ_VCommandRecord&)
{
    editor.ShowFramesPane(false);
    return 1;
}

int32_t EditFirstStyleSheetView(E& editor, CQZ_VCommandRecord&)
{
    editor.EditStyleSheetView(0);
    return 1;
}

int32_t OpenFile(E& editor, CQZ_VCommandRecord&)
{
    editor.OpenFile();
    return 1;
}

int32_t OpenAddress(E& editor, CQZ_VCommandRecord& record)
{
    editor.OpenAddress(record.mLabel.GetText());
    return 1;
}

int32_t OpenDownloadLocation(E& editor, CQZ_VCommandRecord&)
{
    editor.OpenDownloadLocation();
    return 1;
}

int32_t Download(E& editor, CQZ_VCommandRecord&)
{
    editor.Download();
    return 1;
}

int32_t DownloadFromAccount(E& editor, CQZ_VCommandRecord& record)
{
    editor.DownloadFromAccount(ReadIndex(record));
    return 1;
}

int32_t NewFromStandardTemplate(E& editor, CQZ_VCommandRecord& record)
{
    return editor.NewFromStandardTemplate(record.mCommandID) ? 1 : 0;
}

int32_t NewFromGallery(E& editor, CQZ_VCommandRecord&)
{
    editor.NewFromGallery();
    return 1;
}

int32_t Reload(E& editor, CQZ_VCommandRecord&)
{
    editor.Reload(false);
    return 1;
}

// A save that failed or was cancelled has told the user already: the command was handled either way.
template <bool (E::*Save)()>
int32_t RunSave(E& editor, CQZ_VCommandRecord&)
{
    (editor.*Save)();
    return 1;
}

int32_t UploadToAccount(E& editor, CQZ_VCommandRecord& record)
{
    editor.UploadToAccount(ReadIndex(record));
    return 1;
}

int32_t SendToProgram(E& editor, CQZ_VCommandRecord& record)
{
    editor.SendTo(record.mCommandID);
    return 1;
}

// A row answers its command, or the range of dynamic items that report its id, or a submenu's own update.
enum ERowKind : uint8_t
{
    kCommand,
    kAccount,   // the argument names a saved login, which must exist
    kToBase,    // the base class runs it
    kMenuFill,  // a submenu asks for itself: UpdateCommand only
};

struct SQZ_DocumentCommand
{
    int32_t mFirstID;
    int32_t mLastID; // 0: just the first
    Rule mEnabled;
    State mState;
    Doer mDoer; // null until its command comes
    ERowKind mKind = kCommand;
};

// The last ids of the dynamic lists.
constexpr int32_t kLastStyleSheetItem = 21900;
constexpr int32_t kLastDownloadItem = 34900;
constexpr int32_t kLastUploadItem = 35900;

SQZ_DocumentCommand gCommands[] = {
    {QZ_MENU_FILE_OPEN, 0, Always, nullptr, OpenFile},
    {QZ_MENU_FILE_SAVE, 0, FileCommandsAndDocument, SaveLabel, RunSave<&E::Save>},
    {QZ_MENU_FILE_SAVE_AS, 0, FileCommandsAndDocument, nullptr, RunSave<&E::SaveAs>},
    {QZ_MENU_FILE_SAVE_TO, 0, FileCommandsAndDocument, nullptr, RunSave<&E::SaveCopyAs>},
    {QZ_MENU_FILE_SAVE_SOURCE, 0, SourceCommandsAndSourcePane, SaveLabel, RunSave<&E::SaveSource>},
    {QZ_MENU_FILE_SAVE_SOURCE_AS, 0, SourceCommandsAndSourcePane, nullptr, RunSave<&E::SaveSourceAs>},
    {QZ_MENU_FILE_SAVE_DEEP_AS, 0, FileCommandsAndDocument, nullptr, RunSave<&E::SaveDeepAs>},
    {QZ_MENU_FILE_SAVE_TO_WITHOUT_STYLES, 0, FileCommandsAndDocument, nullptr,
     RunSave<&E::SaveToWithoutSomeStyles>},
    {QZ_MENU_FILE_SAVE_UPLOAD, 0, FileCommandsAndDocument, nullptr, RunSave<&E::UploadToAddress>},
    {QZ_MENU_FILE_DOWNLOAD, 0, FileCommands, nullptr, OpenDownloadLocation},
    {QZ_MENU_FILE_PROPERTIES, 0, DocumentProperties, nullptr, nullptr},
    {QZ_MENU_FILE_NEW_DOCUMENT, 0, Always, nullptr, NewFromStandardTemplate},
    {QZ_MENU_FILE_NEW_FRAMES, 0, Always, nullptr, NewFromStandardTemplate},
    {QZ_MENU_FILE_NEW_FROM_TEMPLATE, 0, Always, nullptr, NewFromGallery},
    {QZ_MENU_FILE_NEW_STYLE_SHEET, 0, Always, nullptr, NewFromStandardTemplate},
    {QZ_MENU_FILE_PRINT, 0, HasDocument, nullptr, nullptr},
    {QZ_MENU_FILE_PRINT_SETUP, 0, DocumentCommandsAndDocument, nullptr, nullptr},
    {QZ_MENU_FILE_OPEN_URL, 0, FileCommands, OpenURLField, OpenAddress},
    {QZ_MENU_FILE_SET_TITLE, 0, TitleEditable, TitleField, nullptr},
    {QZ_MENU_DOWNLOAD_FROM_HOST, 0, FileCommands, nullptr, Download},
    {QZ_MENU_UPLOAD_TO_HOST, 0, FileCommandsAndDocument, nullptr, RunSave<&E::UploadThroughBrowser>},
    {QZ_MENU_AUTOLOAD_SOURCE, 0, SourceCommands, AutoloadChecked, Run<&E::ToggleAutoloadSource>},
    {QZ_MENU_BROWSER_MODE, 0, FileCommands, BrowserModeChecked, Run<&E::ToggleBrowserMode>},
    {QZ_MENU_GO_BACK, 0, CanGoBack, nullptr, Run<&E::GoBack>},
    {QZ_MENU_GO_FORWARD, 0, CanGoForward, nullptr, Run<&E::GoForward>},
    {QZ_MENU_GO_HOME, 0, FileCommands, nullptr, Run<&E::GoHome>},
    {QZ_MENU_RELOAD, 0, Reloadable, nullptr, Reload},
    {QZ_MENU_STOP, 0, CanStop, nullptr, Abort},
    {QZ_MENU_ADD_BOOKMARK, 0, CanAddBookmark, nullptr, Run<&E::AddBookmark>},
    {QZ_MENU_EDIT_BOOKMARK, 0, Always, nullptr, nullptr, kToBase},
    {QZ_MENU_SOURCE_APPLY, 0, ParseSource, nullptr, Run<&E::ParseSource>},
    {QZ_MENU_SOURCE_PRODUCE, 0, ProduceSource, nullptr, Run<&E::ProduceSource>},
    {QZ_MENU_SEND_TO_NETSCAPE, 0, SendTo, nullptr, SendToProgram},
    {QZ_MENU_SEND_TO_EXPLORER, 0, SendTo, nullptr, SendToProgram},
    {QZ_MENU_SEND_TO_DRUNE, 0, SendTo, nullptr, SendToProgram},
    {QZ_MENU_SEND_TO_DEFAULT_BROWSER, 0, SendTo, nullptr, SendToProgram},
    {QZ_MENU_STYLES_REPLACE_STYLE_SHEETS, 0, StyleSheetRuleA, nullptr, nullptr},
    {QZ_MENU_STYLES_REPLACE_IMPORT_STYLE_SHEETS, 0, StyleSheetRuleA, nullptr, nullptr},
    {QZ_MENU_STYLES_APPEND_STYLE_SHEETS, 0, StyleSheetRuleB, nullptr, nullptr},
    {QZ_MENU_STYLES_MERGE_STYLE_SHEETS, 0, StyleSheetRuleB, nullptr, nullptr},
    {QZ_MENU_STYLES_ADD_STYLE_SHEETS, 0, StyleSheetRuleA, nullptr, nullptr},
    {QZ_MENU_STYLES_ADD_LINK_STYLE_SHEETS, 0, StyleSheetRuleA, nullptr, nullptr},
    {QZ_MENU_STYLES_IMPORT_STYLE_SHEETS, 0, StyleSheetRuleB, nullptr, nullptr},
    {QZ_MENU_STYLES_REMOVE_IMPORTS, 0, StyleSheetRuleC, nullptr, nullptr},
    {QZ_MENU_STYLES_REMOVE_LINKS, 0, StyleSheetRuleD, nullptr, nullptr},
    {QZ_MENU_STYLES_EDIT_IMPORTED_STYLE_SHEET, 0, StyleSheetRuleC, nullptr, nullptr},
    {QZ_MENU_STYLES_EDIT_ALTERNATIVE_STYLE_SHEET, 0, StyleSheetRuleD, nullptr, nullptr},
    {QZ_MENU_STYLES_NEW_ITEM, 0, Never, NewItemLabel, nullptr, kToBase},
    {QZ_MENU_FRAME_SET_USE, 0, UseFrames, FramesChecked, nullptr},
    {QZ_MENU_SPELL_TOGGLE_SPELL_CHECK, 0, SpellCheckToggle, SpellCheckChecked, nullptr},
    {QZ_MENU_WINDOW_BUTTON_NSFRAMESET, 0, HasFrameSet, nullptr, ShowFramesPane},
    {QZ_MENU_WINDOW_BUTTON_BODY, 0, Always, nullptr, ShowBodyPane},
    {QZ_MENU_WINDOW_BUTTON_SOURCE, 0, Always, nullptr, ShowSourcePane},
    {QZ_MENU_WINDOW_BUTTON_STYLESHEET, 0, StyleSheetCommands, nullptr, EditFirstStyleSheetView},
    {QZ_MENU_STYLESHEET_USE_SET, 0, UseStyleSheet, UseStyleSheetCombo, nullptr},
    {QZ_MENU_STYLESHEET_USE_BASE, kLastStyleSheetItem, UseStyleSheet, UseStyleSheetItem,
     nullptr},
    {QZ_MENU_DOWNLOAD_PSEUDO, 0, Never, nullptr, nullptr, kToBase},
    {QZ_MENU_UPLOAD_PSEUDO, 0, Never, nullptr, nullptr, kToBase},
    {QZ_MENU_DOWNLOAD_BASE, kLastDownloadItem, Always, nullptr, DownloadFromAccount, kAccount},
    {QZ_MENU_UPLOAD_BASE, kLastUploadItem, Always, nullptr, UploadToAccount, kAccount},
    {kQZ_MenuDownload, 0, nullptr, FillDownloadMenu, nullptr, kMenuFill},
    {kQZ_MenuUpload, 0, nullptr, FillUploadMenu, nullptr, kMenuFill},
    {kQZ_MenuUseStyleSheet, 0, nullptr, FillUseMenu, nullptr, kMenuFill},
};

SQZ_DocumentCommand* FindCommand(int32_t id)
{
    for (SQZ_DocumentCommand& command : gCommands)
        if (id == command.mFirstID || (id > command.mFirstID && id <= command.mLastID))
            return &command;
    return nullptr;
}

} // namespace

int32_t CQZ_VEditor_S_Document::DoCommand(CQZ_VCommandRecord& record)
{
    const SQZ_DocumentCommand* command = FindCommand(record.mCommandID);
    if (!command || command->mKind == kToBase || command->mKind == kMenuFill)
        return CQZ_VEditor::DoCommand(record);
    if (command->mKind == kAccount) {
        const int32_t index = ReadIndex(record);
        if (index < 0 || index >= QZ_GetLoginInformation().GetCount())
            return 0;
    }
    return command->mDoer ? command->mDoer(*this, record) : 0;
}

int32_t CQZ_VEditor_S_Document::UpdateCommand(CQZ_VCommandRecord& record)
{
    if (record.mReason == CQZ_VCommandRecord::kProgressChanged) {
        if (record.mCommandID != QZ_MENU_STOP)
            return 0;
        record.SetEnabled(CanStop());
        return 1;
    }
    const SQZ_DocumentCommand* command = FindCommand(record.mCommandID);
    if (!command)
        return CQZ_VEditor::UpdateCommand(record);
    if (command->mKind == kCommand || command->mKind == kAccount) {
        if (!command->mDoer)
            return 0;
    }
    if (command->mEnabled)
        record.SetEnabled(command->mEnabled(*this));
    if (command->mState)
        command->mState(*this, record);
    return 1;
}

int32_t CQZ_VEditor_S_Document::GetCurrentStyleSheetChoice()
{
    if (!moDocument)
        return -1;
    const CQZ_Link& current = moDocument->GetStyleSheetLink();
    for (int32_t i = 0; i < mStyleSheetChoices.GetSize(); ++i)
        if (mStyleSheetChoices.GetAt(i)->HasSameURL(current))
            return i;
    return -1;
}

CQZ_VEditor_S_Document::CommandDoer CQZ_VEditor_S_Document::SetCommandDoer(int32_t commandID, CommandDoer doer)
{
    SQZ_DocumentCommand* command = FindCommand(commandID);
    if (!command)
        return nullptr;
    const CommandDoer previous = command->mDoer;
    command->mDoer = doer;
    return previous;
}

bool CQZ_VEditor_S_Document::IsCommandEnabledByRule(int32_t commandID)
{
    const SQZ_DocumentCommand* command = FindCommand(commandID);
    return command && command->mEnabled && command->mEnabled(*this);
}
