// CQZ_URLSaver: connection, resolution, the choice of branch, and the FTP branch.
#include "QZ_URLSaver.h"

#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"

namespace {
// Saves, lists, renames and deletes files through one interface, on local folders or on an FTP
// server. Connect sets mBaseURL, against which relative URLs are resolved, and sets the open flag
// once the branch is ready. Each operation then passes through Target, which stores the resolved
// address in mTargetURL and picks the branch; the branch code reads its address from there, not
// from a parameter. FTP work goes through mSession and needs an open saver, which Close ends.
constexpr wchar_t kKeepBackupFilesKey[] = L"KeepBackupFiles";
}

// A pattern takes as many of the texts as it names (a text after a null one is not used); messages go
// nowhere without a delegate.
void CQZ_URLSaver::ShowError(CQZ_DocumentContext& context, const wchar_t* pattern, const wchar_t* first,
                             const wchar_t* second)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (!delegate)
        return;
    if (first && second)
        delegate->ShowFormattedError(pattern, first, second);
    else if (first)
        delegate->ShowFormattedError(pattern, first);
    else
        delegate->ShowError(pattern);
}

// A null text sends the pattern unformatted, and only that plain form is held back here for a
// quiet delegate.
void CQZ_URLSaver::ShowStatus(CQZ_DocumentContext& context, const wchar_t* pattern, const wchar_t* text)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate && text)
        delegate->ShowFormattedStatus(pattern, text);
    else if (delegate && !delegate->IsQuiet())
        delegate->ShowStatus(pattern);
}

// Traces are formatted only for a verbose user.
void CQZ_URLSaver::Trace(CQZ_DocumentContext& context, const wchar_t* pattern, const wchar_t* first,
                         const wchar_t* second)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (!delegate || !CQZ_UIDelegate::IsVerbose())
        return;
    if (first && second)
        delegate->ShowFormattedTrace(pattern, first, second);
    else if (first)
        delegate->ShowFormattedTrace(pattern, first);
    else if (!delegate->IsQuiet())
        delegate->Trace(pattern);
}

CQZ_URLSaver::CQZ_URLSaver() : mOptions(0), moStream(nullptr), mState(0)
{
    // Changes one bit of mOptions, which the initialiser list has already set to 0.
    SetKeepBackupFiles(QZ_GetBoolSetting(kKeepBackupFilesKey));
}

// Like the session it owns, a saver dropped while open closes its sockets without a QUIT.
CQZ_URLSaver::~CQZ_URLSaver() = default;

void CQZ_URLSaver::SetKeepBackupFiles(bool keep)
{
    mOptions = keep ? (mOptions | kKeepBackupFiles) : (mOptions & ~kKeepBackupFiles);
}

// Changes mTargetURL as well as choosing the branch, so each call replaces the address the
// previous operation worked on. Relative URLs need the mBaseURL that Connect sets.
CQZ_URLSaver::EBranch CQZ_URLSaver::Target(const CQZ_URL& url)
{
    if (url.IsRelative())
        mTargetURL.Resolve(mBaseURL, url);
    else
        mTargetURL = url;
    if (mTargetURL.IsFileScheme())
        return EBranch::kFile;
    return mTargetURL.IsFTP() ? EBranch::kFTP : EBranch::kOther;
}

bool CQZ_URLSaver::Connect(CQZ_DocumentContext& context, const CQZ_URL& url, CQZ_URL* workingFolder)
{
    mBaseURL = url;
    // A URL that names a page stands for the page's folder: relative URLs go beside the page.
    if (!mBaseURL.IsFolder() && mBaseURL.GetSegmentCount() > 0) {
        // A path of docs/page.htm becomes docs/, with the slash that marks it as a folder for
        // later resolving.
        mBaseURL.RemoveLastSegment();
        mBaseURL.SetTrailingSlash(true);
    }
    switch (Target(url)) {
    case EBranch::kFile:
        mState |= kOpen;
        return true;
    case EBranch::kFTP: {
        CQZ_URL folder;
        // ConnectFTP needs somewhere to put the folder even when the caller passed null.
        CQZ_URL& into = workingFolder ? *workingFolder : folder;
        if (!ConnectFTP(context, into))
            return false;
        // Read after ConnectFTP has passed the login through FillAnonymousLogin, so the folder
        // carries the login the session used.
        into.SetLogin(mTargetURL.GetLogin());
        return true;
    }
    case EBranch::kOther:
        break;
    }
    ShowError(context, L"Can't save [connect] using '%s' yet.\n", mTargetURL.GetScheme().GetText());
    return false;
}

bool CQZ_URLSaver::ConnectFTP(CQZ_DocumentContext& context, CQZ_URL& workingFolder)
{
    const wchar_t* host = mTargetURL.GetHost().GetText();
    mSession.SetHostURL(&mTargetURL);
    ShowStatus(context, L"Finding ftp host '%s'...\n", host);
    if (!mSession.LookUpHost(context)) {
        ShowError(context, L"Could not find '%s'\n", host);
        return false;
    }
    if (context.IsCancelled())
        return false;
    ShowStatus(context, L"Connecting to ftp host...\n");
    CQZ_FTPSession::FillAnonymousLogin(mTargetURL.GetLogin());
    const CQZ_Login& login = mTargetURL.GetLogin();
    if (!mSession.Login(login.mUserName.GetText(), login.mPassword.GetText(), context)) {
        // A cancelled login fails without a message, since the user asked for it.
        if (!context.IsCancelled())
            ShowError(context, L"Failed to login on '%s'\n", host);
        return false;
    }
    if (!mSession.GetWorkingFolder(workingFolder, context)) {
        if (!context.IsCancelled())
            ShowError(context, L"Failed to get working directory from '%s'\n", host);
        return false;
    }
    // The server's folder path on the target's scheme, host and port: a server on another port
    // than 21 stays the server the URL names.
    const CQZ_URL path(workingFolder);
    workingFolder.Resolve(mTargetURL, path);
    if (context.IsCancelled())
        return false;
    ShowStatus(context, L"Connected to host '%s'\n", host);
    // Set only after every step succeeded; after a failure or a cancellation IsOpen stays false
    // and Close does nothing.
    mState |= kOpen;
    return true;
}

bool CQZ_URLSaver::Close(CQZ_DocumentContext& context)
{
    if (!IsOpen())
        return true;
    // Tests the base, not mTargetURL, which each operation since Connect may have replaced. The
    // result of Quit is not used: the saver counts as closed either way.
    if (mBaseURL.IsFTP()) {
        ShowStatus(context, L"Disconnecting from ftp host...\n");
        mSession.Quit(context);
        ShowStatus(context, L"Done\n");
    }
    mState &= ~kOpen;
    return true;
}

// Makes the folders above the file, then stores the stream there. On FTP a saver that is not open
// already fails at the folder step, so StoreFile is not reached.
bool CQZ_URLSaver::SaveStream(CQZ_DocumentContext& context, const CQZ_URL& url, CQZ_Stream& stream)
{
    const EBranch branch = Target(url);
    if (branch == EBranch::kOther) {
        ShowError(context, L"Can't save using '%s' yet.\n", mTargetURL.GetScheme().GetText());
        return false;
    }
    CQZ_URL folder(url);
    if (folder.GetSegmentCount() > 0)
        folder.RemoveLastSegment();
    if (!MakeFoldersFor(context, folder))
        return false;
    // MakeFoldersFor has pointed mTargetURL at the folder, so the file's own address must be set
    // again before anything is written.
    Target(url);
    // SaveFile receives only the context; it finds the stream here and the address in mTargetURL.
    moStream = &stream;
    if (branch == EBranch::kFile)
        return SaveFile(context);
    ShowStatus(context, L"Saving '%s'...\n", mTargetURL.GetText().GetText());
    // The stream may have been read before, and the upload must start at its first byte.
    stream.Rewind();
    return mSession.StoreFile(mTargetURL, stream, context);
}

// Runs the operation of the URL's branch; an FTP operation only on an open saver.
template <typename FileOperation, typename FTPOperation>
bool CQZ_URLSaver::OnBranch(const CQZ_URL& url, FileOperation onFile, FTPOperation onFTP)
{
    // Target runs before either operation is called, which is why the lambdas below can use
    // mTargetURL directly. Other schemes return false without a message. The local operations do
    // not ask for an open saver; Collect adds that test itself.
    switch (Target(url)) {
    case EBranch::kFile:
        return onFile();
    case EBranch::kFTP:
        return IsOpen() && onFTP();
    case EBranch::kOther:
        break;
    }
    return false;
}

bool CQZ_URLSaver::MakeFoldersFor(CQZ_DocumentContext& context, const CQZ_URL& folder)
{
    return OnBranch(
        folder, [&] { return MakeLocalFolder(context); },
        [&] {
            Trace(context, L"Mkdirs '%s'...\n", mTargetURL.GetText().GetText());
            return mSession.MakeFolders(mTargetURL, context);
        });
}

bool CQZ_URLSaver::MakeFolder(CQZ_DocumentContext& context, const CQZ_URL& url)
{
    return OnBranch(
        url, [&] { return MakeLocalFolder(context); },
        [&] {
            Trace(context, L"Makedir '%s'...\n", mTargetURL.GetText().GetText());
            return mSession.MakeFolder(mTargetURL, context);
        });
}

bool CQZ_URLSaver::Rename(CQZ_DocumentContext& context, const CQZ_URL& url, const wchar_t* newName)
{
    // A null name returns false before Target is called, leaving mTargetURL as it was.
    return newName && OnBranch(
        url, [&] { return RenameLocalFile(context, newName); },
        [&] {
            Trace(context, L"Renaming '%s' to '%s'...\n", mTargetURL.GetText().GetText(), newName);
            return mSession.Rename(mTargetURL, newName, context);
        });
}

bool CQZ_URLSaver::Delete(CQZ_DocumentContext& context, const CQZ_URL& url)
{
    return OnBranch(
        url, [&] { return RecycleLocalFile(context); },
        [&] {
            Trace(context, L"Deleting '%s'...\n", mTargetURL.GetText().GetText());
            return mSession.DeleteTree(mTargetURL, context);
        });
}

// A remote folder exists when the server lets the session change into it, and back.
bool CQZ_URLSaver::FolderExists(CQZ_DocumentContext& context, const CQZ_URL& url)
{
    return OnBranch(
        url, [&] { return IsLocalFolder(); },
        [&] {
            CQZ_URL current;
            // The order matters: the current folder is noted before leaving it. If the change is
            // refused the session has not moved, and if the way back fails the answer is false
            // although the folder was entered.
            return mSession.GetWorkingFolder(current, context) && mSession.ChangeFolder(mTargetURL, context) &&
                mSession.ChangeFolder(current, context);
        });
}

bool CQZ_URLSaver::FileExists(CQZ_DocumentContext& context, const CQZ_URL& url)
{
    // On FTP a file counts as existing when the server answers the size query.
    return OnBranch(
        url, [&] { return LocalFileExists(); }, [&] { return mSession.QuerySize(mTargetURL, context); });
}

bool CQZ_URLSaver::Collect(CQZ_DocumentContext& context, CQZ_Bookmark& folder)
{
    // The old children go before the branch is chosen, so they are gone even when collecting
    // fails.
    folder.DeleteAllChildren();
    return OnBranch(
        folder.GetURL(), [&] { return IsOpen() && folder.ReadFolder(mTargetURL.GetFilePath().GetText()); },
        [&] {
            ShowStatus(context, L"FTP Collect '%s'...\n", mTargetURL.GetText().GetText());
            // The result is kept so that the closing status is shown after a failure too.
            const bool collected = mSession.CollectFolder(folder, context);
            ShowStatus(context, L"Done\n");
            return collected;
        });
}
