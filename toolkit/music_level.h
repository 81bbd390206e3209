// music_level.h: how loud the music is right now, from the engine's spectrum.
//
// The opening pulses with it twice: the frame's grey background and the
// brightness of the grid lines. Both must read the same number, so both call
// this. Needs the song started (brvPlaySong); silence gives 0.
#pragma once

// The spectrum's 512 magnitudes summed over all but the last bin, times 1/32.
float musicLevel();
