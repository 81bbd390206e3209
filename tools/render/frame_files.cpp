/*
 * Names the numbered frames and finds them again by pattern; the six-digit padding in one function
 * and the six or more digits accepted by the other must change together.
 */
#include "tools/render/frame_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

std::string frameFileName(int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return name;
}

std::vector<std::string> frameFilesIn(const std::string& directory) {
    static const std::regex kFrameName(R"(frame_[0-9]{6,}\.png)");
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, kFrameName)) names.push_back(name);
    }
    // Text order equals frame order up to frame 999999; a seven-digit frame_1000000.png sorts
    // before frame_999999.png.
    std::sort(names.begin(), names.end());
    return names;
}
