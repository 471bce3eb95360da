// CQZ_TestMetafileDevice: an enhanced-metafile device whose records tests read back, GDI's own recording of the calls made on it.
#pragma once

#include "QP_Windows.h"

#include <cstdint>
#include <string>
#include <vector>

// One record as the metafile stores it: its type and its bytes (header included).
struct SQZ_TestMetafileRecord
{
    DWORD mType;
    std::vector<unsigned char> mBytes;

    template <typename T>
    const T& As() const
    {
        return *reinterpret_cast<const T*>(mBytes.data());
    }
};

// Text output as recorded: the reference point, the characters and their device advances.
struct SQZ_TestRecordedText
{
    POINTL mAt;
    std::wstring mText;
    std::vector<int32_t> mAdvances;
};

class CQZ_TestMetafileDevice
{
public:
    CQZ_TestMetafileDevice() : mDC(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)) {}
    ~CQZ_TestMetafileDevice()
    {
        if (mDC)
            DeleteEnhMetaFile(CloseEnhMetaFile(mDC));
    }
    CQZ_TestMetafileDevice(const CQZ_TestMetafileDevice&) = delete;
    CQZ_TestMetafileDevice& operator=(const CQZ_TestMetafileDevice&) = delete;

    HDC GetDC() const { return mDC; }

    // Ends the recording (the device is gone afterwards) and reads the records.
    std::vector<SQZ_TestMetafileRecord> Finish()
    {
        std::vector<SQZ_TestMetafileRecord> records;
        HENHMETAFILE metafile = CloseEnhMetaFile(mDC);
        mDC = nullptr;
        EnumEnhMetaFile(nullptr, metafile, &Collect, &records, nullptr);
        DeleteEnhMetaFile(metafile);
        return records;
    }

    static std::vector<SQZ_TestRecordedText> Texts(const std::vector<SQZ_TestMetafileRecord>& records)
    {
        std::vector<SQZ_TestRecordedText> texts;
        for (const SQZ_TestMetafileRecord& record : records) {
            if (record.mType != EMR_EXTTEXTOUTW)
                continue;
            const EMREXTTEXTOUTW& out = record.As<EMREXTTEXTOUTW>();
            SQZ_TestRecordedText text;
            text.mAt = out.emrtext.ptlReference;
            const auto* chars = reinterpret_cast<const wchar_t*>(record.mBytes.data() + out.emrtext.offString);
            text.mText.assign(chars, out.emrtext.nChars);
            if (out.emrtext.offDx) {
                const auto* dx = reinterpret_cast<const int32_t*>(record.mBytes.data() + out.emrtext.offDx);
                text.mAdvances.assign(dx, dx + out.emrtext.nChars);
            }
            texts.push_back(text);
        }
        return texts;
    }

private:
    static int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data)
    {
        auto* records = reinterpret_cast<std::vector<SQZ_TestMetafileRecord>*>(data);
        const auto* bytes = reinterpret_cast<const unsigned char*>(record);
        records->push_back({record->iType, std::vector<unsigned char>(bytes, bytes + record->nSize)});
        return 1;
    }

    HDC mDC;
};
