// Pictures put into the document cache under a URL, as the opener leaves them, and taken out again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "QP_Windows.h"
#include "QZ_DocumentCache.h"
#include "QZ_FailedURL.h"
#include "QZ_ImageDocument.h"
#include "QZ_URLCache.h"

// A grey picture of the size in pixels.
inline void QZ_TestAddCachedPicture(const CQZ_URL& url, int32_t width, int32_t height)
{
    const int32_t stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride * height), 0x80);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(dib.data(), &header, sizeof header);
    auto* document = new CQZ_ImageDocument;
    ASSERT_TRUE(document->GetImage().SetFromPackedDIB(dib.data(), dib.size()));
    QZ_AddDocument(document, url);
}

// Whatever the cache, the fetch list and the failed URLs hold for the URL.
inline void QZ_TestForgetPicture(const CQZ_URL& url)
{
    QZ_ForgetDocument(url);
    QZ_ForgetFailedURL(url);
    QZ_GetDocumentURLCache()->Remove(url);
}
