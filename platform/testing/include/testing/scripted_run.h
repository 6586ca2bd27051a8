// Test-only: the whole program, WinMain and all, on a host with no display,
// as a capture runs it, but keeping no frames. Linked into tests only.
//
// Threads: the caller's, which becomes the program's one thread.
#pragma once

#include <functional>

struct ScriptedRun {
    int frames = 0;       // the run ends with a close request once this many are drawn
    int turnEvery = 0;    // a key every turnEvery frames, Right, Right, Left, Left, ...; 0 for none
    int msPerFrame = 16;  // the program's clock advances this much a frame
    std::function<void(int frame)> afterFrame;  // called once each frame is flipped, frame from 0
};

// Runs WinMain under the script and returns its exit code.
int RunScriptedForTesting(const ScriptedRun& run);
