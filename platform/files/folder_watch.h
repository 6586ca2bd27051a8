// Changes to some files of one folder, as the user saves them: --watch asks
// after each pass of the program's loop whether to start the program again.
// A save is often a burst (an editor truncates, writes in pieces, renames a
// temporary file into place), so a burst counts once, when the folder has been
// quiet for a moment after it.
//
// Linux only (inotify). Threads: one at a time; nothing runs in the
// background, the watch is only looked at when asked.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "file_changes.h"

class FolderWatch : public FileChanges {
public:
    // Quiet this long after the last change before a burst counts: longer
    // than the pauses of an editor's save, short against the second a viewer
    // waits for it.
    static constexpr std::chrono::milliseconds QUIET{150};

    FolderWatch() = default;
    ~FolderWatch() override;
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Starts watching the files named (names only, no folders) in folder:
    // written, made, renamed into place or away, removed. false, with the
    // reason in *error, when the folder cannot be watched.
    bool Start(const std::string& folder, const std::vector<std::string>& names, std::string* error);

    // Without waiting: true once, when a burst of changes has ended QUIET
    // ago, adding the names it touched to *names when given (every name when
    // inotify lost events); false while none has, or one is still going on.
    bool Changed(std::vector<std::string>* names = nullptr) override;

private:
    using Clock = std::chrono::steady_clock;

    // Takes what inotify has; true when a watched name was among it.
    bool Drain();
    void Touched(const std::string& name);

    int m_fd = -1;
    std::vector<std::string> m_names;
    bool m_pending = false;
    std::vector<std::string> m_touched;  // by the burst going on
    Clock::time_point m_last;
};
