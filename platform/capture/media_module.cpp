// Loads the libav media writer module the first time a capture needs it.
#include <dlfcn.h>

#include <string>

#include "files/program_path.h"
#include "media_writer.h"

namespace {

constexpr const char* MODULE_NAME = "readme-intro-libav.so";

// The folder the running program lives in, with a trailing '/'.
std::string ProgramFolder()
{
    const std::string program = ProgramPath();
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the folder is empty.
    return program.substr(0, program.rfind('/') + 1);
}

using Open = MediaWriter* (*)(const char*, const MediaSettings*, std::string*);

// Tries beside the program first, then ../lib/readme-intro/. The module found stays loaded,
// because the function returned lives in it.
Open LoadModule(std::string* error)
{
    const std::string folder = ProgramFolder();
    std::string reasons;
    for (const std::string& candidate : {folder + MODULE_NAME, folder + "../lib/readme-intro/" + MODULE_NAME}) {
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto open = reinterpret_cast<Open>(dlsym(module, "OpenLibavMediaWriter")))
                return open;
        }
        // Reached when either dlopen or dlsym failed; dlerror is read now because the next attempt
        // would replace its message.
        reasons += std::string(reasons.empty() ? "" : "; ") + dlerror();
    }
    *error = std::string("the video writer ") + MODULE_NAME + " cannot be loaded (" + reasons + ")";
    return nullptr;
}

}  // namespace

std::unique_ptr<MediaWriter> OpenMediaWriter(const std::string& path, const MediaSettings& settings, std::string* error)
{
    // Both statics are set once, on the first call, so a failed load is not tried again and later
    // calls report the same reasons. The string comes first because LoadModule writes to it while
    // s_open is initialised.
    static std::string s_loadError;
    static const Open s_open = LoadModule(&s_loadError);
    if (!s_open) {
        *error = s_loadError;
        return nullptr;
    }
    return std::unique_ptr<MediaWriter>(s_open(path.c_str(), &settings, error));
}
