#include "crossfade.h"
#include "demo.h"

static const int FIRST_PAGE = 0;
static const int LAST_PAGE = PAGE_COUNT - 1;

// The snapshot is taken from the page's own surface, never from the text
// layer, whatever a running fade has left there.
static void TurnTo(int page)
{
    g_gfx->Blt(g_fadeFrom, g_pages[g_page]);
    g_page = page;
    g_state = STATE_FADE;
}

void NextPage()
{
    if (g_page >= LAST_PAGE || !g_gfx)
        return;
    TurnTo(g_page + 1);
}

void PrevPage()
{
    if (g_page <= FIRST_PAGE || !g_gfx)
        return;
    TurnTo(g_page - 1);
}

void FadeFrame()
{
    if (g_fadeCount != 0) {
        const double weight = static_cast<double>(1.0f) - static_cast<double>(g_fadeCount) * static_cast<double>(0.1f);
        CrossFade(g_textLayer, g_fadeFrom, g_pages[g_page], weight);
        --g_fadeCount;
    } else {
        g_state = STATE_SHOW;
        g_fadeCount = FADE_FRAMES;
    }
    RenderFrame();
}
