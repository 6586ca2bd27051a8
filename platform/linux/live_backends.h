// The live back ends of the Linux program: one row for each windowed back
// end the build has. Unless it records a capture, the process entry runs the
// program on one of them (under --watch, with the watch host around its host).
//
// The rows are tried in the table's order, and the first whose back end
// starts runs the program; one that does not start is dropped before the
// next is made. When none starts, the first row's runs unstarted, and its
// first window says why it cannot show: without a display the program ends
// at once, with 0. A new back end is a folder of its own and one row here.
#pragma once

#include <memory>
#include <vector>

#include "windowed/window_scale.h"
#include "windowed/windowed_backend.h"

struct LiveBackendRow {
    const char* name;  // its folder's
    std::unique_ptr<WindowedBackend> (*make)(const ViewOptions& view);
};

// The rows, in the order they are tried.
const std::vector<LiveBackendRow>& LiveBackends();

struct LiveBackend {
    const char* name = nullptr;  // the row's
    std::unique_ptr<WindowedBackend> backend;
};

// The back end that runs, as the table's order decides it, from rows, of
// which there is at least one.
LiveBackend StartLiveBackend(const std::vector<LiveBackendRow>& rows, const ViewOptions& view);
