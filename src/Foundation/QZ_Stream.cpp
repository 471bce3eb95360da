// The character stream's backings, raw bytes, positions, and reading and writing of characters.
#include "QZ_Stream.h"

#include <climits>
#include <cstring>

#include "QZ_DebugPrint.h"
#include "QZ_File.h"
#include "QZ_MemoryFile.h"
#include "QZ_URL.h"

namespace {

constexpr int32_t kCopyPiece = 512;
constexpr int32_t kNarrowPiece = 64;
constexpr uint32_t kOpenToRead = CQZ_File::kRead | CQZ_File::kShareReadWrite;
constexpr uint32_t kMakeToWrite = CQZ_File::kWrite | CQZ_File::kShareNone | CQZ_File::kCreate;

// Only "file" URLs name local files: the path of any other URL could reach a remote share.
bool OpenLocalFile(CQZ_File& file, const CQZ_URL& url, uint32_t flags)
{
    return url.IsFileScheme() && file.Open(url.GetFilePath(), flags);
}

} // namespace

CQZ_Stream::CQZ_Stream() = default;

CQZ_Stream::~CQZ_Stream()
{
    delete mFile;
}

// A stream has one backing at a time; a second open replaces the first.
void CQZ_Stream::SetBacking(CQZ_File* file)
{
    delete mFile;
    mFile = file;
    mMemory = nullptr;
    mFlags &= ~kMemory;
}

void CQZ_Stream::SetMemoryBacking(CQZ_MemoryFile* memory)
{
    SetBacking(memory);
    mMemory = memory;
    mFlags |= kMemory;
}

bool CQZ_Stream::OpenMemory()
{
    SetMemoryBacking(new CQZ_MemoryFile(1024));
    return true;
}

bool CQZ_Stream::OpenBuffer(const void* block, int32_t size)
{
    auto* memory = new CQZ_MemoryFile(0);
    memory->Attach(static_cast<uint8_t*>(const_cast<void*>(block)), size, 0);
    SetMemoryBacking(memory);
    return true;
}

bool CQZ_Stream::OpenText(const wchar_t* text)
{
    OpenMemory();
    if (text)
        WriteUnits(text, QZ_TextLength(text), false);
    Rewind();
    return true;
}

bool CQZ_Stream::OpenFile(const CQZ_URL& url)
{
    mFlags |= kEightBitInput;
    auto* file = new CQZ_File;
    if (!OpenLocalFile(*file, url, kOpenToRead)) {
        QZ_DebugPrint(L"STREAM: Can't locate file %s.\n", url.GetFilePath().GetText());
        delete file;
        SetBacking(nullptr);
        return false;
    }
    SetBacking(file);
    return true;
}

bool CQZ_Stream::OpenFileCopy(const CQZ_URL& url)
{
    mFlags |= kEightBitInput;
    CQZ_Stream source;
    if (!source.OpenFile(url)) {
        SetBacking(nullptr);
        return false;
    }
    auto* memory = new CQZ_MemoryFile(1024);
    // The length the file has now, in one read straight into a block of that size: a page of megabytes read a
    // kilobyte at a time took thousands of system calls and a block grown again and again.
    const int32_t length = source.GetByteLength();
    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    if (length > 0 && memory->GetBufferRange(CQZ_MemoryFile::kPrepareWrite, length, &start, &end) == length)
        memory->GetBufferRange(CQZ_MemoryFile::kCommitWrite, source.ReadBytes(start, length), &start, &end);
    // Whatever that read left (a short read, a file grown meanwhile) comes in pieces.
    uint8_t piece[kCopyPiece];
    for (int32_t count; (count = source.ReadBytes(piece, kCopyPiece)) > 0;)
        memory->Write(piece, count);
    memory->Seek(0, CQZ_File::kFromStart);
    SetMemoryBacking(memory);
    return true;
}

// The memory file offers its block only through direct reads, which move the position.
uint8_t* CQZ_Stream::GetMemoryBuffer() const
{
    if (!IsMemory() || !mFile)
        return nullptr;
    int32_t position = mFile->GetPosition();
    mFile->Seek(0, CQZ_File::kFromStart);
    uint8_t* start = nullptr;
    uint8_t* end = nullptr;
    mFile->GetBufferRange(CQZ_MemoryFile::kReadDirect, -1, &start, &end);
    mFile->Seek(position, CQZ_File::kFromStart);
    return start;
}

// Exceptions while writing are caught here, so that saving a document cannot end the program.
bool CQZ_Stream::SaveToFile(const CQZ_URL& url)
{
    CQZ_File file;
    if (!OpenLocalFile(file, url, kMakeToWrite)) {
        QZ_DebugPrint(L"Could not write %s.\n", url.GetFilePath().GetText());
        return false;
    }
    int32_t position = GetPosition();
    bool written = true;
    try {
        Rewind();
        uint8_t piece[kCopyPiece];
        for (int32_t count; written && (count = ReadBytes(piece, kCopyPiece)) > 0;)
            written = file.Write(piece, count) == count;
    } catch (...) {
        QZ_DebugPrint(L"Exception writing %s.\n", url.GetFilePath().GetText());
        written = false;
    }
    file.Close();
    SeekTo(position);
    return written;
}

void CQZ_Stream::TakeReference(CQZ_Stream* stream)
{
    if (!stream)
        return;
    CQZ_VThreadLockGuard guard(stream->GetLock());
    guard.Lock(L"<unknown file>");
    stream->AddRef();
}

void CQZ_Stream::DropReference(CQZ_Stream* stream)
{
    if (!stream)
        return;
    bool last = false;
    {
        CQZ_VThreadLockGuard guard(stream->GetLock());
        guard.Lock(L"<unknown file>");
        last = stream->Release() <= 0;
    }
    // The lock lives in the stream: it is deleted only after the guard let go.
    if (last)
        delete stream;
}

void CQZ_Stream::Truncate(int32_t length)
{
    if (!mFile || length < 0 || length > mFile->GetLength())
        return;
    mFile->SetLength(length);
    SeekTo(length);
}

void CQZ_Stream::ReserveBytes(int32_t count)
{
    if (!IsMemory() || !mFile || count <= 0)
        return;
    int64_t size = int64_t(mFile->GetLength()) + count;
    if (size <= INT32_MAX)
        static_cast<CQZ_MemoryFile*>(mFile)->GrowFile(static_cast<int32_t>(size));
}

int32_t CQZ_Stream::GetPosition() const
{
    return mFile ? mFile->GetPosition() : 0;
}

void CQZ_Stream::SeekTo(int32_t position)
{
    if (mFile)
        mFile->Seek(position, CQZ_File::kFromStart);
}

void CQZ_Stream::SeekRelative(int32_t count)
{
    if (mFile)
        mFile->Seek(count, CQZ_File::kFromPosition);
}

int32_t CQZ_Stream::GetByteLength() const
{
    return mFile ? mFile->GetLength() : 0;
}

int32_t CQZ_Stream::GetLength() const
{
    return IsEightBitInput() ? GetByteLength() : GetByteLength() / 2;
}

int32_t CQZ_Stream::ReadBytes(void* buffer, int32_t count)
{
    return mFile && count > 0 ? mFile->Read(buffer, count) : 0;
}

int32_t CQZ_Stream::PeekBytes(void* buffer, int32_t count)
{
    int32_t position = GetPosition();
    int32_t read = ReadBytes(buffer, count);
    SeekTo(position);
    return read;
}

int32_t CQZ_Stream::GetByte()
{
    uint8_t b = 0;
    if (ReadBytes(&b, 1) != 1)
        return kEnd;
    if (b == '\n')
        ++mLine;
    return b;
}

int32_t CQZ_Stream::PeekByte()
{
    uint8_t b = 0;
    return PeekBytes(&b, 1) == 1 ? b : kEnd;
}

int32_t CQZ_Stream::WriteBytes(const void* buffer, int32_t count)
{
    return mFile && count > 0 ? mFile->Write(buffer, count) : 0;
}

void CQZ_Stream::CopyFrom(CQZ_Stream& other)
{
    other.Rewind();
    uint8_t piece[kCopyPiece];
    for (int32_t count; (count = other.ReadBytes(piece, kCopyPiece)) > 0;)
        WriteBytes(piece, count);
}

// A lone byte at the end of UTF-16 text is no character: it reads as the end and stays unread.
int32_t CQZ_Stream::ReadUnit()
{
    return mMemory ? mMemory->ReadUnit(GetUnitSize()) : ReadFileUnit();
}

int32_t CQZ_Stream::ReadFileUnit()
{
    uint8_t bytes[2] = {};
    int32_t size = GetUnitSize();
    int32_t read = ReadBytes(bytes, size);
    if (read < size) {
        SeekRelative(-read);
        return kEnd;
    }
    return size == 1 ? bytes[0] : bytes[0] | (bytes[1] << 8);
}

int32_t CQZ_Stream::PeekFileUnit()
{
    int32_t position = GetPosition();
    int32_t c = ReadFileUnit();
    SeekTo(position);
    return c;
}

namespace {

int32_t UnitAt(const uint8_t* bytes, int32_t index, int32_t size)
{
    return size == 1 ? bytes[index] : bytes[2 * index] | (bytes[2 * index + 1] << 8);
}

// Little-endian UTF-16 units from bytes that need not be aligned, appended a piece at a time.
void AppendWideUnits(CQZ_String& text, const uint8_t* bytes, int32_t count)
{
    constexpr int32_t kPiece = 128;
    wchar_t piece[kPiece];
    for (int32_t done = 0; done < count;) {
        int32_t filled = 0;
        for (; filled < kPiece && done < count; ++filled, ++done)
            piece[filled] = static_cast<wchar_t>(UnitAt(bytes, done, 2));
        text.AppendUnits(piece, filled);
    }
}

} // namespace

int32_t CQZ_Stream::ReadRun(CQZ_String* text, const CStops& stops)
{
    if (mMemory)
        return ReadMemoryRun(text, stops);
    constexpr int32_t kPiece = 128;
    wchar_t piece[kPiece];
    int32_t size = GetUnitSize();
    int32_t total = 0;
    for (;;) {
        int32_t filled = 0;
        while (filled < kPiece) {
            int32_t c = PeekChar();
            if (c == kEnd || stops.Has(c))
                break;
            if (mMemory)
                mMemory->SkipPeeked(size);
            else
                ReadFileUnit();
            if (c == L'\n')
                ++mLine;
            piece[filled++] = static_cast<wchar_t>(c);
        }
        if (text && filled > 0)
            text->AppendUnits(piece, filled);
        total += filled;
        if (filled < kPiece)
            return total;
    }
}

int32_t CQZ_Stream::ReadRunInPlace(const CStops& stops, const uint8_t*& units)
{
    if (!mMemory || !IsEightBitInput())
        return -1;
    int32_t available = 0;
    units = mMemory->GetUnread(available);
    int32_t read = 0;
    if (stops.HasLineFeed()) {
        // Four units to a test of the bound: names and values run for several.
        while (read + 4 <= available && !stops.Has(units[read]) && !stops.Has(units[read + 1]) &&
               !stops.Has(units[read + 2]) && !stops.Has(units[read + 3]))
            read += 4;
        while (read < available && !stops.Has(units[read]))
            ++read;
    } else {
        int32_t lines = 0;
        for (; read < available && !stops.Has(units[read]); ++read)
            lines += units[read] == '\n';
        mLine += lines;
    }
    mMemory->SkipPeeked(read);
    return read;
}

// ReadRun over a memory file's bytes where they lie: scanners spend most of their time here. A lone
// byte at the end of UTF-16 text is no unit, as for ReadUnit.
int32_t CQZ_Stream::ReadMemoryRun(CQZ_String* text, const CStops& stops)
{
    return GetUnitSize() == 1 ? ReadMemoryRunOf<1>(text, stops) : ReadMemoryRunOf<2>(text, stops);
}

// One loop for each unit size, so that the step over the bytes is known to the compiler. The run's
// end is found first and its units appended in one piece: 8-bit units are widened as they are copied.
template <int32_t kUnitSize>
int32_t CQZ_Stream::ReadMemoryRunOf(CQZ_String* text, const CStops& stops)
{
    int32_t available = 0;
    const uint8_t* bytes = mMemory->GetUnread(available);
    const int32_t units = available / kUnitSize;
    int32_t read = 0;
    if (stops.HasLineFeed()) {
        while (read < units && !stops.Has(UnitAt(bytes, read, kUnitSize)))
            ++read;
    } else {
        int32_t lines = 0;
        for (; read < units; ++read) {
            const int32_t c = UnitAt(bytes, read, kUnitSize);
            if (stops.Has(c))
                break;
            lines += c == L'\n';
        }
        mLine += lines;
    }
    if (text && read > 0) {
        if (kUnitSize == 1)
            text->AppendEightBit(bytes, read);
        else
            AppendWideUnits(*text, bytes, read);
    }
    mMemory->SkipPeeked(read * kUnitSize);
    return read;
}

void CQZ_Stream::SkipMemoryWhite()
{
    if (GetUnitSize() == 1)
        SkipMemoryWhiteOf<1>();
    else
        SkipMemoryWhiteOf<2>();
}

template <int32_t kUnitSize>
void CQZ_Stream::SkipMemoryWhiteOf()
{
    int32_t available = 0;
    const uint8_t* bytes = mMemory->GetUnread(available);
    const int32_t units = available / kUnitSize;
    int32_t read = 0;
    for (int32_t c; read < units && IsWhite(c = UnitAt(bytes, read, kUnitSize)); ++read)
        if (c == L'\n')
            ++mLine;
    mMemory->SkipPeeked(read * kUnitSize);
}

int32_t CQZ_Stream::Read(wchar_t* buffer, int32_t count)
{
    int32_t read = 0;
    for (int32_t c; read < count && (c = ReadUnit()) != kEnd; ++read)
        buffer[read] = static_cast<wchar_t>(c);
    return read;
}

int32_t CQZ_Stream::PeekChars(wchar_t* buffer, int32_t count)
{
    int32_t position = GetPosition();
    int32_t read = Read(buffer, count);
    SeekTo(position);
    return read;
}

// Units are written in pieces of 64: one byte each (the low 8 bits) or two, little-endian.
void CQZ_Stream::WriteUnits(const wchar_t* units, int32_t count, bool eightBit)
{
    uint8_t piece[2 * kNarrowPiece];
    for (int32_t done = 0; done < count;) {
        int32_t size = count - done < kNarrowPiece ? count - done : kNarrowPiece;
        int32_t bytes = 0;
        for (int32_t i = 0; i < size; ++i) {
            wchar_t c = units[done + i];
            piece[bytes++] = static_cast<uint8_t>(c & 0xFF);
            if (!eightBit)
                piece[bytes++] = static_cast<uint8_t>(c >> 8);
        }
        WriteBytes(piece, bytes);
        done += size;
    }
}

void CQZ_Stream::WriteChar(wchar_t c)
{
    WriteUnits(&c, 1, IsEightBitOutput());
}

void CQZ_Stream::WriteChars(const wchar_t* units, int32_t count)
{
    if (units)
        WriteUnits(units, count, IsEightBitOutput());
}

void CQZ_Stream::AppendStream(CQZ_Stream& other)
{
    const uint32_t rules = kEightBitInput | kEightBitOutput;
    if ((mFlags & rules) == (other.mFlags & rules)) {
        CopyFrom(other);
        return;
    }
    other.Rewind();
    wchar_t piece[kCopyPiece];
    for (int32_t count; (count = other.Read(piece, kCopyPiece)) > 0;)
        WriteChars(piece, count);
}
