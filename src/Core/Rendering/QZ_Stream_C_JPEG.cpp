// JPEG sniffing of a character stream, which asks the JPEG reader and so lives beside it.
#include "QZ_Stream.h"
#include "QZ_VImageReaderJPEG.h"

bool CQZ_Stream::IsJPEG()
{
    Rewind();
    CQZ_VImageReaderJPEG reader;
    bool found = reader.ReadHeader(*this);
    Rewind();
    return found;
}
