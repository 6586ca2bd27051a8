/*
 * Picks a renderer for a window, then a texture format that suits it. Without a driver hint,
 * MakeRenderer goes from the cheap test to the dear one: a look for a render node, then an
 * accelerated renderer, then the name OpenGL gives itself. Whichever step fails, it ends at SDL's
 * software renderer.
 */
#include "renderer_sdl.h"

#include <cstring>
#include <filesystem>

namespace {

// True for OpenGL that the processor draws: asked of the renderer's own
// context, which SDL makes current when the renderer is made.
bool DrawsInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    // Comparing six characters also takes in "opengles2". A renderer of any other kind counts as
    // not drawn in software.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL, so this code needs no OpenGL header or library of its own.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int GL_RENDERER = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name)
        return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, software))
            return true;
    return false;
}

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window)
{
    // The window's own framebuffer (X11 shared memory), not one emulated
    // through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool MayHaveGpu()
{
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        return false;
    // With an error code, a missing /dev/dri gives an empty range instead of an exception.
    std::error_code ec;
    // rfind from position 0 tests the start of the name: "renderD128" passes, "card0" does not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

SDL_Renderer* MakeRenderer(SDL_Window* window)
{
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        return SDL_CreateRenderer(window, -1, 0);
    if (!MayHaveGpu())
        return MakeSoftwareRenderer(window);
    // The try without vsync is reached only when no renderer with vsync could be made.
    for (Uint32 flags :
         {Uint32{SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC}, Uint32{SDL_RENDERER_ACCELERATED}}) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            if (!DrawsInSoftware(renderer))
                return renderer;
            // Destroyed first, because a window holds one renderer at a time. The loop ends here,
            // as dropping vsync would not change who does the drawing.
            SDL_DestroyRenderer(renderer);
            break;
        }
    }
    return MakeSoftwareRenderer(window);
}

Uint32 TextureFormat(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return SDL_PIXELFORMAT_RGB565;
    // A pass of its own, so that RGB565 wins even when the renderer lists a 32-bit format before
    // it.
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB565)
            return SDL_PIXELFORMAT_RGB565;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB888 || info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888)
            return info.texture_formats[i];
    return SDL_PIXELFORMAT_RGB565;
}
