// The URL's relative forms: resolving against a base folder, making relative, the display text, and
// the file path as stored on disk.
#include "QZ_URL.h"

#include "QZ_VApplication.h"

namespace {

bool IsDotStep(const CQZ_FileName& name)
{
    return name.IsName(L".") || name.IsName(L"..");
}

} // namespace

void CQZ_URL::TakeLocation(const CQZ_URL& other)
{
    if (!other.mScheme.IsEmpty())
        mScheme = other.mScheme;
    if (!other.mPort.IsEmpty())
        mPort = other.mPort;
    if (!other.mHost.IsEmpty())
        mHost = other.mHost;
}

// ".." removes the last segment collected so far but never one of the first `floor` segments.
void CQZ_URL::AppendResolvedSegments(const CQZ_URL& relative, int32_t floor)
{
    for (int32_t i = 0; i < relative.GetSegmentCount(); ++i) {
        const CQZ_FileName& step = *relative.GetSegmentAt(i);
        if (step.IsName(L"..")) {
            if (GetSegmentCount() > floor)
                DropLastSegment();
        } else if (!step.IsName(L".")) {
            AddSegment(step);
        }
    }
}

void CQZ_URL::AppendAppFolder()
{
    CQZ_URL folder(CQZ_VApplication::GetApplicationFolder());
    mScheme = L"file";
    TakeLocation(folder);
    mSegments = folder.mSegments;
}

// "app:" URLs are based on the program folder and cannot climb out of it, whatever their path.
void CQZ_URL::Resolve(const CQZ_URL& base, const CQZ_URL& relative)
{
    if (relative.IsAbsolute()) {
        Assign(relative);
        return;
    }
    CQZ_URL result;
    result.mScheme = base.mScheme;
    result.mPort = base.mPort;
    result.mHost = base.mHost;
    result.mQuery = relative.mQuery;
    result.mFragment = relative.mFragment;
    bool folder = base.IsFolder();
    if (relative.IsApp()) {
        result.AppendAppFolder();
        result.AppendResolvedSegments(relative, result.GetSegmentCount());
        folder = true;
    } else if (relative.IsRelative()) {
        result.TakeLocation(relative);
        result.mSegments = base.mSegments;
        result.AppendResolvedSegments(relative, 0);
    } else {
        result.TakeLocation(relative);
        for (int32_t i = 0; i < relative.GetSegmentCount(); ++i)
            result.AddSegment(*relative.GetSegmentAt(i));
        folder = true;
    }
    // The folder bit follows the relative URL's last step; "." and ".." name folders.
    if (const CQZ_FileName* last = relative.GetLastSegment())
        folder = relative.IsFolder() || IsDotStep(*last);
    result.mFlags = kStaleBits | (folder ? kFolder : 0u);
    if (relative.IsRelative() && !relative.IsApp())
        result.ComposeTextOnBase(base, relative);
    Swap(result);
}

// A path that only goes down from a composed base folder is the base's text followed by the relative path: a page's
// links, resolved by the thousand against one base, need not compose the base's names again each. The text is the
// one ComposeText gives: the base's ends with the slash after its last name. The path went only down when it holds
// every name of both: a "." step adds none, a ".." removes one.
void CQZ_URL::ComposeTextOnBase(const CQZ_URL& base, const CQZ_URL& relative)
{
    // The base's text is only read, never composed here: a base may be read by other threads. A text read as given
    // may be spelt otherwise than composed.
    const int32_t added = relative.GetSegmentCount();
    if (added == 0 || GetSegmentCount() != base.GetSegmentCount() + added || !base.IsFolder() || base.IsRelative() ||
        base.GetSegmentCount() == 0 || (base.mFlags & (kTextStale | kTextAsGiven)) != 0 || !base.mQuery.IsEmpty() ||
        !base.mFragment.IsEmpty() || base.IsMailTo() || !relative.mScheme.IsEmpty() || !relative.mHost.IsEmpty() ||
        !relative.mPort.IsEmpty())
        return;
    int32_t length = base.mText.GetLength() + mQuery.GetLength() + mFragment.GetLength() + 3;
    for (int32_t i = 0; i < added; ++i)
        length += relative.GetSegmentAt(i)->GetBase().GetLength() + relative.GetSegmentAt(i)->GetExtension().GetLength() + 2;
    mText.Empty();
    mText.GetBuffer(length);
    mText.Append(base.mText);
    for (int32_t i = 0; i < added; ++i) {
        if (i > 0)
            mText.AppendChar(L'/');
        relative.GetSegmentAt(i)->AppendTo(mText);
    }
    if (IsFolder())
        mText.AppendChar(L'/');
    AppendQueryAndFragment(mText, true);
    mFlags &= ~(kTextStale | kTextAsGiven);
}

void CQZ_URL::MakeRelative(const CQZ_URL& base, const CQZ_URL& target)
{
    if (!target.IsAbsolute() || !target.mScheme.EqualNoCase(base.mScheme) || !target.mPort.EqualNoCase(base.mPort) ||
        !target.mHost.EqualNoCase(base.mHost)) {
        Assign(target);
        return;
    }
    CQZ_URL result;
    result.mQuery = target.mQuery;
    result.mFragment = target.mFragment;
    // Only the target's folders can be shared with the base folder, never its file.
    int32_t targetFolders = target.GetSegmentCount() - (target.IsFolder() ? 0 : 1);
    int32_t shared = 0;
    while (shared < base.GetSegmentCount() && shared < targetFolders &&
           base.GetSegmentAt(shared)->Equals(*target.GetSegmentAt(shared)))
        ++shared;
    for (int32_t i = shared; i < base.GetSegmentCount(); ++i)
        result.AddSegment(CQZ_FileName(L".."));
    for (int32_t i = shared; i < target.GetSegmentCount(); ++i)
        result.AddSegment(*target.GetSegmentAt(i));
    bool folder = shared == target.GetSegmentCount() || target.IsFolder();
    result.mFlags = kStaleBits | kRelative | (folder ? kFolder : 0u);
    Assign(result);
}

void CQZ_URL::GetNormalizedFilePath(CQZ_String& out) const
{
    out = GetFilePath();
    CQZ_VApplication::NormalizePath(out);
}

void CQZ_URL::AppendRelativeFolders(CQZ_String& out, int32_t first, int32_t end) const
{
    for (int32_t i = first; i < end; ++i) {
        GetSegmentAt(i)->AppendTo(out);
        out.AppendChar(L'/');
    }
}

void CQZ_URL::GetDisplayText(CQZ_String& out) const
{
    int32_t count = GetSegmentCount();
    if (count <= 1) {
        out = GetText();
        return;
    }
    CQZ_String leaf = GetLastSegment()->GetText();
    out = leaf;
    if (IsFolder())
        out.AppendChar(L'/');
    out.AppendWide(L" - ");
    CQZ_URL folder(*this);
    if (count <= 3) {
        folder.RemoveLastSegment();
        out.Append(folder.GetText());
        return;
    }
    while (folder.GetSegmentCount() > 1)
        folder.RemoveLastSegment();
    out.Append(folder.GetText());
    out.AppendWide(L" ... ");
    AppendRelativeFolders(out, count - 3, count - 1);
    if (out.GetLength() > 60)
        out = leaf;
}
