// engine_internal.h: how the engine's own parts reach each other.
// Not for the show's code: it includes brenvalis.h only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace KORVANE_BRENVALIS {

// Asks SDL for its offscreen video driver where it has one (offscreen_video_*.cpp).
void selectOffscreenVideo();
// Set by brvInitDummyEx: whether the viewer asked for sound.
void setSoundWanted(bool wanted);
// The full path of a file in the resource directory.
std::string resourcePath(const std::string& name);
// Whether anything by that name is in the resource directory, even a broken link.
bool resourceEntryExists(const std::string& name);
// Every name in the resource directory, sorted; throws an engine failure if it cannot be listed.
std::vector<std::string> listResourceDirectory();
// Reads a whole resource file; throws an engine failure naming it when it is
// not a regular file, is larger than sizeLimit bytes or cannot be read.
std::vector<char> readResource(const std::string& name, size_t sizeLimit = SIZE_MAX);
// The same for a file of `directory`: for a thread that must not read the
// resource directory's name while brvReadDir may set it.
std::vector<char> readResourceIn(const std::string& directory, const std::string& name, size_t sizeLimit);

// Clears what lies around the picture to black (window.cpp), so the frame's
// own clear colour never shows there; brvEndFrame calls it.
void blackenBars();
// Warns on stderr about every picture of the directory that could not be
// used; called once the scenes looked up theirs, so these are ones nobody draws.
void warnAboutUnusablePictures();

// Releases, called by brvShutDown in this order.
void stopDecodingPictures();
void releaseEffects();
void releaseMusic();
void releaseTextures();

}  // namespace KORVANE_BRENVALIS
