// The FTP session's listings: long and name listings, folder collection, and deletion of a tree.
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_FTPSession.h"
#include "QZ_Stream.h"
#include "QZ_StringArray.h"
#include "QZ_URL.h"

namespace {

void ReadListing(CQZ_Stream& listing, CQZ_String& text)
{
    // Sized to the whole listing, so one read is enough. The stream has just been written and must
    // be rewound first; an empty one is not read at all and gives empty text.
    std::vector<uint8_t> bytes(static_cast<size_t>(listing.GetByteLength()));
    listing.Rewind();
    const int32_t count = bytes.empty() ? 0 : listing.ReadBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    CQZ_FTPSession::ListingText(bytes.data(), count, text);
}

} // namespace

// The path goes to StartTransfer unchecked, which refuses it there if it isn't sendable. kASCII is
// passed for this transfer only: mTransferType stays as it was, and the next upload or download
// sends its own TYPE.
bool CQZ_FTPSession::ListPath(const CQZ_String& path, CQZ_Stream& target, CQZ_DocumentContext& context)
{
    CQZ_TransferDeadline deadline(mSocket);
    CQZ_String command(L"LIST ");
    if (mOptions & kListLong)
        command += L"-L ";
    command += path;
    if (!StartTransfer(command, kASCII, context))
        return false;
    bool received = ReceiveData(target, context);
    // The data connection is closed before the closing reply is read; only that reply shows
    // whether the listing is complete.
    CloseData();
    CQZ_String reply;
    return received && IsOK(ReadReply(reply, context));
}

bool CQZ_FTPSession::List(const CQZ_URL& url, CQZ_Stream& target, CQZ_DocumentContext& context)
{
    CQZ_String path;
    AppendPath(url, path);
    // Names the folder itself when there are no segments: "/" becomes "/.", and an empty relative
    // path becomes ".".
    if (url.GetSegmentCount() == 0)
        path += L".";
    return ListPath(path, target, context);
}

bool CQZ_FTPSession::ListNames(const CQZ_URL& url, CQZ_StringArray& names, CQZ_DocumentContext& context)
{
    CQZ_TransferDeadline deadline(mSocket);
    CQZ_String command(L"NLST ");
    AppendPath(url, command);
    if (!StartTransfer(command, kASCII, context))
        return false;
    CQZ_Stream listing;
    listing.OpenMemory();
    bool received = ReceiveData(listing, context);
    CloseData();
    CQZ_String reply;
    if (!received || !IsOK(ReadReply(reply, context)))
        return false;
    // One name a line; servers may give them with the listed path in front.
    CQZ_String text;
    ReadListing(listing, text);
    // Splits at each CR or LF and skips empty pieces, so the LF of a CR LF pair adds no name.
    // Names are added as the server wrote them, without IsPlainName, so a caller must check one
    // before using it as a path segment.
    for (int32_t start = 0; start < text.GetLength();) {
        int32_t end = start;
        while (end < text.GetLength() && text[end] != L'\r' && text[end] != L'\n')
            ++end;
        if (end > start)
            names.Add(text.Mid(start, end - start));
        start = end + 1;
    }
    return true;
}

bool CQZ_FTPSession::CollectFolder(CQZ_Bookmark& folder, CQZ_DocumentContext& context)
{
    CQZ_Stream listing;
    listing.OpenMemory();
    if (!List(folder.GetURL(), listing, context))
        return false;
    // Set once the listing has succeeded, so an empty folder counts as listed while a failed one
    // does not.
    folder.SetListed(true);
    CQZ_String text;
    ReadListing(listing, text);
    std::vector<CEntry> entries;
    ParseListing(text, entries);
    // Adds one level only: subfolders become children but are not listed themselves.
    for (const CEntry& entry : entries) {
        CQZ_URL url(folder.GetURL());
        if (entry.mFolder)
            url.AppendFolder(entry.mName);
        else
            url.AppendSegment(entry.mName);
        folder.AddChild(new CQZ_Bookmark(url));
    }
    return true;
}

bool CQZ_FTPSession::DeleteTree(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    CQZ_String path;
    AppendPath(url, path);
    // The path is checked once, here. DeleteTreeAt only adds names that passed IsPlainName, so its
    // commands stay sendable at each level.
    return IsSendable(path) && DeleteTreeAt(path, 0, context);
}

// A file goes at once; a folder is listed, emptied child by child, and removed. Names come from
// the listing as single segments, so nothing outside the folder is reached.
bool CQZ_FTPSession::DeleteTreeAt(const CQZ_String& path, int32_t depth, CQZ_DocumentContext& context)
{
    CQZ_String command(L"DELE ");
    command += path;
    command += L"\r\n";
    CQZ_String reply;
    if (!SendCommand(command, context))
        return false;
    // The server decides what the path is: if DELE is refused, it is treated as a folder and
    // listed.
    if (IsOK(ReadReply(reply, context)))
        return true;
    // The starting path has depth 0, so folders at depths 0 to 31 are emptied and one at depth 32
    // makes the deletion fail. This also ends a tree that leads back into itself.
    if (depth >= kMaxTreeDepth)
        return false;
    CQZ_Stream listing;
    listing.OpenMemory();
    if (!ListPath(path, listing, context))
        return false;
    CQZ_String text;
    ReadListing(listing, text);
    std::vector<CEntry> entries;
    ParseListing(text, entries);
    // The listing has been read in full and its data connection closed before the recursion, which
    // needs that connection for its own listings.
    for (const CEntry& entry : entries) {
        CQZ_String child(path);
        // Avoids a doubled slash below the root: "/" gives "/name" and "/a" gives "/a/name".
        if (child.IsEmpty() || child[child.GetLength() - 1] != L'/')
            child += L"/";
        child += entry.mName;
        // The first failure stops everything. What was deleted before stays deleted, and the
        // folders above are kept.
        if (entry.mFolder) {
            if (!DeleteTreeAt(child, depth + 1, context))
                return false;
        } else {
            command = L"DELE ";
            command += child;
            command += L"\r\n";
            if (!Command(command, context))
                return false;
        }
    }
    // RMD comes last, as servers usually refuse to remove a folder that isn't empty.
    command = L"RMD ";
    command += path;
    command += L"\r\n";
    return Command(command, context);
}
