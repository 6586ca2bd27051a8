// The sound device in a browser page, on Web Audio. A page without threads
// cannot be asked for samples from elsewhere, so the device mixes on the
// program's thread: once a frame, after the page has had its turn, it mixes
// as much as keeps the sound a little ahead of what the page plays.
//
// Browsers let a page play sound only after the viewer's first key or click.
// Until then the song goes on in time and what is mixed is dropped, so the
// sound starts from where the song is then.
#pragma once

// Tops up what is queued for Web Audio; nothing while no device is open.
// Called by the display once a frame.
void TopUpWebAudio();
