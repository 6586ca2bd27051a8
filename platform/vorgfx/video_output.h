// Where the graphics object's frames go: the back end's video output. It
// opens the store of each graphics object, and hears when a frame has been
// shown, which is where a back end paces its frames or gives its host a turn.
//
// The back end the process entry chooses (backend/backend.h) hands its output
// over with UseVideoOutput; on Windows the program file does so before
// WinMain. Until then there is none, and a graphics object cannot start.
//
// Threads: the program's one thread, like VorGFX.
#pragma once

#include <memory>
#include <string>

#include "surface_store.h"

class VideoOutput {
public:
    virtual ~VideoOutput() = default;

    // The store of a graphics object with a width x height back buffer (each
    // 1 to MAX_SURFACE_SIDE), in the program's window, which is already
    // shown. NULL, with *error saying why, when the output cannot start.
    virtual std::unique_ptr<SurfaceStore> OpenStore(int width, int height, std::string* error) = 0;

    // Called by Flip after the store has presented a frame, with the strings
    // the frame shows and where (none where the store cannot tell); a back
    // end that paces frames, hands its thread to a host or lays the text out
    // for people and their tools does it here.
    virtual void FrameShown(const std::vector<DrawnText>& text) { (void)text; }
};

// Hands over the output of the chosen back end; NULL for none. Graphics
// objects constructed from then on use it.
void UseVideoOutput(VideoOutput* output);

// The output in use; NULL when none has been handed over.
VideoOutput* CurrentVideoOutput();
