// The start-up benchmark's yardstick for the show's window: the least an
// SDL 2 program does to show OpenGL frames, in a 1024 x 768 window with 4
// samples. Each frame clears, sets the title the way the show does and
// swaps; it runs until it is closed or stopped.
#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <stdio.h>

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "minimal GL window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    SDL_Window* window = SDL_CreateWindow("Minimal GL window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024,
                                          768, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "minimal GL window: %s\n", SDL_GetError());
        return 1;
    }
    for (int frame = 1;; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        char title[64];
        snprintf(title, sizeof title, "Time: %f s | FPS: %0.2f", frame / 60.0, 60.0);
        SDL_SetWindowTitle(window, title);
        SDL_GL_SwapWindow(window);
        SDL_Delay(10);
    }
}
