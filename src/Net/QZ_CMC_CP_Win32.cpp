// QZ_CMC: the registry mark, the library from win.ini, the message boxes and the send in global memory.
#include "QZ_CMC.h"

#include <string>

#include "QP_APIShim.h"

namespace {

// Loads the mail library and sends through it. QZ_LoadCMC goes from the registry mark to the
// configured name, the loaded module and its entry points, and leaves them in the shared
// SQZ_CMCState. The logon then adds the session, without which QZ_SendMail refuses, so
// QZ_EnsureCMC has to run before a send. This name is the one used when win.ini has no entry.
constexpr const wchar_t* kDefaultLibrary = L"MAPI32.dll";
constexpr const wchar_t* kMessagingKey = L"SOFTWARE\\Microsoft\\Windows Messaging Subsystem";
constexpr const wchar_t* kNotInitializedMessage = L"CMC not initialized";
constexpr const wchar_t* kCannotLoadMessage =
    L"Cannot Load %s.  Check to see that you have %s in your path or '~SystemRoot~\\System' directory.  You may "
    L"change the CMC dll path by adding a [MAIL] section to your WIN.INI file wtih the following entry: "
    L"CMCDLLNAME=\\MAPI.REL\\MAPI.DLL";
// Holds three %s where the message above holds two; the Format calls in QZ_LoadCMC must pass the
// name as many times.
constexpr const wchar_t* kCannotLoadFunctionsMessage =
    L"Cannot Load CMC process functions from %s.  Check that you do not have an outdated version of %s in your "
    L"'~SystemRoot~\\System' directory.  If you do then you may change the CMC dll path by adding a [MAIL] section "
    L"to your WIN.INI file with the following entry: CMCDLLNAME=\\MAPI.REL\\%s";
// Old loaders answered small numbers for errors.
constexpr uintptr_t kLastFailureHandle = 31;

void ShowStopBox(const CQZ_String& text)
{
    QP_MessageBox(nullptr, text.GetText(), L"Error", MB_ICONSTOP);
}

CQZ_String ReadLibraryName()
{
    wchar_t name[MAX_PATH] = {};
    QP_GetProfileString(L"Mail", L"CMCDLLNAME32", kDefaultLibrary, name, MAX_PATH);
    return CQZ_String(name);
}

// The colon matters as well as the slashes: "C:MAPI32.dll" has no slash but still names a drive,
// so it is not bare.
bool IsBareName(const CQZ_String& name)
{
    return name.Find(L'\\') < 0 && name.Find(L'/') < 0 && name.Find(L':') < 0;
}

// A bare name is looked for in the system folder alone, never in the current folder or on the path.
HMODULE LoadLibraryNamed(const CQZ_String& name)
{
    CQZ_String path = name;
    if (IsBareName(name)) {
        wchar_t system[MAX_PATH] = {};
        const UINT length = QP_GetSystemDirectory(system, MAX_PATH);
        // Zero means failure, and a value of MAX_PATH or more is the size the buffer would have
        // needed; in both cases there is no usable folder.
        if (length == 0 || length >= MAX_PATH)
            return nullptr;
        path = system;
        path.AppendChar(L'\\');
        path.Append(name);
    }
    // With this flag and a full path, the libraries that this one depends on are looked for first
    // in its own folder instead of the program's.
    return QP_LoadLibraryEx(path.GetText(), LOAD_WITH_ALTERED_SEARCH_PATH);
}

// TProc is deduced from the state field passed in, so the cast follows the field's type. A missing
// entry point leaves null in the field.
template <typename TProc>
bool FindEntry(HMODULE library, const char* name, TProc& proc)
{
    proc = reinterpret_cast<TProc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return proc != nullptr;
}

// Stops at the first missing name, with earlier fields set and later ones still null. No box is
// shown here; the false result keeps QZ_InitCMC from logging on, so the session stays 0.
bool FindOtherEntries(HMODULE library, SQZ_CMCState& state)
{
    return FindEntry(library, "cmc_logon", state.mLogon) && FindEntry(library, "cmc_logoff", state.mLogoff) &&
           FindEntry(library, "cmc_free", state.mFree) && FindEntry(library, "cmc_look_up", state.mLookUp) &&
           FindEntry(library, "cmc_list", state.mList) && FindEntry(library, "cmc_send", state.mSend) &&
           FindEntry(library, "cmc_read", state.mRead) && FindEntry(library, "cmc_act_on", state.mActOn);
}

// The library takes the address as 8-bit text, and a line end or NUL would change the request.
bool IsSendableAddress(const CQZ_String& address)
{
    for (int32_t i = 0; i < address.GetLength(); ++i) {
        const wchar_t c = address[i];
        // A unit up to 0xFF fits one byte: U+00E9 passes, U+20AC does not. The loop runs by
        // length, so a NUL inside the text is seen too.
        if (c > 0xFF || c == L'\r' || c == L'\n' || c == 0)
            return false;
    }
    return true;
}

// A zero-filled, locked block of global memory, unlocked and freed at the end of its block.
template <typename TRecord>
class CGlobalRecord
{
public:
    // GHND asks for movable memory, which has no address until it is locked. Its zero fill makes
    // each field the caller leaves alone a null pointer or 0.
    CGlobalRecord() : mMemory(GlobalAlloc(GHND, sizeof(TRecord)))
    {
        mRecord = mMemory ? static_cast<TRecord*>(GlobalLock(mMemory)) : nullptr;
    }
    ~CGlobalRecord()
    {
        if (mRecord)
            GlobalUnlock(mMemory);
        if (mMemory)
            GlobalFree(mMemory);
    }
    CGlobalRecord(const CGlobalRecord&) = delete;
    CGlobalRecord& operator=(const CGlobalRecord&) = delete;

    // Null when the allocation or the lock failed, so test it before use. The pointer is valid
    // only while this object lives.
    TRecord* Get() const { return mRecord; }

private:
    HGLOBAL mMemory;
    TRecord* mRecord;
};

} // namespace

bool QZ_IsCMCInstalled()
{
    HKEY key = nullptr;
    if (QP_RegOpenKeyEx(HKEY_LOCAL_MACHINE, kMessagingKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Eight bytes of value, and a terminator the value may lack.
    wchar_t value[5] = {};
    // The size is in bytes: four 16-bit units, which leaves the fifth zero as terminator. A longer
    // value makes the query fail and counts as not installed.
    DWORD size = 8;
    const LONG result = QP_RegQueryValueEx(key, L"CMC", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && CQZ_String(value) == L"1";
}

bool QZ_LoadCMC()
{
    if (!QZ_IsCMCInstalled())
        return false;
    const CQZ_String name = ReadLibraryName();
    HMODULE library = LoadLibraryNamed(name);
    // A null handle is 0 and falls under this limit too, so one test covers both kinds of failure.
    if (reinterpret_cast<uintptr_t>(library) <= kLastFailureHandle) {
        CQZ_String text;
        text.Format(kCannotLoadMessage, name.GetText(), name.GetText());
        ShowStopBox(text);
        return false;
    }
    SQZ_CMCState& state = QZ_GetCMCState();
    // Stored before the entry points are looked up, so that QZ_ResetCMCForTests can free the
    // library even after a failed look-up.
    state.moLibrary = library;
    if (!FindEntry(library, "cmc_query_configuration", state.mQueryConfiguration)) {
        CQZ_String text;
        text.Format(kCannotLoadFunctionsMessage, name.GetText(), name.GetText(), name.GetText());
        ShowStopBox(text);
        return false;
    }
    return FindOtherEntries(library, state);
}

bool QZ_SendMail(const CQZ_String& address)
{
    SQZ_CMCState& state = QZ_GetCMCState();
    // The session is set only after every entry point was found and the logon succeeded, so this
    // test also guards the call through mSend.
    if (state.mSession == 0) {
        QP_MessageBox(nullptr, kNotInitializedMessage, L"", MB_ICONEXCLAMATION);
        return false;
    }
    if (!IsSendableAddress(address))
        return false;
    // The message only points to this text, so it must outlive the send. Each unit becomes the
    // byte of the same value, with no code page conversion, which relies on the check above.
    std::string name(static_cast<size_t>(address.GetLength()), '\0');
    for (int32_t i = 0; i < address.GetLength(); ++i)
        name[static_cast<size_t>(i)] = static_cast<char>(address[i]);
    CGlobalRecord<CMC_message> message;
    CGlobalRecord<CMC_recipient> recipient;
    if (!message.Get() || !recipient.Get())
        return false;
    recipient.Get()->name = &name[0];
    recipient.Get()->role = CMC_ROLE_TO;
    // Marks the single recipient as the end of its array.
    recipient.Get()->recip_flags = CMC_RECIP_LAST_ELEMENT;
    message.Get()->recipients = recipient.Get();
    message.Get()->message_flags = CMC_MSG_LAST_ELEMENT;
    const CMC_return_code result =
        state.mSend(state.mSession, message.Get(), CMC_LOGON_UI_ALLOWED | CMC_SEND_UI_REQUESTED, 0, nullptr);
    // Cancelling is the user's choice and not an error, so the caller sees false only when nothing
    // could be sent.
    return result == CMC_SUCCESS || result == CMC_E_USER_CANCEL;
}

void QZ_ResetCMCForTests()
{
    SQZ_CMCState& state = QZ_GetCMCState();
    if (state.moLibrary)
        FreeLibrary(static_cast<HMODULE>(state.moLibrary));
    // The entry points would dangle once the library is freed. Clearing mInitialised with them
    // lets the next QZ_EnsureCMC load and log on again.
    state = SQZ_CMCState();
}
