/*
 * Owns the SDL host, video and sound as one block and lends them out as plain pointers, which hold
 * only while the SdlBackend lives.
 */
#include "sdl_backend.h"

#include "display_sdl.h"
#include "host_sdl.h"
#include "sound_sdl.h"
#include "video_sdl.h"

// host must stay declared before video, which is built from it and destroyed before it.
struct SdlBackend::Devices {
    explicit Devices(const ViewOptions& view) : host(view), video(host) {}

    SdlHost host;
    SdlVideo video;
    SdlSound sound;
};

SdlBackend::SdlBackend(const ViewOptions& view) : m_devices(std::make_unique<Devices>(view))
{
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::Start()
{
    return StartVideo(nullptr);
}

Backend SdlBackend::Parts()
{
    Backend parts;
    parts.host = &m_devices->host;
    parts.video = &m_devices->video;
    parts.sound = &m_devices->sound;
    return parts;
}

SdlHost& SdlBackend::HostPart()
{
    return m_devices->host;
}
