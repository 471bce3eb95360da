// CQZ_ConverterLibrary: the holder under its binding lock, the look-up of the entry points and the calls through them.
#include "QZ_ConverterLibrary.h"

#include <atomic>

#include "QZ_ConverterCallback.h"
#include "QZ_VThreadLock.h"

namespace {

// An exported name paired with the message the callback gets when the library lacks it.
struct SEntryPoint
{
    const char* mName;
    const wchar_t* mMissingMessage;
};

// In the order they are looked up; the first one missing ends the binding.
constexpr SEntryPoint kEntryPoints[] = {
    {"ConvertDoc", L"Failed to find entrypoint for \"ConvertDoc\"\n"},
    {"ExportDoc", L"Failed to find entrypoint for \"ExportDoc\"\n"},
    {"GetDocumentConverter", L"Failed to find entrypoint for \"GetDocumentConverter\"\n"},
    {"ConvertGraphics", L"Failed to find entrypoint for \"ConvertGraphics\"\n"},
};

// Atomic because QZ_GetConverterLibrary reads it before taking the binding lock.
std::atomic<CQZ_ConverterLibrary*> gTestBinding{nullptr};

// Made at start-up and kept to the end: binding may be asked for from any thread.
CQZ_VThreadLock gBindingLock;
CQZ_ConverterLibrary* gHolder = nullptr;

// The procedure type is deduced from the field being filled, so each address takes its own field's
// signature.
template <typename TProc>
void Take(void* address, TProc& proc)
{
    proc = reinterpret_cast<TProc>(address);
}

} // namespace

CQZ_ConverterLibrary::~CQZ_ConverterLibrary()
{
    Unbind();
}

CQZ_String& CQZ_ConverterLibrary::LoadFolderOverride()
{
    static CQZ_String folder;
    return folder;
}

void CQZ_ConverterLibrary::SetLoadFolderForTests(const CQZ_String& folder)
{
    // The new folder and the unbinding happen under one hold of the lock, so no request can bind
    // from the old folder in between.
    CQZ_VThreadLockHold hold(gBindingLock);
    LoadFolderOverride() = folder;
    if (gHolder)
        gHolder->Unbind();
}

// Needs moRecord to exist with its module open. On false the record is still there, and since a
// non-null record is what counts as bound, the caller must unbind it.
bool CQZ_ConverterLibrary::LookUpEntryPoints(CQZ_ConverterCallback& callback)
{
    // The addresses are gathered here first and reach the record only once all four are found, so
    // a failed look-up never leaves it partly filled. Their order must match kEntryPoints.
    void* addresses[4] = {};
    for (size_t i = 0; i < 4; ++i) {
        addresses[i] = FindEntryPoint(moRecord->moModule, kEntryPoints[i].mName);
        if (!addresses[i]) {
            callback.Error(kEntryPoints[i].mMissingMessage);
            return false;
        }
    }
    Take(addresses[0], moRecord->mConvertDoc);
    Take(addresses[1], moRecord->mExportDoc);
    Take(addresses[2], moRecord->mGetDocumentConverter);
    Take(addresses[3], moRecord->mConvertGraphics);
    return true;
}

void CQZ_ConverterLibrary::Unbind()
{
    if (!moRecord)
        return;
    // The module is closed first, as the record holds its only handle here. The entry points go
    // with the record, so none can be called through it after the library is gone.
    if (moRecord->moModule)
        CloseModule(moRecord->moModule);
    delete moRecord;
    moRecord = nullptr;
}

int32_t CQZ_ConverterLibrary::ConvertDoc(const CQZ_String& source, wchar_t* output, CQZ_ConverterCallback* callback)
{
    // Unbound, the call returns -1 without touching the output buffer or the callback; otherwise
    // the library's own result is passed on.
    return moRecord ? moRecord->mConvertDoc(&source, output, callback) : -1;
}

int32_t CQZ_ConverterLibrary::ExportDoc(const CQZ_String& intermediate, const CQZ_String& format, wchar_t* output,
                                        CQZ_ConverterCallback* callback)
{
    return moRecord ? moRecord->mExportDoc(&intermediate, &format, output, callback) : -1;
}

int32_t CQZ_ConverterLibrary::ConvertGraphics(const CQZ_String& source, const CQZ_String& type, wchar_t* output,
                                              CQZ_ConverterCallback* callback)
{
    return moRecord ? moRecord->mConvertGraphics(&source, &type, output, callback) : -1;
}

CQZ_ConverterLibrary* QZ_GetConverterLibrary(CQZ_DocumentContext* context)
{
    if (CQZ_ConverterLibrary* stand_in = gTestBinding.load())
        return stand_in;
    CQZ_VThreadLockHold hold(gBindingLock);
    if (!gHolder)
        gHolder = new CQZ_ConverterLibrary;
    // Binding under the lock lets simultaneous first requests share one holder and one load. When
    // it fails the holder is kept for the next try, but the caller gets null.
    return gHolder->Bind(context) ? gHolder : nullptr;
}

void QZ_SetConverterLibraryForTests(CQZ_ConverterLibrary* binding)
{
    gTestBinding.store(binding);
}
