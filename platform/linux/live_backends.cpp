/*
 * Turns the table into a back end to run: a row holds a plain function that builds its type, and
 * the rows are walked until one starts.
 */
#include "live_backends.h"

#include "sdl/sdl_backend.h"

namespace {

template <class Windowed>
std::unique_ptr<WindowedBackend> Make(const ViewOptions& view)
{
    return std::make_unique<Windowed>(view);
}

}  // namespace

const std::vector<LiveBackendRow>& LiveBackends()
{
    static const std::vector<LiveBackendRow> s_rows = {
        {"sdl", Make<SdlBackend>},
    };
    return s_rows;
}

LiveBackend StartLiveBackend(const std::vector<LiveBackendRow>& rows, const ViewOptions& view)
{
    for (const LiveBackendRow& row : rows) {
        std::unique_ptr<WindowedBackend> backend = row.make(view);
        if (backend->Start())
            return {row.name, std::move(backend)};
    }
    // Made afresh, as the loop has already destroyed the one that failed.
    return {rows.front().name, rows.front().make(view)};
}
