// program_art.h: the program's own pictures, built into the binary so they
// can never go missing: the dialog's banner and the program icon.
//
// The pixels are generated at build time by tools/embedded_art (drawn with
// Cairo); rows run from the top of the picture down, with no padding.
#pragma once

struct EmbeddedPicture {
    int width;
    int height;
    int bytesPerPixel;  // 3: RGB, 4: RGBA (straight, not premultiplied alpha)
    const unsigned char* pixels;
};

// The setup dialog's banner: 315 x 100, RGB.
extern const EmbeddedPicture bannerPicture;
// The program icon: 32 x 32 and 16 x 16, RGBA.
extern const EmbeddedPicture largeIconPicture;
extern const EmbeddedPicture smallIconPicture;
