/*
 * Brings up what the presentation needs and takes it down again. InitDemo creates g_gfx first,
 * because the surfaces, page text and artwork are made through it. ShutdownDemo goes the other
 * way, releasing surfaces while g_gfx still exists, and nulls each pointer so that a partial start
 * or a second call finds nothing left to free.
 */
#include "demo.h"
#include "fractal.h"
#include "pages.h"
#include "release_files.h"

void InitDemo()
{
    try {
        g_gfx = new VorGFX(640, 480, 16, 1, 2);
    } catch (const DDInitException&) {
        // new has already freed the object's memory when its constructor threw.
        g_gfx = nullptr;
        // AbortDemo only posts the close, so the window goes later, when the message loop picks it
        // up.
        AbortDemo();
        return;
    }

    BuildSinTable();
    // Every frame reads the table; without it there is nothing to show.
    if (!g_sinTable) {
        AbortDemo();
        return;
    }
    InitFractal();

    g_gfx->CreateSurface(TEXT_W, TEXT_H, &g_textLayer);
    for (int i = 0; i < PAGE_COUNT; ++i)
        g_gfx->CreateSurface(TEXT_W, TEXT_H, &g_pages[i]);
    g_gfx->CreateSurface(ARTWORK_W, ARTWORK_H, &g_artwork);
    g_gfx->CreateSurface(TEXT_W, TEXT_H, &g_fadeFrom);
    g_gfx->CreateSurface(FRACTAL_W, FRACTAL_H, &g_fractal);

    for (int i = 0; i < PAGE_COUNT; ++i) {
        // Pixels left at 0 match the colour key RenderFrame sets, so the artwork shows between the
        // letters.
        g_gfx->ClearSurf(0, g_pages[i]);
        RenderPage(g_pages[i], README_FILE, i, LINES_PER_PAGE);
    }

    g_gfx->LoadPNG(ARTWORK_FILE, g_artwork);

    // FMOD wants the window before FSOUND_Init.
    FSOUND_SetHWND(g_hWnd);
    FSOUND_Init(44100, 32, 2);
    g_song = FMUSIC_LoadSong(MODULE_FILE);
    // A module that fails to load leaves g_song null, and the show runs without music.
    if (g_song)
        FMUSIC_PlaySong(g_song);

    g_timer.Start();
}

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
