// The graphics object's life and its two ways of showing a frame, on
// whichever display host the process entry chose.
#include "vorgfx.h"

#include <cstdio>

#include "gdi/device_context.h"
#include "vorgfx_display.h"
#include "win32/window_registry.h"

namespace {

DisplayHost* g_displayHost = nullptr;

[[noreturn]] void FailStart(const char* why)
{
    std::fprintf(stderr, "VorGFX: the display cannot start: %s\n", why);
    throw DDInitException();
}

}  // namespace

DisplayHost& CurrentDisplayHost()
{
    return g_displayHost ? *g_displayHost : LiveDisplayHost();
}

void UseDisplayHost(DisplayHost& host)
{
    g_displayHost = &host;
}

VorDisplay::~VorDisplay()
{
    for (auto& entry : surfaces)
        FreeSurface(std::move(entry.second));
    surfaces.clear();
    FreeSurface(std::move(backBuffer));
    output.reset();
}

VorGFX::VorGFX(WORD width, WORD height, BYTE bpp, WORD, BYTE)
    : BackBuffer(nullptr), LockedMem(nullptr), LockedPitch(0), m_screenX(width), m_screenY(height), m_bpp(bpp),
      m_display(nullptr)
{
    if (bpp != 16)
        FailStart("only 16 bits per pixel are supported");
    if (!NewestHostWindow())
        FailStart("there is no window");

    auto display = std::make_unique<VorDisplay>();
    display->backBuffer = NewSurface(width, height);
    if (!display->backBuffer)
        FailStart("the display size is out of range");
    const char* error = "unknown reason";
    display->output = CurrentDisplayHost().Open(width, height, &error);
    if (!display->output)
        FailStart(error);

    BackBuffer = display->backBuffer.get();
    m_display = display.release();
}

VorGFX::~VorGFX()
{
    delete m_display;
}

void VorGFX::Flip()
{
    m_display->output->Present(*m_display->backBuffer);
}

void VorGFX::WindowMoved()
{
    m_display->output->PresentAgain();
}
