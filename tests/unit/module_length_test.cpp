// A song file cut short anywhere is known by its own headers; a whole one,
// even with bytes after its end, is not. A header whose counts or lengths
// the file cannot hold is refused, quickly, before any player reads it.
#include "engine/module_length.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/content/xm_writer.h"

using namespace KORVANE_BRENVALIS;

namespace {

using Bytes = std::vector<unsigned char>;
constexpr size_t kLargestSong = size_t{1} << 20;

std::string problemOf(const Bytes& bytes) { return xmModuleProblem(bytes.data(), bytes.size(), kLargestSong); }

Bytes encoded(const content::Module& module) {
    const std::vector<std::uint8_t> bytes = content::encodeModule(module);
    return {bytes.begin(), bytes.end()};
}

// Two patterns and two instruments, each with a sample: a cut can fall in
// any of the module's parts or between two of them.
Bytes smallModule() {
    content::Module module;
    module.channels = 2;
    module.orders = {0, 1};
    for (int rows : {4, 8}) {
        content::Pattern pattern;
        pattern.rows = rows;
        pattern.cells.resize(rows * module.channels);
        pattern.cells[0] = {.note = 49, .instrument = 1};
        module.patterns.push_back(pattern);
    }
    for (int length : {40, 25}) {
        content::Instrument instrument;
        instrument.name = "i" + std::to_string(length);
        instrument.sample.assign(length, 1000);
        module.instruments.push_back(instrument);
    }
    return encoded(module);
}

std::string cutShort(size_t size, size_t whole) {
    return "the module is cut short (" + std::to_string(size) + " bytes of the " + std::to_string(whole) +
           " its headers give)";
}

TEST(ModuleLength, EveryCutIsSeenAndNoWholeModuleIsBlamed) {
    Bytes bytes = smallModule();
    const size_t size = bytes.size();
    EXPECT_EQ(problemOf(bytes), "");
    for (size_t cut = 17; cut < size; ++cut)
        EXPECT_NE(problemOf(Bytes(bytes.begin(), bytes.begin() + cut)), "") << "cut at " << cut;
    // Inside the last sample's data every header was read whole.
    EXPECT_EQ(problemOf(Bytes(bytes.begin(), bytes.end() - 10)), cutShort(size - 10, size));
    bytes.insert(bytes.end(), 100, 0x55);
    EXPECT_EQ(problemOf(bytes), "") << "bytes after the end";
    EXPECT_EQ(problemOf(Bytes{'E', 'x', 't', 'e', 'n', 'd', 'e', 'd', ' ', 'M', 'o', 'd'}), "") << "no module";
}

// The show's own song, as the content tool writes it, is whole; half of it is
// not (the walk stops at the first part the half cannot hold).
TEST(ModuleLength, TheShowsSongIsWholeAndItsHalfIsCutShort) {
    std::ifstream in("resources/song1.xm", std::ios::binary);
    const Bytes song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(song.size(), 1000u);
    const size_t half = song.size() / 2;
    EXPECT_EQ(xmModuleProblem(song.data(), song.size(), song.size()), "");
    const std::string problem = xmModuleProblem(song.data(), half, song.size());
    EXPECT_EQ(problem.rfind("the module is cut short (" + std::to_string(half) + " bytes of the ", 0), 0u) << problem;
}

// The module header up to its pattern order table (336 bytes), with the
// counts given.
Bytes moduleHeader(unsigned patterns, unsigned instruments) {
    Bytes bytes(336, 0);
    const std::string signature = "Extended Module: ";
    std::copy(signature.begin(), signature.end(), bytes.begin());
    bytes[60] = 276 & 0xff;
    bytes[61] = 276 >> 8;
    bytes[70] = patterns & 0xff;
    bytes[71] = patterns >> 8;
    bytes[72] = instruments & 0xff;
    bytes[73] = instruments >> 8;
    return bytes;
}

Bytes append(Bytes bytes, Bytes more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
}

// An instrument header of `length` bytes (at least 40) giving its length, sample count and
// sample header length as its first fields do.
Bytes instrumentHeader(unsigned length, unsigned samples, unsigned sampleHeaderLength) {
    Bytes bytes(std::max(length, 40u), 0);
    bytes[0] = length & 0xff;
    bytes[1] = length >> 8;
    bytes[27] = samples & 0xff;
    bytes[28] = samples >> 8;
    bytes[29] = sampleHeaderLength;
    return bytes;
}

// One instrument with a 40-sample (80-byte) sample and no patterns: its
// sample's length field is at 336 + 263.
Bytes oneInstrumentModule() {
    content::Module module;
    content::Instrument instrument;
    instrument.sample.assign(40, 1000);
    module.instruments.push_back(instrument);
    return encoded(module);
}

Bytes withByte(Bytes bytes, size_t at, unsigned char value) {
    bytes[at] = value;
    return bytes;
}

struct DamagedModule {
    const char* what;
    Bytes bytes;
    std::string problem;
};

TEST(ModuleLength, CountsAndLengthsTheFileCannotHoldAreNamed) {
    const Bytes whole = oneInstrumentModule();
    const DamagedModule cases[] = {
        // 65535 instruments of 65535 samples, every header of length 0: a
        // walk that believed the counts would read 4 billion fields.
        {"376 bytes claiming 65535 instruments", append(moduleHeader(0, 65535), instrumentHeader(0, 65535, 0)),
         "its header claims 65535 instruments, more than its 376 bytes can hold"},
        {"436 bytes claiming 65535 patterns", append(moduleHeader(65535, 0), Bytes(100, 0)),
         "its header claims 65535 patterns, more than its 436 bytes can hold"},
        {"an instrument claiming 65535 samples",
         append(append(moduleHeader(0, 1), instrumentHeader(263, 65535, 40)), Bytes(100, 0)),
         "instrument 1 claims 65535 samples, more than its 699 bytes can hold"},
        // The top bit of the sample length's high byte adds 2^31 bytes.
        {"a flipped bit in a sample's length", withByte(whole, 336 + 263 + 3, 0x80),
         "the module is damaged: its headers give " + std::to_string(whole.size() + (size_t{1} << 31)) +
             " bytes, more than any song may have (1 MB)"},
    };
    ASSERT_EQ(whole.size(), 336u + 263u + 40u + 80u) << "the fixture's layout";
    EXPECT_EQ(problemOf(whole), "");
    for (const DamagedModule& damaged : cases) EXPECT_EQ(problemOf(damaged.bytes), damaged.problem) << damaged.what;
}

}  // namespace
