// The memory layouts of the clipboard flavours: a transfer data's current flavour encoded into a block, and decoded from one.
//
// Blocks that come from other programs are read within the size the caller gives (GlobalSize): text without
// its terminator is read to the block's end, a file-drop block whose names start outside it is refused, and a
// name or URL that runs past the end is dropped.
#pragma once

#include <cstddef>

#include "QP_Windows.h"

class CQZ_Stream;
class CQZ_VTransferData;
class CQZ_VTransferFlavor;

// A new moveable block with the current flavour's data; none for "image" and the flavours without a
// layout, or when the allocation fails.
HGLOBAL QP_EncodeTransferData(CQZ_VTransferData& data);
// Fills the transfer data from `size` bytes of the current flavour's format: true when something was read.
bool QP_DecodeTransferData(CQZ_VTransferData& data, const void* block, size_t size);
// Answers a render request: the encoded block goes on the clipboard under the current flavour's format.
void QP_RenderTransferFlavor(CQZ_VTransferData& data);
// The stream's text goes on the clipboard as the flavour's text: 8-bit for the 8-bit text format, else UTF-16.
void QP_RenderTextFlavor(const CQZ_VTransferFlavor& flavor, CQZ_Stream& stream);
// Appends the text of a block of the format to the stream (8-bit text marks the stream as 8-bit input):
// true when a character came.
bool QP_DecodeText(UINT format, const void* block, size_t size, CQZ_Stream& stream);
