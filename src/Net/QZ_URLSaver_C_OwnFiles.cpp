// CQZ_URLSaver: the names of a save's own files beside its target, and the backups this process made.
#include "QZ_URLSaver.h"

#include <memory>
#include <vector>

#include "QZ_FileInfo.h"
#include "QZ_FileName.h"
#include "QZ_VThreadLock.h"

namespace {

// A backup with its directory entry as it was made: a file at that name whose times differ since
// was put there by someone else.
struct CQZ_OwnBackup
{
    CQZ_String mPath;
    std::unique_ptr<CQZ_FileInfo> mMade;
};

// Saves run on the save events' threads and the UI thread; made on first use, never destroyed.
CQZ_VThreadLock& OwnBackupsLock()
{
    static CQZ_VThreadLock* lock = new CQZ_VThreadLock;
    return *lock;
}

std::vector<CQZ_OwnBackup>& OwnBackups()
{
    static auto* backups = new std::vector<CQZ_OwnBackup>;
    return *backups;
}

CQZ_OwnBackup* FindOwnBackup(const CQZ_String& path)
{
    for (CQZ_OwnBackup& backup : OwnBackups())
        if (backup.mPath.EqualNoCase(path))
            return &backup;
    return nullptr;
}

bool IsSameEntry(const CQZ_FileInfo& one, const CQZ_FileInfo& other)
{
    return !one.IsNewerThan(other) && !other.IsNewerThan(one) && !one.IsCreatedAfter(other) &&
        !other.IsCreatedAfter(one);
}

void AppendNumber(CQZ_String& text, int32_t number)
{
    CQZ_String digits;
    digits.Format(L"%d", number);
    text.Append(digits);
}

} // namespace

CQZ_URL CQZ_URLSaver::OwnFileName(const CQZ_URL& target, EOwnFile kind, int32_t number)
{
    CQZ_URL name(target);
    const CQZ_FileName* last = target.GetLastSegment();
    if (!last)
        return name;
    CQZ_String base(last->GetBase());
    CQZ_String extension(last->GetExtension());
    CQZ_String& marked = kind == EOwnFile::kTemporary ? extension : base;
    marked.AppendChar(kind == EOwnFile::kTemporary ? L'#' : L'~');
    if (number > 1)
        AppendNumber(marked, number);
    name.RemoveLastSegment();
    name.AppendSegmentWithExtension(base, extension);
    return name;
}

bool CQZ_URLSaver::ChooseBackupName(CQZ_URL& backup) const
{
    CQZ_VThreadLockHold hold(OwnBackupsLock());
    for (int32_t number = 1; number <= kMaxOwnFileNumber; ++number) {
        backup = OwnFileName(mTargetURL, EOwnFile::kBackup, number);
        CQZ_FileInfo present;
        if (!present.Read(backup))
            return true;
        const CQZ_OwnBackup* own = FindOwnBackup(backup.GetFilePath());
        if (own && IsSameEntry(*own->mMade, present))
            return true;
    }
    return false;
}

void CQZ_URLSaver::RememberBackup(const CQZ_URL& backup)
{
    auto made = std::make_unique<CQZ_FileInfo>();
    if (!made->Read(backup))
        return;
    CQZ_VThreadLockHold hold(OwnBackupsLock());
    CQZ_OwnBackup* own = FindOwnBackup(backup.GetFilePath());
    if (!own) {
        OwnBackups().push_back(CQZ_OwnBackup{backup.GetFilePath(), nullptr});
        own = &OwnBackups().back();
    }
    own->mMade = std::move(made);
}
