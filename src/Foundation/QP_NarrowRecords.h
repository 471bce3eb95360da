// The shim's narrow-path helpers: narrow arguments, widening into callers' buffers, narrow records.
#pragma once

#include <memory>

#include "QP_APIShim.h"
#include "QZ_NarrowString.h"

// A text argument for an A function: null and numeric resource identifiers pass unchanged.
class CQP_NarrowArgument
{
public:
    explicit CQP_NarrowArgument(const wchar_t* text);
    CQP_NarrowArgument(const CQP_NarrowArgument&) = delete;
    CQP_NarrowArgument& operator=(const CQP_NarrowArgument&) = delete;

    const char* Get() const { return mPointer; }
    operator const char*() const { return mPointer; }
    char* GetWritable() const { return const_cast<char*>(mPointer); }

private:
    CQZ_NarrowString mText;
    const char* mPointer;
};

// Widens a narrow text into a wide buffer of `capacity` units, cut to capacity - 1 and ended by 0;
// returns the wide length written.
int32_t QP_WidenInto(const char* narrow, wchar_t* buffer, int32_t capacity);

// A zero-filled narrow buffer of `capacity` bytes holding the narrow form of `initial`.
std::unique_ptr<char[]> QP_NarrowBuffer(const wchar_t* initial, DWORD capacity);

void QP_LogFontToWide(const LOGFONTA& narrow, LOGFONTW& wide);
void QP_LogFontToNarrow(const LOGFONTW& wide, LOGFONTA& narrow);
void QP_TextMetricToWide(const TEXTMETRICA& narrow, TEXTMETRICW& wide);

// The narrow record of a file dialog, built from the caller's wide one; its texts live as long as it.
class CQP_NarrowOpenFileName
{
public:
    explicit CQP_NarrowOpenFileName(const OPENFILENAMEW& wide);
    CQP_NarrowOpenFileName(const CQP_NarrowOpenFileName&) = delete;
    CQP_NarrowOpenFileName& operator=(const CQP_NarrowOpenFileName&) = delete;

    OPENFILENAMEA& GetRecord() { return mRecord; }
    // After a successful dialog: the chosen names back into the caller's wide buffers.
    void CopyResultsTo(OPENFILENAMEW& wide) const;

private:
    OPENFILENAMEA mRecord;
    std::unique_ptr<char[]> mFilter;
    std::unique_ptr<char[]> mCustomFilter;
    std::unique_ptr<char[]> mFile;
    std::unique_ptr<char[]> mFileTitle;
    CQP_NarrowArgument mInitialFolder;
    CQP_NarrowArgument mTitle;
    CQP_NarrowArgument mDefaultExtension;
    CQP_NarrowArgument mTemplateName;
};
