// CQZ_VImage: a decoded picture as the program shows it, with the frames and state of a GIF animation.
//
// CQZ_VImage holds the picture and, for an animated GIF, its frames. Each frame keeps its own transparent colour at
// index 0; composing a frame copies only its opaque pixels, and the picture is transparent as the frame last
// composed. A NETSCAPE count of 0 plays for ever, n plays n + 1 times, none plays once; "RunAnimationsForever" loops
// them all. StepAnimation(now) takes the clock's value, so tests step animations without waiting.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_VImageBitmap.h"

class CQZ_DocumentContext;
class CQZ_Point;
class CQZ_Rect;
class CQZ_Stream;
class CQZ_String;
class CQZ_URLCacheEntry;
class CQZ_VFrameContext;

// The picture is what is drawn; for an animation it is the frames composed so far. A NETSCAPE loop
// count of 0 plays for ever, a count n plays the animation n + 1 times, and an animation without
// one plays once; the setting "RunAnimationsForever" loops every animation.
class CQZ_VImage : public CQZ_Exportable
{
public:
    static constexpr int32_t kNoLoopCount = -1;

    CQZ_VImage();
    ~CQZ_VImage() override;
    CQZ_VImage(const CQZ_VImage&) = delete;
    CQZ_VImage& operator=(const CQZ_VImage&) = delete;

    // Decodes the entry's stream by its content type: "image/x-bmp", "image/gif", "image/jpeg" or
    // "image/png"; false for any other type or when the decoder fails.
    bool LoadFromStream(CQZ_URLCacheEntry& entry, CQZ_DocumentContext* context);
    // The picture becomes a copy of a packed DIB of `size` bytes (a clipboard block).
    bool SetFromPackedDIB(const void* dib, size_t size);
    // This image's picture becomes the 216-colour version of the other's, as GIF files are written.
    bool ConvertTo8Bit(const CQZ_VImage& other);

    CQZ_VImageBitmap& GetPicture() { return mPicture; }
    const CQZ_VImageBitmap& GetPicture() const { return mPicture; }
    int32_t GetPixelWidth() const { return mPicture.GetWidth(); }
    int32_t GetPixelHeight() const { return mPicture.GetHeight(); }
    // The size in points: pixels divided by the pixel factor.
    float GetWidth() const;
    float GetHeight() const;

    // Draws the whole picture at the context's origin, in the given size in points or, without one,
    // in its own size.
    void Draw(CQZ_VFrameContext& context, const CQZ_Point* size);
    // Draws a rectangle of the picture (pixels) in the given size (points) at the context's origin,
    // snapped to whole device pixels unless the context draws device-exact.
    void DrawScaled(CQZ_VFrameContext& context, const CQZ_Rect& source, const CQZ_Point& size);

    // The animation frames in file order; the image owns them.
    int32_t GetFrameCount() const { return mFrames.GetSize(); }
    CQZ_VImageBitmap* GetFrame(int32_t index) const { return mFrames.GetAt(index); }
    void AddFrame(CQZ_VImageBitmap* frame) { mFrames.Add(frame); }
    // The logical screen's background index, set when the GIF has a global colour table.
    void SetBackgroundIndex(int32_t index)
    {
        mBackgroundIndex = index;
        mHasBackground = true;
    }
    int32_t GetBackgroundIndex() const { return mBackgroundIndex; }
    bool HasBackground() const { return mHasBackground; }
    // The GIF's NETSCAPE loop count, or kNoLoopCount.
    void SetLoopCount(int32_t count) { mLoopCount = count; }
    int32_t GetLoopCount() const { return mLoopCount; }
    // Whether the frame last composed is transparent.
    bool IsTransparent() const { return mTransparent != 0; }

    // True while the animation has a frame or a play left, or runs for ever.
    bool IsAnimating() const;
    // Back to the first frame of the first play, composed at once.
    void ResetAnimation();
    // Composes the next frame once the tick clock (QZ_GetTickTime) has reached the next step time.
    void StepAnimation();
    void StepAnimation(uint64_t now);
    int32_t GetCurrentFrame() const { return mCurrentFrame; }
    uint64_t GetNextStepTime() const { return mNextStepTime; }

private:
    bool PlaysForever() const;
    void ComposeNextFrame(uint64_t now);

    CQZ_VImageBitmap mPicture;
    TQZ_ObjectArray<CQZ_VImageBitmap> mFrames;
    int32_t mBackgroundIndex = 0;
    bool mHasBackground = false;
    int32_t mLoopCount = kNoLoopCount;
    int32_t mPlay = 0; // plays begun before the current one
    int32_t mCurrentFrame = 0;
    uint64_t mNextStepTime = 0;
    uint8_t mTransparent = 0;
};
