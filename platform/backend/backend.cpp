/*
 * Splits a Backend into its four parts, one for each layer, and gathers the parts in use back into
 * one value.
 */
#include "backend.h"

void UseBackend(const Backend& backend)
{
    UseHost(backend.host);
    UseClock(backend.clock);
    UseVideoOutput(backend.video);
    UseSoundDevice(backend.sound);
}

Backend CurrentBackend()
{
    Backend backend;
    backend.host = &CurrentHost();
    backend.clock = &CurrentClock();
    backend.video = CurrentVideoOutput();
    backend.sound = CurrentSoundDevice();
    return backend;
}
