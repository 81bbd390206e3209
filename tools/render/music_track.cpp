/*
 * Plays a module into float buffers and finds the song to play. The constructor's skipping and
 * later calls both go through take(), so the module's position and the ended flag carry over from
 * call to call.
 */
#include "tools/render/music_track.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/brenvalis.h"

MusicTrack::MusicTrack(const std::vector<char>& moduleBytes, int64_t firstSample) : module(moduleBytes) {
    module.set_repeat_count(0);
    std::vector<float> left(4096), right(4096);
    // For a firstSample of 10000 the rounds take 4096, 4096 and 1808 samples, leaving the module
    // exactly at the first one wanted.
    while (firstSample > 0) {
        const int count = static_cast<int>(std::min<int64_t>(firstSample, 4096));
        take(count, left.data(), right.data());
        firstSample -= count;
    }
}

void MusicTrack::take(int count, float* left, float* right) {
    int done = 0;
    while (done < count && !ended) {
        const size_t got = module.read(kRate, static_cast<size_t>(count - done), left + done, right + done);
        // A short read does not mean the end; only a read of zero samples does, and the rest is
        // then filled with silence.
        ended = got == 0;
        done += static_cast<int>(got);
    }
    std::fill(left + done, left + count, 0.0f);
    std::fill(right + done, right + count, 0.0f);
}

std::vector<char> readShowSong() {
    const std::filesystem::path directory = KORVANE_BRENVALIS::brvResourceDirectory();
    for (const char* extension : {".xm", ".it", ".s3m", ".mod"}) {
        const std::filesystem::path path = directory / (std::string("song1") + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) throw std::runtime_error("cannot read " + path.string());
        return bytes;
    }
    throw std::runtime_error("song1.xm: no song in the resource directory " + directory.string());
}
