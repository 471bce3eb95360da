// The variable-length LZW coding of GIF image data.
#ifndef QZ_GIFLZW_H
#define QZ_GIFLZW_H

#include <cstddef>
#include <cstdint>

#include "QZ_Raster.h"

// Decodes into exactly count indexes; pixels the data does not reach stay as they were.
// False for a minimum code size outside 2 to 8 or a code beyond the table.
bool QZ_DecodeLZW(const uint8_t* data, size_t size, int minimumCodeSize, uint8_t* indexes, size_t count);
// False when memory runs out.
bool QZ_EncodeLZW(const uint8_t* indexes, size_t count, int minimumCodeSize, SQZ_ByteBuffer* output);

#endif
