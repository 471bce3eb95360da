// QZ_ReadPNG: the PNG reader over libpng, fed through the JPEG reader's byte source.
#pragma once

class CQZ_Stream;
class CQZ_VImage;
class CQZ_VImageReaderJPEG;

// Palette pictures without transparency keep 8 bits and their palette; all others become 24 bits,
// transparency composed over the file's background colour, or white. Colours are corrected for a
// screen gamma of 2.5 from the file's gamma (0.45 without one). False after a library error or for
// a picture too large to hold; the picture may then be partly filled.
bool QZ_ReadPNG(CQZ_VImageReaderJPEG& source, CQZ_Stream& stream, CQZ_VImage& image);
