#include "backend.h"

#include "win32/window_registry.h"

namespace {

// Constant-initialised: the program's stopwatch reads the counter during
// static initialisation, before any dynamic initialiser here could run.
Backend g_backend;
bool g_chosen = false;

}  // namespace

Backend LiveBackend()
{
    Backend live;
    live.host = &LiveHost();
    live.display = &LiveDisplay();
    live.sound = &LiveSoundDevice();
    return live;
}

const Backend& CurrentBackend()
{
    if (!g_chosen)
        UseBackend(LiveBackend());
    return g_backend;
}

void UseBackend(const Backend& backend)
{
    g_backend = backend;
    g_chosen = true;
}

Host& CurrentHost()
{
    return *CurrentBackend().host;
}

SoundDevice& CurrentSoundDevice()
{
    return *CurrentBackend().sound;
}

std::unique_ptr<SurfaceStore> OpenSurfaceStore(int width, int height, std::string* error)
{
    HostWindow* window = NewestHostWindow();
    if (!window) {
        *error = "there is no window";
        return nullptr;
    }
    return CurrentBackend().display->OpenStore(window, width, height, error);
}
