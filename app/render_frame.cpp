/*
 * Composes one frame from back to front: artwork, keyed text layer, page number, zoom window, then
 * the flip.
 */
#include "demo.h"
#include "fractal.h"
#include "pages.h"

void RenderFrame()
{
    g_gfx->Blt(g_gfx->BackBuffer, g_artwork);

    // During a fade FadeFrame has already blended into the text layer; copying the page here would
    // wipe that out.
    if (g_state == STATE_SHOW)
        g_gfx->Blt(g_textLayer, g_pages[g_page]);
    g_gfx->SetColorKey(0, 0, g_textLayer);
    g_gfx->BltKey(g_gfx->Rect(32, 100, 32 + TEXT_W, 100 + TEXT_H), g_gfx->BackBuffer, g_textLayer);

    DrawPageNumber(g_page, PAGE_COUNT);

    const unsigned int ms = static_cast<unsigned int>(g_timer.ElapsedMs());
    const float angle = static_cast<float>(static_cast<double>(ms) * static_cast<double>(1.0f / 3000.0f));
    // Maps a sine of -1 to 1 onto 0 to 1: a sine of 0 gives t = 0.5.
    const float t = static_cast<float>((static_cast<double>(FastSin(angle)) + 1.0) * 0.5);
    DrawFractal(g_fractal, t);
    g_gfx->Blt(g_gfx->Rect(15, 10, 15 + FRACTAL_W, 10 + FRACTAL_H), g_gfx->BackBuffer, g_fractal);

    g_gfx->Flip();
}
