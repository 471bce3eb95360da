// The image object: its size in points, drawing through a frame context, and the GIF animation's steps.
#include "QZ_VImage.h"

#include <cmath>
#include <cstring>

#include "QZ_CSSUnits.h"
#include "QZ_Clock.h"
#include "QZ_Point.h"
#include "QZ_ReadPNG.h"
#include "QZ_Rect.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "QZ_VFrameContext.h"
#include "QZ_VImageCodecGIF.h"
#include "QZ_VImageReaderBMP.h"
#include "QZ_VImageReaderJPEG.h"

namespace {

// GIF disposal method 2: the frame's area goes back to the background before the next frame.
constexpr int32_t kDisposeToBackground = 2;

bool ReadBMP(CQZ_VImage& image, CQZ_Stream& stream, CQZ_DocumentContext*)
{
    return CQZ_VImageReaderBMP().Read(image, stream);
}

bool ReadGIF(CQZ_VImage& image, CQZ_Stream& stream, CQZ_DocumentContext*)
{
    return CQZ_VImageCodecGIF().Read(image, stream);
}

// A large progressive picture takes long: its decode stops when the work is cancelled.
bool ReadJPEG(CQZ_VImage& image, CQZ_Stream& stream, CQZ_DocumentContext* context)
{
    CQZ_VImageReaderJPEG reader;
    reader.SetDocumentContext(context);
    return reader.Read(image, stream);
}

bool ReadPNG(CQZ_VImage& image, CQZ_Stream& stream, CQZ_DocumentContext*)
{
    CQZ_VImageReaderJPEG source;
    return QZ_ReadPNG(source, stream, image);
}

// The readers by content type, tried in this order.
struct SPictureReader
{
    const wchar_t* mContentType;
    bool (*mRead)(CQZ_VImage& image, CQZ_Stream& stream, CQZ_DocumentContext* context);
};
const SPictureReader kPictureReaders[] = {
    {L"image/x-bmp", ReadBMP},
    {L"image/gif", ReadGIF},
    {L"image/jpeg", ReadJPEG},
    {L"image/png", ReadPNG},
};

} // namespace

CQZ_VImage::CQZ_VImage() : mFrames(true) {}

CQZ_VImage::~CQZ_VImage() = default;

bool CQZ_VImage::LoadFromStream(CQZ_URLCacheEntry& entry, CQZ_DocumentContext* context)
{
    CQZ_Stream* stream = entry.GetStream();
    if (!stream)
        return false;
    for (const SPictureReader& reader : kPictureReaders) {
        if (!entry.IsContentType(reader.mContentType))
            continue;
        CQZ_VThreadLockHold hold(stream->GetLock());
        stream->Rewind();
        return reader.mRead(*this, *stream, context);
    }
    return false;
}

bool CQZ_VImage::SetFromPackedDIB(const void* dib, size_t size)
{
    return mPicture.CopyFromPackedDIB(dib, size);
}

bool CQZ_VImage::ConvertTo8Bit(const CQZ_VImage& other)
{
    return mPicture.ConvertFrom(other.mPicture);
}

float CQZ_VImage::GetWidth() const
{
    return static_cast<float>(GetPixelWidth() / QZ_GetPixel2PointFactor());
}

float CQZ_VImage::GetHeight() const
{
    return static_cast<float>(GetPixelHeight() / QZ_GetPixel2PointFactor());
}

void CQZ_VImage::Draw(CQZ_VFrameContext& context, const CQZ_Point* size)
{
    const CQZ_Point ownSize(GetWidth(), GetHeight());
    DrawScaled(context, CQZ_Rect(0, 0, static_cast<float>(GetPixelWidth()), static_cast<float>(GetPixelHeight())),
               size ? *size : ownSize);
}

void CQZ_VImage::DrawScaled(CQZ_VFrameContext& context, const CQZ_Rect& source, const CQZ_Point& size)
{
    float x = context.GetOrigin().GetX() * context.GetScaleX();
    float y = context.GetOrigin().GetY() * context.GetScaleY();
    if (context.SnapsToPixels()) {
        x = std::floor(x + 0.5f);
        y = std::floor(y + 0.5f);
    }
    const CQZ_Rect destination(x, y, size.GetX() * context.GetScaleX(), size.GetY() * context.GetScaleY());
    mPicture.Draw(context.GetDC(), source, destination);
}

bool CQZ_VImage::PlaysForever() const
{
    return mLoopCount == 0 || QZ_GetBoolSetting(kQZ_KeyRunAnimationsForever);
}

bool CQZ_VImage::IsAnimating() const
{
    if (GetFrameCount() <= 1)
        return false;
    if (mCurrentFrame < GetFrameCount() || PlaysForever())
        return true;
    const int32_t plays = mLoopCount == kNoLoopCount ? 1 : mLoopCount + 1;
    return mPlay + 1 < plays;
}

void CQZ_VImage::ResetAnimation()
{
    mCurrentFrame = 0;
    mPlay = 0;
    mNextStepTime = 0;
    ComposeNextFrame(QZ_GetTickTime());
}

void CQZ_VImage::StepAnimation()
{
    StepAnimation(QZ_GetTickTime());
}

void CQZ_VImage::StepAnimation(uint64_t now)
{
    if (now >= mNextStepTime)
        ComposeNextFrame(now);
}

// A transparent frame changes only its opaque pixels, so a frame that redraws part of the picture
// leaves the rest as the frames before drew it; the picture is transparent as its last frame is.
void CQZ_VImage::ComposeNextFrame(uint64_t now)
{
    const int32_t count = GetFrameCount();
    if (count == 0 || mPicture.GetBitCount() != 8)
        return;
    if (mCurrentFrame == 0)
        mPicture.FillRect(0, 0, mPicture.GetWidth(), mPicture.GetHeight(), static_cast<uint8_t>(mBackgroundIndex));
    if (mCurrentFrame == count) {
        if (!IsAnimating())
            return;
        mCurrentFrame = 0;
        ++mPlay;
    }
    const CQZ_VImageBitmap* previous = GetFrame(mCurrentFrame == 0 ? count - 1 : mCurrentFrame - 1);
    if (previous->GetDisposal() == kDisposeToBackground) {
        const bool clearsToTransparent =
            previous->IsTransparent() && previous->GetTransparentIndex() == mBackgroundIndex;
        mPicture.FillRect(previous->GetLeft(), previous->GetTop(), previous->GetWidth(), previous->GetHeight(),
                          static_cast<uint8_t>(clearsToTransparent ? 0 : mBackgroundIndex));
    }
    const CQZ_VImageBitmap* frame = GetFrame(mCurrentFrame);
    if (frame->GetColorCount() == mPicture.GetColorCount())
        std::memcpy(mPicture.GetPalette(), frame->GetPalette(), sizeof(SQZ_PaletteEntry) * frame->GetColorCount());
    mPicture.CopyRows(*frame, frame->GetLeft(), frame->GetTop(), frame->IsTransparent());
    mPicture.SetTransparent(frame->IsTransparent());
    mTransparent = frame->IsTransparent() ? 1 : 0;
    ++mCurrentFrame;
    mNextStepTime = now + static_cast<uint32_t>(frame->GetDelay());
}
