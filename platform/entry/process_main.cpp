#include <string>

#include <windows.h>

int main(int argc, char** argv)
{
    // WinMain takes the command line without the program name, as one string.
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            cmdLine += ' ';
        cmdLine += argv[i];
    }
    return WinMain(nullptr, nullptr, cmdLine.data(), SW_SHOWDEFAULT);
}
