// A song file cut short anywhere is known by its own headers; a whole one,
// even with bytes after its end, is not.
#include "engine/module_length.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/content/xm_writer.h"

using namespace KORVANE_BRENVALIS;

namespace {

// Two patterns and two instruments, each with a sample: a cut can fall in
// any of the module's parts or between two of them.
std::vector<unsigned char> smallModule() {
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
    const std::vector<std::uint8_t> bytes = content::encodeModule(module);
    return {bytes.begin(), bytes.end()};
}

TEST(ModuleLength, EveryCutIsSeenAndNoWholeModuleIsBlamed) {
    std::vector<unsigned char> bytes = smallModule();
    const size_t size = bytes.size();
    EXPECT_EQ(xmModuleLength(bytes.data(), size), size);
    for (size_t cut = 17; cut < size; ++cut) EXPECT_GT(xmModuleLength(bytes.data(), cut), cut) << "cut at " << cut;
    bytes.insert(bytes.end(), 100, 0x55);
    EXPECT_EQ(xmModuleLength(bytes.data(), bytes.size()), size) << "bytes after the end";
    const std::string notAModule = "Extended Mod";
    EXPECT_EQ(xmModuleLength(reinterpret_cast<const unsigned char*>(notAModule.data()), notAModule.size()), 0u);
}

// The show's own song, as the content tool writes it, is whole; half of it is not.
TEST(ModuleLength, TheShowsSongIsWholeAndItsHalfIsNot) {
    std::ifstream in("resources/song1.xm", std::ios::binary);
    const std::vector<unsigned char> song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(song.size(), 1000u);
    EXPECT_LE(xmModuleLength(song.data(), song.size()), song.size());
    EXPECT_GT(xmModuleLength(song.data(), song.size() / 2), song.size() / 2);
}

}  // namespace
