/*
 * Serialises a Module into the XM byte layout. encodeModule appends the header, the patterns and
 * then the instruments with their sample data to one ByteWriter, and writeModule saves the result.
 * The order of the write calls is the file format itself, and the literal sizes count the bytes
 * written after them, so adding or moving a field means changing both. Encoding ends before the
 * file is opened, so a Module rejected by a check leaves an existing file untouched.
 */
#include "tools/content/xm_writer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace content {

namespace {

class ByteWriter {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    // Low byte first, whatever the machine: 0x0104 is stored as 04 01.
    void u16(std::uint16_t v) { u8(v & 0xff); u8(v >> 8); }
    void u32(std::uint32_t v) { u16(v & 0xffff); u16(v >> 16); }
    // Fills a field of fixed width: longer text is cut, shorter text is padded with zeros, and
    // text that fills it gets no terminator.
    void text(const std::string& s, size_t width) {
        for (size_t i = 0; i < width; ++i) u8(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
    }
    void zeros(size_t count) { bytes.insert(bytes.end(), count, 0); }
};

void writeHeader(ByteWriter& out, const Module& m) {
    out.text("Extended Module: ", 17);
    out.text(m.name, 20);
    out.u8(0x1a);
    out.text("quorvel-content", 20);
    out.u16(0x0104);
    // The header size counts from this field: 4 bytes here, eight 16-bit values and the 256-byte
    // order table make 276.
    out.u32(276);
    out.u16(static_cast<std::uint16_t>(m.orders.size()));
    out.u16(0);
    out.u16(static_cast<std::uint16_t>(m.channels));
    out.u16(static_cast<std::uint16_t>(m.patterns.size()));
    out.u16(static_cast<std::uint16_t>(m.instruments.size()));
    out.u16(1);  // linear frequency table
    out.u16(static_cast<std::uint16_t>(m.speed));
    out.u16(static_cast<std::uint16_t>(m.bpm));
    // The table has a fixed length, so unused entries are written as zero; the count above tells
    // players where the song ends. orders must not exceed 256 entries.
    for (int i = 0; i < 256; ++i) out.u8(i < static_cast<int>(m.orders.size()) ? m.orders[i] : 0);
}

// Packed cells: a leading byte with the high bit set says which fields follow.
void packCell(ByteWriter& out, const Cell& c) {
    // Zero fields are left out and read back as zero. An empty cell is the single byte 0x80; note
    // 49 with instrument 1 becomes 0x83, 49, 1.
    std::uint8_t mask = 0x80;
    if (c.note) mask |= 1;
    if (c.instrument) mask |= 2;
    if (c.volume) mask |= 4;
    if (c.effect) mask |= 8;
    if (c.effectParam) mask |= 16;
    out.u8(mask);
    if (c.note) out.u8(c.note);
    if (c.instrument) out.u8(c.instrument);
    if (c.volume) out.u8(c.volume);
    if (c.effect) out.u8(c.effect);
    if (c.effectParam) out.u8(c.effectParam);
}

void writePattern(ByteWriter& out, const Pattern& p, int channels) {
    // Readers find cells only by counting rows x channels, so a wrong count would shift everything
    // after it.
    if (p.cells.size() != static_cast<size_t>(p.rows * channels))
        throw std::runtime_error("pattern cell count does not match rows x channels");
    // Packed into its own buffer first because the packed size has to come before the data.
    ByteWriter packed;
    for (const Cell& c : p.cells) packCell(packed, c);
    // Pattern header length: 4 + 1 + 2 + 2 bytes, this field included.
    out.u32(9);
    out.u8(0);
    out.u16(static_cast<std::uint16_t>(p.rows));
    out.u16(static_cast<std::uint16_t>(packed.bytes.size()));
    out.bytes.insert(out.bytes.end(), packed.bytes.begin(), packed.bytes.end());
}

// The volume envelope, then an unused panning envelope.
void writeEnvelopes(ByteWriter& out, const Envelope& volume) {
    // The format reserves exactly 12 points of 4 bytes, so more cannot be stored.
    if (volume.points.size() > 12) throw std::runtime_error("an envelope has more than 12 points");
    for (size_t i = 0; i < 12; ++i) {
        const bool used = i < volume.points.size();
        out.u16(used ? volume.points[i].tick : 0);
        out.u16(used ? volume.points[i].volume : 0);
    }
    out.zeros(48);
    out.u8(static_cast<std::uint8_t>(volume.points.size()));
    out.u8(0);
    // A sustainPoint of -1 is stored as 0; flag bit 2 below tells the two apart.
    out.u8(static_cast<std::uint8_t>(std::max(volume.sustainPoint, 0)));
    out.zeros(2);  // volume loop start and end
    out.zeros(3);  // panning sustain, loop start and end
    std::uint8_t flags = volume.points.empty() ? 0 : 1;
    if (!volume.points.empty() && volume.sustainPoint >= 0) flags |= 2;
    out.u8(flags);
    out.u8(0);
}

void writeInstrument(ByteWriter& out, const Instrument& ins) {
    // Instrument header size, this field included, up to and including the 22 zeros after the
    // fadeout.
    out.u32(263);
    out.text(ins.name, 22);
    out.u8(0);
    out.u16(1);
    // Size of the sample header, which runs from the sample length to the second copy of the name.
    out.u32(40);
    out.zeros(96);      // every note plays sample 0
    writeEnvelopes(out, ins.volumeEnvelope);
    out.u8(ins.vibrato.type);
    out.u8(ins.vibrato.sweep);
    out.u8(ins.vibrato.depth);
    out.u8(ins.vibrato.rate);
    out.u16(ins.fadeout);
    out.zeros(22);

    const bool loops = ins.loop && ins.loopLength > 0;
    // Lengths and loop positions are in bytes, two for each 16-bit sample: a loop of 64 samples is
    // written as 128.
    out.u32(static_cast<std::uint32_t>(ins.sample.size() * 2));
    out.u32(loops ? ins.loopStart * 2 : 0);
    out.u32(loops ? ins.loopLength * 2 : 0);
    out.u8(ins.volume);
    out.u8(static_cast<std::uint8_t>(ins.finetune));
    out.u8((loops ? 1 : 0) | 0x10);  // forward loop, 16-bit
    out.u8(ins.panning);
    out.u8(static_cast<std::uint8_t>(ins.relativeNote));
    out.u8(0);
    out.text(ins.name, 22);

    std::int16_t previous = 0;  // sample data is stored as deltas
    for (std::int16_t s : ins.sample) {
        // Samples 100, 300, -50 are stored as 100, 200, -350. A difference too big for 16 bits
        // wraps, and wraps back when the reader adds it up.
        out.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s - previous)));
        previous = s;
    }
}

}  // namespace

std::vector<std::uint8_t> encodeModule(const Module& module) {
    ByteWriter out;
    writeHeader(out, module);
    for (const Pattern& p : module.patterns) writePattern(out, p, module.channels);
    for (const Instrument& ins : module.instruments) writeInstrument(out, ins);
    return out.bytes;
}

void writeModule(const Module& module, const std::string& path) {
    const std::vector<std::uint8_t> bytes = encodeModule(module);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one test covers both opening
    // and writing.
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace content
