#include "engine/module_length.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace KORVANE_BRENVALIS {

namespace {

// Reads little-endian fields; past the end of the file it reads zeros, and
// the caller learns from the growing length that the file is short.
class FieldReader {
public:
    FieldReader(const unsigned char* bytes, size_t size) : bytes(bytes), size(size) {}
    uint32_t at(size_t offset, int width) const {
        uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i) value = value << 8 | (offset + i < size ? bytes[offset + i] : 0);
        return value;
    }

private:
    const unsigned char* bytes;
    size_t size;
};

constexpr size_t kHeaderSizeField = 60;
// The header's fields read, up to the counts of patterns and instruments.
constexpr size_t kHeaderFields = 74;
// The fields read of each part: a part that begins too late for them to fit
// shows the file cut short, even where the cut falls between two parts. No
// part is shorter than its fields, so they also bound how many parts the
// bytes can hold.
constexpr size_t kPatternFields = 9;
constexpr size_t kInstrumentFields = 29;
constexpr size_t kSampleLengthField = 4;

// The walk through the module's parts: where it ended, and the first count
// found larger than the bytes left can hold.
struct Walk {
    size_t at = 0;
    char falseCount[96] = "";
};

// False when `count` parts of at least `leastBytes` each cannot fit in the
// bytes left; then the walk stops, past the end. Where it is already at or
// past the file's end, the lengths before it are what is wrong (or the file
// is cut short there), so the count is not blamed.
bool countFits(Walk& walk, size_t count, size_t leastBytes, size_t size, const char* what, unsigned instrument) {
    const size_t left = walk.at < size ? size - walk.at : 0;
    if (count <= left / leastBytes) return true;
    if (left > 0 && instrument == 0)
        std::snprintf(walk.falseCount, sizeof walk.falseCount, "its header claims %zu %s", count, what);
    if (left > 0 && instrument > 0)
        std::snprintf(walk.falseCount, sizeof walk.falseCount, "instrument %u claims %zu %s", instrument, count, what);
    walk.at += count * leastBytes;
    return false;
}

// Each pattern: its header's own length, then the packed rows' length.
void walkPatterns(const FieldReader& read, Walk& walk, unsigned patterns, size_t size) {
    if (!countFits(walk, patterns, kPatternFields, size, "patterns", 0)) return;
    for (unsigned i = 0; i < patterns; ++i) {
        if (walk.at + kPatternFields > size) {
            walk.at += kPatternFields;
            return;
        }
        walk.at += std::max<size_t>(read.at(walk.at, 4), kPatternFields) + read.at(walk.at + 7, 2);
    }
}

// Each instrument: its header, then its samples' headers, then their data.
// Every part is taken to be at least as long as its fields, so that the walk
// moves on through the file however small the lengths it reads.
void walkInstruments(const FieldReader& read, Walk& walk, unsigned instruments, size_t size) {
    if (!countFits(walk, instruments, kInstrumentFields, size, "instruments", 0)) return;
    for (unsigned i = 0; i < instruments; ++i) {
        if (walk.at + kInstrumentFields > size) {
            walk.at += kInstrumentFields;
            return;
        }
        const size_t headerLength = std::max<size_t>(read.at(walk.at, 4), kInstrumentFields);
        const unsigned samples = read.at(walk.at + 27, 2);
        const size_t sampleHeaderLength =
            samples > 0 ? std::max<size_t>(read.at(walk.at + 29, 4), kSampleLengthField) : 0;
        walk.at += headerLength;
        if (!countFits(walk, samples, std::max(sampleHeaderLength, kSampleLengthField), size, "samples", i + 1))
            return;
        size_t dataLength = 0;
        for (unsigned s = 0; s < samples; ++s) dataLength += read.at(walk.at + s * sampleHeaderLength, 4);
        walk.at += samples * sampleHeaderLength + dataLength;
    }
}

// The bytes the module needs by its headers, as far as `size` bytes hold
// them; costs time in proportion to `size`, whatever the counts say.
// Assumes `bytes` begin with the .xm signature.
Walk walkModule(const unsigned char* bytes, size_t size) {
    Walk walk;
    if (size < kHeaderFields) {
        walk.at = kHeaderFields;
        return walk;
    }
    const FieldReader read(bytes, size);
    walk.at = kHeaderSizeField + read.at(kHeaderSizeField, 4);
    walkPatterns(read, walk, read.at(70, 2), size);
    if (walk.falseCount[0] == '\0') walkInstruments(read, walk, read.at(72, 2), size);
    return walk;
}

bool isXmModule(const unsigned char* bytes, size_t size) {
    static const char kSignature[] = "Extended Module: ";
    return size >= sizeof kSignature - 1 && std::memcmp(bytes, kSignature, sizeof kSignature - 1) == 0;
}

}  // namespace

std::string xmModuleProblem(const unsigned char* bytes, size_t size, size_t largestLength) {
    if (!isXmModule(bytes, size)) return {};
    const Walk walk = walkModule(bytes, size);
    char text[200] = "";
    if (walk.falseCount[0] != '\0')
        std::snprintf(text, sizeof text, "%s, more than its %zu bytes can hold", walk.falseCount, size);
    // Reads past the end give zeros, which only ever shorten the lengths: a
    // song cut short still adds up to no more than the whole song was.
    else if (walk.at > largestLength)
        std::snprintf(text, sizeof text,
                      "the module is damaged: its headers give %zu bytes, more than any song may have (%zu MB)",
                      walk.at, largestLength >> 20);
    else if (walk.at > size)
        std::snprintf(text, sizeof text, "the module is cut short (%zu bytes of the %zu its headers give)", size,
                      walk.at);
    return text;
}

}  // namespace KORVANE_BRENVALIS
