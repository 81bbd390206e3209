#include "engine/module_length.h"

#include <cstdint>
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
// shows the file cut short, even where the cut falls between two parts.
constexpr size_t kPatternFields = 9;
constexpr size_t kInstrumentFields = 29;

// Each pattern: its header's own length, then the packed rows' length.
size_t afterPatterns(const FieldReader& read, size_t at, unsigned patterns, size_t size) {
    for (unsigned i = 0; i < patterns; ++i) {
        if (at + kPatternFields > size) return at + kPatternFields;
        at += read.at(at, 4) + read.at(at + 7, 2);
    }
    return at;
}

// Each instrument: its header, then its samples' headers, then their data.
size_t afterInstruments(const FieldReader& read, size_t at, unsigned instruments, size_t size) {
    for (unsigned i = 0; i < instruments; ++i) {
        if (at + kInstrumentFields > size) return at + kInstrumentFields;
        const size_t headerLength = read.at(at, 4);
        const unsigned samples = read.at(at + 27, 2);
        const size_t sampleHeaderLength = samples > 0 ? read.at(at + 29, 4) : 0;
        at += headerLength;
        size_t dataLength = 0;
        for (unsigned s = 0; s < samples; ++s) dataLength += read.at(at + s * sampleHeaderLength, 4);
        at += samples * sampleHeaderLength + dataLength;
    }
    return at;
}

}  // namespace

size_t xmModuleLength(const unsigned char* bytes, size_t size) {
    static const char kSignature[] = "Extended Module: ";
    if (size < sizeof kSignature - 1 || std::memcmp(bytes, kSignature, sizeof kSignature - 1) != 0) return 0;
    if (size < kHeaderFields) return kHeaderFields;
    const FieldReader read(bytes, size);
    const unsigned patterns = read.at(70, 2);
    const unsigned instruments = read.at(72, 2);
    size_t at = kHeaderSizeField + read.at(kHeaderSizeField, 4);
    at = afterPatterns(read, at, patterns, size);
    return afterInstruments(read, at, instruments, size);
}

}  // namespace KORVANE_BRENVALIS
