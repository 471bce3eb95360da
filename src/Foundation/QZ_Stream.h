// CQZ_Stream: the character stream over an owned byte file, 8-bit or UTF-16, shared by reference count.
//
// CQZ_Stream is the one text channel: an owned CQZ_File or CQZ_MemoryFile read as 8-bit units or UTF-16LE, with no
// code page. Holders change its reference count under its own lock.
#pragma once

#include <cstdint>

#include "QZ_MemoryFile.h"
#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_VThreadLock.h"

class CQZ_URL;

// Characters are read and written as single bytes (code units 0-255, no code page) or as
// little-endian UTF-16 units, as the two 8-bit flags say. Reads past the end give -1.
// One thread uses a stream at a time; only the reference count is shared, under the lock.
// Characters of a memory backing (always a plain CQZ_MemoryFile of the stream's own making) are
// read where they lie, at the memory file's position, without a virtual call: parsers read
// them one at a time.
class CQZ_Stream : public CQZ_Exportable
{
public:
    enum Flags : uint32_t
    {
        kMemory = 0x01,
        kEightBitInput = 0x02,
        kEightBitOutput = 0x04,
    };
    static constexpr int32_t kEnd = -1;

    CQZ_Stream();
    ~CQZ_Stream() override;
    CQZ_Stream(const CQZ_Stream&) = delete;
    CQZ_Stream& operator=(const CQZ_Stream&) = delete;

    // Backing: each open gives the stream its one backing.
    bool OpenMemory();
    bool OpenBuffer(const void* block, int32_t size);
    bool OpenText(const wchar_t* text);
    bool OpenFile(const CQZ_URL& url);
    bool OpenFileCopy(const CQZ_URL& url);
    uint8_t* GetMemoryBuffer() const;
    bool SaveToFile(const CQZ_URL& url);

    uint32_t GetFlags() const { return mFlags; }
    void SetEightBitInput(bool on) { SetFlag(kEightBitInput, on); }
    void SetEightBitOutput(bool on) { SetFlag(kEightBitOutput, on); }
    bool IsEightBitInput() const { return (mFlags & kEightBitInput) != 0; }
    bool IsEightBitOutput() const { return (mFlags & kEightBitOutput) != 0; }
    bool IsMemory() const { return (mFlags & kMemory) != 0; }

    // The parsers read the line counter for their messages and may set it.
    int32_t GetLine() const { return mLine; }
    void SetLine(int32_t line) { mLine = line; }

    int32_t GetChar()
    {
        int32_t c = mMemory ? mMemory->ReadUnit(GetUnitSize()) : ReadFileUnit();
        if (c == L'\n')
            ++mLine;
        return c;
    }
    int32_t PeekChar() { return mMemory ? mMemory->PeekUnit(GetUnitSize()) : PeekFileUnit(); }
    int32_t Read(wchar_t* buffer, int32_t count);
    // Code units 1-127 that end a run; a zero unit always ends one, a unit above 127 never. A flag per
    // 8-bit unit, so that a run's loop tests a byte with one load.
    class CStops
    {
    public:
        constexpr explicit CStops(const char* units) : mStops{1}
        {
            for (; *units; ++units)
                if (*units > 0)
                    mStops[static_cast<uint8_t>(*units)] = 1;
        }
        bool Has(int32_t unit) const { return static_cast<uint32_t>(unit) < kFlags && mStops[unit] != 0; }
        // A run that ends at line feeds holds none, so its reader need not count them.
        bool HasLineFeed() const { return mStops[static_cast<uint8_t>('\n')] != 0; }

    private:
        static constexpr uint32_t kFlags = 256;
        uint8_t mStops[kFlags];
    };
    // Reads the characters up to the first that `stops` has or the end, appending them to the
    // text when there is one, and answers how many; line feeds among them count. Scanners read
    // the runs between the characters they look at this way, without a call per character.
    int32_t ReadRun(CQZ_String* text, const CStops& stops);
    // ReadRun for a memory stream of 8-bit units, without a text: `units` is set to where the run lies
    // in the stream's block, valid while the stream is neither written nor closed. Answers -1, having
    // read nothing, for any other stream.
    int32_t ReadRunInPlace(const CStops& stops, const uint8_t*& units);
    int32_t PeekChars(wchar_t* buffer, int32_t count);
    void ReadAll(CQZ_String& out);
    void ReadCollapsed(CQZ_String& out);
    int32_t ReadCSVField(CQZ_String& out);
    bool AtEnd() { return PeekChar() == kEnd; }
    static bool IsWhite(int32_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }
    // Scanners ask before every token, and most often nothing is white: that answer costs no call.
    void SkipWhite()
    {
        if (IsWhite(PeekChar()))
            SkipWhiteRun();
    }
    void SkipLineEnd();
    int32_t SkipPastGreater();
    int32_t GetCharDecoded();
    int32_t GetCharCSSEscaped();

    int32_t ReadBytes(void* buffer, int32_t count);
    int32_t PeekBytes(void* buffer, int32_t count);
    int32_t GetByte();
    int32_t PeekByte();
    int32_t WriteBytes(const void* buffer, int32_t count);
    int32_t WriteByte(uint8_t b) { return WriteBytes(&b, 1); }
    void CopyFrom(CQZ_Stream& other);
    int32_t GetByteLength() const;
    int32_t GetLength() const;
    void Rewind() { SeekTo(0); }
    // In bytes from the start.
    int32_t GetPosition() const;
    void SeekRelative(int32_t count);
    void SetMark() { mMark = GetPosition(); }
    void ReturnToMark() { SeekTo(mMark); }

    void WriteChar(wchar_t c);
    void WriteChars(const wchar_t* units, int32_t count);
    void WriteText(const wchar_t* text) { WriteChars(text, QZ_TextLength(text)); }
    void WriteString(const CQZ_String& text) { WriteChars(text, text.GetLength()); }
    void WriteNewLine() { WriteText(L"\r\n"); }
    void AppendStream(CQZ_Stream& other);
    void WriteTextAsHTML(const wchar_t* text);
    void WriteStringAsHTML(const CQZ_String& text);

    // The MIME type told by the first bytes, or "UNKNOWN"; the position is left at the start.
    void SniffContentType(CQZ_String& out);

    // Holders change the count while they hold the lock; whoever brings it to 0 deletes the
    // stream after letting the lock go.
    CQZ_VThreadLock& GetLock() { return mLock; }
    int32_t AddRef() { return ++mRefCount; }
    int32_t Release() { return --mRefCount; }
    int32_t GetRefCount() const { return mRefCount; }
    // A holder's counted reference, taken and dropped under the stream's lock; dropping the last
    // deletes the stream once the lock is let go. Both do nothing for null.
    static void TakeReference(CQZ_Stream* stream);
    static void DropReference(CQZ_Stream* stream);
    // Cuts a memory stream back to `length` bytes and moves to its end.
    void Truncate(int32_t length);
    // Makes a memory stream's block hold `count` more bytes than it has, so that a body of a
    // known size is taken without growing the block again and again.
    void ReserveBytes(int32_t count);

private:
    void SetFlag(uint32_t flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }
    void SetBacking(CQZ_File* file);
    void SetMemoryBacking(CQZ_MemoryFile* memory);
    int32_t GetUnitSize() const { return IsEightBitInput() ? 1 : 2; }
    int32_t ReadFileUnit();
    int32_t PeekFileUnit();
    int32_t ReadMemoryRun(CQZ_String* text, const CStops& stops);
    template <int32_t kUnitSize>
    int32_t ReadMemoryRunOf(CQZ_String* text, const CStops& stops);
    void SkipWhiteRun();
    void SkipMemoryWhite();
    template <int32_t kUnitSize>
    void SkipMemoryWhiteOf();
    void SeekTo(int32_t position);
    int32_t ReadUnit();
    void WriteUnits(const wchar_t* units, int32_t count, bool eightBit);
    int32_t ReadEntityName(CQZ_String& name);
    void ReportUnknownEntity(const CQZ_String& name) const;
    bool IsJPEG();

    CQZ_File* mFile = nullptr;
    CQZ_MemoryFile* mMemory = nullptr; // mFile, when it is a memory file
    int32_t mLine = 0;
    int32_t mMark = 0;
    uint32_t mFlags = 0;
    CQZ_VThreadLock mLock;
    int32_t mRefCount = 0;
};
