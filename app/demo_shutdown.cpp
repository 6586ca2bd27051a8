/*
 * Releases the music, the surfaces and the graphics object, in that order. Each pointer is tested
 * before use and nulled afterwards, so a second call skips what the first one freed.
 */
#include "demo.h"

static void ReleaseSurface(IDirectDrawSurface7*& surface)
{
    if (g_gfx && surface)
        g_gfx->ReleaseSurface(surface);
    surface = nullptr;
}

void ShutdownDemo()
{
    if (g_song) {
        if (FMUSIC_IsPlaying(g_song))
            FMUSIC_StopSong(g_song);
        FMUSIC_FreeSong(g_song);
        g_song = nullptr;
    }
    FSOUND_Close();

    ReleaseSurface(g_textLayer);
    for (int i = 0; i < PAGE_COUNT; ++i)
        ReleaseSurface(g_pages[i]);
    ReleaseSurface(g_artwork);
    ReleaseSurface(g_fadeFrom);
    ReleaseSurface(g_fractal);

    // Deleted after the surfaces, since ReleaseSurface goes through it.
    if (g_gfx) {
        delete g_gfx;
        g_gfx = nullptr;
    }

    FreeSinTable();
}

void AbortDemo()
{
    ShutdownDemo();
    PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
}
