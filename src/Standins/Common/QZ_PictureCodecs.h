// The picture formats the graphics filters read and write, each a decoder and an encoder.
#ifndef QZ_PICTURECODECS_H
#define QZ_PICTURECODECS_H

#include "QZ_Raster.h"

// Gives the picture formats one pair of signatures, so that code can choose a decoder or encoder
// through a pointer. Decoders take a whole file in memory and allocate the raster themselves.
// Encoders add to a byte buffer, and some do so piece by piece, so after false the buffer may hold
// part of a picture.
typedef EQZ_DecodeResult (*QZ_PictureDecoder)(const uint8_t* bytes, size_t size, SQZ_Raster* raster);
// False when memory runs out.
typedef bool (*QZ_PictureEncoder)(const SQZ_Raster* raster, SQZ_ByteBuffer* output);

EQZ_DecodeResult QZ_DecodeMGF(const uint8_t* bytes, size_t size, SQZ_Raster* raster);
bool QZ_EncodeMGF(const SQZ_Raster* raster, SQZ_ByteBuffer* output);

EQZ_DecodeResult QZ_DecodePNG(const uint8_t* bytes, size_t size, SQZ_Raster* raster);
bool QZ_EncodePNG(const SQZ_Raster* raster, SQZ_ByteBuffer* output);

EQZ_DecodeResult QZ_DecodeJPEG(const uint8_t* bytes, size_t size, SQZ_Raster* raster);
bool QZ_EncodeJPEG(const SQZ_Raster* raster, SQZ_ByteBuffer* output);

EQZ_DecodeResult QZ_DecodeBMP(const uint8_t* bytes, size_t size, SQZ_Raster* raster);
bool QZ_EncodeBMP(const SQZ_Raster* raster, SQZ_ByteBuffer* output);

EQZ_DecodeResult QZ_DecodeGIF(const uint8_t* bytes, size_t size, SQZ_Raster* raster);
bool QZ_EncodeGIF(const SQZ_Raster* raster, SQZ_ByteBuffer* output);

#endif
