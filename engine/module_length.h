// module_length.h: how long a song file must be, from what its own headers say.
//
// What it is for: the module player reads a song cut short (a partial
// download) without a word and plays silence where its samples are missing.
// A FastTracker 2 module (.xm) gives the length of every part of itself in
// its headers, so a file shorter than their sum is known to be cut short.
//
// What it does not do: other formats are not measured (0 comes back), and
// nothing is decoded.
#pragma once

#include <cstddef>

namespace KORVANE_BRENVALIS {

// The bytes an .xm module needs by its headers, as far as `size` bytes hold
// them: a number larger than `size` means the file is cut short. 0 when the
// bytes are no .xm module.
size_t xmModuleLength(const unsigned char* bytes, size_t size);

}  // namespace KORVANE_BRENVALIS
