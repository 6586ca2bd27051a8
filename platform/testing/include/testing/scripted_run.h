// Test-only: the whole program, WinMain and all, on a capture's back end, as
// a capture runs it (the same clock and the same keys), but keeping no frames
// and no sound. Linked into tests only.
//
// Threads: the caller's, which becomes the program's one thread.
#pragma once

#include <functional>
#include <vector>

#include <windows.h>

struct ScriptedKey {
    int ms = 0;           // on the program's clock; reaches it before the first frame at or after ms
    UINT virtualKey = 0;  // VK_LEFT, VK_RIGHT or VK_ESCAPE
};

struct ScriptedRun {
    int frames = 0;                             // the run ends with a close request once this many are drawn
    int fps = 50;                               // frame k is drawn at floor(k * 1000 / fps) ms
    std::vector<ScriptedKey> keys;              // in time order
    std::function<void(int frame)> afterFrame;  // called once each frame is flipped, frame from 0
};

// Runs WinMain under the script and returns its exit code. The back end in
// use before is in use again afterwards.
int RunScriptedForTesting(const ScriptedRun& run);
