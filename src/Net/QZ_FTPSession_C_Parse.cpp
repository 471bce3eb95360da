// The FTP session's reading of outside text: reply ends and codes, PASV and PWD replies, listing lines, paths.
#include "QZ_FileName.h"
#include "QZ_FTPSession.h"
#include "QZ_URL.h"

namespace {

// Lower case, because IsMonth lowers the field before comparing.
const wchar_t* const kMonths[] = {L"jan", L"feb", L"mar", L"apr", L"may", L"jun",
                                  L"jul", L"aug", L"sep", L"oct", L"nov", L"dec"};

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

wchar_t Lower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

// The field at the text, up to a blank or the end.
int32_t FieldLength(const wchar_t* text)
{
    int32_t length = 0;
    while (text[length] && text[length] != L' ')
        ++length;
    return length;
}

bool IsMonth(const wchar_t* field, int32_t length)
{
    // The length is checked first, so that "March" is no month and the three reads below stay
    // inside the field.
    if (length != 3)
        return false;
    for (const wchar_t* month : kMonths)
        if (Lower(field[0]) == month[0] && Lower(field[1]) == month[1] && Lower(field[2]) == month[2])
            return true;
    return false;
}

bool IsDay(const wchar_t* field, int32_t length)
{
    // Checks the form only, not the range: "45" passes. It is enough to tell a day from other
    // fields.
    return (length == 1 || length == 2) && IsDigit(field[0]) && (length == 1 || IsDigit(field[1]));
}

// "12:00" or "1999".
bool IsTimeOrYear(const wchar_t* field, int32_t length)
{
    // Accepts "9:05", "12:00" and "1999". Refuses ":30", "12:", a second colon, and "123", which
    // is neither a time nor four digits.
    bool colon = false;
    for (int32_t i = 0; i < length; ++i) {
        if (field[i] == L':' && i > 0 && !colon)
            colon = true;
        else if (!IsDigit(field[i]))
            return false;
    }
    return colon ? length >= 4 && field[length - 1] != L':' : length == 4;
}

// Permissions as a long listing writes them: a type, then three triples whose execute position
// may also say set-id or sticky.
bool IsPermissions(const wchar_t* text)
{
    // Makes sure there are ten characters before the triples are read by index. The type character
    // is not judged, nor is anything after the tenth.
    for (int32_t i = 0; i < 10; ++i)
        if (!text[i])
            return false;
    for (int32_t triple = 1; triple < 10; triple += 3) {
        const wchar_t read = text[triple], write = text[triple + 1], execute = text[triple + 2];
        if ((read != L'r' && read != L'-') || (write != L'w' && write != L'-'))
            return false;
        if (execute != L'x' && execute != L'-' && execute != L's' && execute != L'S' && execute != L't' &&
            execute != L'T')
            return false;
    }
    return true;
}

// The name of a long listing line: the rest after the date (month, day, time or year), or null.
const wchar_t* NameAfterDate(const wchar_t* line)
{
    // The columns before the date differ between servers, so the date is searched for instead of
    // counted to. The three fields must match in a row, so a group called "may" doesn't stop the
    // search. "drwxr-xr-x 2 ftp ftp 4096 Jan 5 12:00 My Files" gives "My Files", with its inner
    // blank kept. The result points into the line and is valid only as long as the line is.
    for (const wchar_t* field = CQZ_FTPSession::SkipField(line); *field; field = CQZ_FTPSession::SkipField(field)) {
        if (!IsMonth(field, FieldLength(field)))
            continue;
        const wchar_t* day = CQZ_FTPSession::SkipField(field);
        if (!IsDay(day, FieldLength(day)))
            continue;
        const wchar_t* time = CQZ_FTPSession::SkipField(day);
        if (!IsTimeOrYear(time, FieldLength(time)))
            continue;
        const wchar_t* name = time + FieldLength(time);
        while (*name == L' ')
            ++name;
        if (*name)
            return name;
    }
    return nullptr;
}

} // namespace

// Appends, so a verb can already stand in the string. Segments a and b give "/a/b", or "a/b" for a
// relative URL; without segments the result is "/" or nothing.
void CQZ_FTPSession::AppendPath(const CQZ_URL& url, CQZ_String& path)
{
    if (!url.IsRelative())
        path += L"/";
    CQZ_String segment;
    for (int32_t i = 0; i < url.GetSegmentCount(); ++i) {
        if (i > 0)
            path += L"/";
        url.GetSegmentAt(i)->GetText(segment);
        path += segment;
    }
}

bool CQZ_FTPSession::IsSendable(const CQZ_String& text)
{
    // A CR or LF inside an argument would end the command early and make the server read the rest
    // as another one. Empty text passes.
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (text[i] == L'\r' || text[i] == L'\n' || text[i] == 0 || static_cast<uint16_t>(text[i]) > 0xFF)
            return false;
    return true;
}

bool CQZ_FTPSession::IsPlainName(const CQZ_String& name)
{
    // "." and ".." would make a path lead to the folder itself or its parent, which matters most
    // to DeleteTreeAt.
    if (name.IsEmpty() || name == L"." || name == L"..")
        return false;
    return name.Find(L'/') < 0 && name.Find(L'\\') < 0 && IsSendable(name);
}

const wchar_t* CQZ_FTPSession::SkipField(const wchar_t* text)
{
    // At the end of the text it returns a pointer to the terminator, so repeated calls are
    // harmless. Only blanks separate fields, not tabs.
    while (*text && *text != L' ')
        ++text;
    while (*text == L' ')
        ++text;
    return text;
}

bool CQZ_FTPSession::ParsePassiveReply(const CQZ_String& reply, int32_t& port)
{
    int32_t open = reply.Find(L'(');
    if (open < 0)
        return false;
    // Reads six numbers of 0 to 255 with commas between them. If the last two are 195 and 80, the
    // port is 195 * 256 + 80 = 50000.
    const wchar_t* next = reply.GetText() + open + 1;
    int32_t numbers[6];
    for (int32_t i = 0; i < 6; ++i) {
        while (*next == L' ')
            ++next;
        if (!IsDigit(*next))
            return false;
        int32_t value = 0;
        // Once past 255 the value is held at 256, so a long run of digits can't overflow and is
        // still refused below.
        for (; IsDigit(*next); ++next)
            value = value > 255 ? 256 : value * 10 + (*next - L'0');
        if (value > 255)
            return false;
        numbers[i] = value;
        if (i < 5 && *next++ != L',')
            return false;
    }
    port = numbers[4] * 256 + numbers[5];
    // No connection can be made to port 0, so it counts as a failure.
    return port > 0;
}

bool CQZ_FTPSession::ParseWorkingFolder(const CQZ_String& reply, CQZ_String& folder)
{
    // Takes everything between the first and the last quote, so blanks in the folder's name are
    // kept. A reply with a single quote is refused, as both searches find the same place.
    int32_t first = reply.Find(L'"');
    int32_t last = reply.ReverseFind(L'"');
    if (first < 0 || last <= first)
        return false;
    folder = reply.Mid(first + 1, last - first - 1);
    return true;
}

bool CQZ_FTPSession::ParseListingLine(const CQZ_String& line, CEntry& entry)
{
    const wchar_t* text = line.GetText();
    while (*text == L' ' || *text == L'\t')
        ++text;
    int32_t length = QZ_TextLength(text);
    while (length > 0 && (text[length - 1] == L' ' || text[length - 1] == L'\t'))
        --length;
    CQZ_String trimmed(text);
    trimmed = trimmed.Left(length);
    // Drops "total" and "total 48" but keeps "totals.txt", whose sixth character is no blank.
    if (trimmed.Left(5).EqualNoCase(L"total") && (length == 5 || trimmed[5] == L' '))
        return false;
    entry.mFolder = false;
    // Until a long line is recognised, the whole line is the name of a file; this is how a listing
    // of bare names is read.
    entry.mName = trimmed;
    // Both the permissions and the date must be found before the line is split; a file name that
    // merely begins like permissions stays whole.
    if (IsPermissions(trimmed)) {
        if (const wchar_t* name = NameAfterDate(trimmed)) {
            entry.mFolder = trimmed[0] == L'd';
            entry.mName = name;
        }
    }
    return IsPlainName(entry.mName);
}

void CQZ_FTPSession::ParseListing(const CQZ_String& text, std::vector<CEntry>& entries)
{
    int32_t start = 0;
    const int32_t length = text.GetLength();
    while (start < length) {
        int32_t end = start;
        while (end < length && text[end] != L'\r' && text[end] != L'\n')
            ++end;
        CEntry entry;
        // The empty piece between CR and LF is skipped, as are lines that ParseListingLine
        // refuses. Each line gets a fresh entry, since a refused line may already have filled it.
        if (end > start && ParseListingLine(text.Mid(start, end - start), entry))
            entries.push_back(entry);
        start = end + 1;
    }
}

void CQZ_FTPSession::ListingText(const uint8_t* bytes, int32_t count, CQZ_String& text)
{
    text.Empty();
    for (int32_t start = 0; start < count;) {
        int32_t end = start;
        bool holdsNul = false;
        // The increment stands in the left operand so that it runs for each byte. With the
        // operands swapped, the first NUL would stop it and the loop would never end.
        while (end < count && bytes[end] != '\r' && bytes[end] != '\n')
            holdsNul = bytes[end++] == 0 || holdsNul;
        if (end < count)
            ++end;
        // A line with a NUL is dropped together with its end: the bytes of "a\nb\0c\nd" give
        // "a\nd".
        for (int32_t i = start; i < end && !holdsNul; ++i)
            text.AppendChar(static_cast<wchar_t>(bytes[i]));
        start = end;
    }
}

int32_t CQZ_FTPSession::CReplyScanner::Scan(const uint8_t* bytes, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t byte = bytes[i];
        if (byte == '\r' || byte == '\n') {
            // The reply ends at the first CR or LF of its final line. With CR LF the LF stays
            // behind and starts the next scan, where it only resets the position.
            if (mFinalLine)
                return i + 1;
            mPosition = 0;
            continue;
        }
        // The final line has a blank after its first three characters; "220-Hello" has a hyphen
        // there, so the reply goes on until a line such as "220 Ready". Position and code live in
        // members because a line can be split between two blocks.
        if (mPosition < 3)
            mCode[mPosition] = static_cast<char>(byte);
        else if (mPosition == 3 && byte == ' ')
            mFinalLine = true;
        ++mPosition;
    }
    return -1;
}

int32_t CQZ_FTPSession::CReplyScanner::GetCode() const
{
    if (!mFinalLine)
        return kNoReply;
    int32_t code = 0;
    // Each line overwrites mCode, so the final line's code is the one read here: "220" gives 2,
    // 22, 220.
    for (char c : mCode) {
        if (c < '0' || c > '9')
            return kNoReply;
        code = code * 10 + (c - '0');
    }
    return code;
}
