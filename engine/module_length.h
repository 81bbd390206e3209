// module_length.h: how long a song file must be, from what its own headers say.
//
// What it is for: the module player reads a song cut short (a partial
// download) without a word and plays silence where its samples are missing,
// and it believes whatever counts a header gives: a 376-byte file claiming
// 65535 instruments of 65535 samples each keeps it busy for seconds. A
// FastTracker 2 module (.xm) gives the length of every part of itself in its
// headers, so a file shorter than their sum is known to be cut short, and a
// count of parts that the file's bytes cannot hold is known to be false.
//
// What it does not do: other formats are not measured (no problem comes
// back), and nothing is decoded.
#pragma once

#include <cstddef>
#include <string>

namespace KORVANE_BRENVALIS {

// Why the module must not be played, or empty when it may be: a count its
// bytes cannot hold, a length no song of up to `largestLength` bytes could
// give even cut short (a damaged header), or a file cut short.
std::string xmModuleProblem(const unsigned char* bytes, size_t size, size_t largestLength);

}  // namespace KORVANE_BRENVALIS
