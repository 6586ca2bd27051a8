// Loads the plug-in that holds the libav media writer, the first time a
// recording needs it.
#include <dlfcn.h>

#include <string>

#include "files/program_path.h"
#include "media_writer.h"

namespace {

constexpr const char* PLUGIN_NAME = "readme-intro-libav.so";

// The folder the running program lives in, with a trailing '/'.
std::string ProgramFolder()
{
    const std::string program = ProgramPath();
    // Without a '/', rfind gives npos, which plus 1 wraps to 0 and leaves an empty folder.
    return program.substr(0, program.rfind('/') + 1);
}

using Open = MediaWriter* (*)(const char*, const MediaSettings*, std::string*);

Open LoadPlugin(std::string* error)
{
    const std::string folder = ProgramFolder();
    std::string reasons;
    for (const std::string& candidate : {folder + PLUGIN_NAME, folder + "../lib/readme-intro/" + PLUGIN_NAME}) {
        // RTLD_NOW resolves every function at load, so a missing one fails here and not in the
        // middle of a recording.
        if (void* plugin = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto open = reinterpret_cast<Open>(dlsym(plugin, "OpenLibavMediaWriter")))
                return open;
        }
        // Reached when either the library or its entry point is not found; dlerror describes
        // whichever failed last.
        reasons += std::string(reasons.empty() ? "" : "; ") + dlerror();
    }
    *error = std::string("the video writer ") + PLUGIN_NAME + " cannot be loaded (" + reasons + ")";
    return nullptr;
}

}  // namespace

std::unique_ptr<MediaWriter> OpenMediaWriter(const std::string& path, const MediaSettings& settings, std::string* error)
{
    static std::string s_loadError;
    // Runs once, on the first call, and a failure is kept: later calls report the same reason
    // without trying again. s_loadError must be declared first, as LoadPlugin writes to it.
    static const Open s_open = LoadPlugin(&s_loadError);
    if (!s_open) {
        *error = s_loadError;
        return nullptr;
    }
    return std::unique_ptr<MediaWriter>(s_open(path.c_str(), &settings, error));
}
