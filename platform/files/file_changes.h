// Changes to some files, as whatever follows them reports them: a folder
// followed on disk (folder_watch.h) under --watch, the files a studio page is
// given in a browser. The watch host (watch/watch_host.h) asks after each
// pass of the program's loop whether to start the program again.
//
// Threads: the program's one thread; nothing runs in the background.
#pragma once

#include <string>
#include <vector>

class FileChanges {
public:
    virtual ~FileChanges() = default;

    // Without waiting: true once for each change that has ended, adding the
    // names of the files it touched to *names when given; false while none has.
    virtual bool Changed(std::vector<std::string>* names) = 0;
};
