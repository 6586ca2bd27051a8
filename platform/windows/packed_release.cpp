// The folder the program runs in, entered before WinMain runs. A packed
// player: the release appended to this program file (pack/payload.h) is
// written into a folder of its own in the user's temporary folder, and the
// program runs in that folder, so that it shows the packed release wherever
// it was started, even beside other release files; the folder goes again at
// exit. A program file with no payload, or a broken one, runs in the folder
// that is its one argument, as Explorer starts a program with a folder
// dropped on it; with any other arguments, or none, where it was started.
//
// It is a static object of the program file, so that it runs before the
// program's own WinMain, which this platform does not call.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "pack/payload.h"

namespace {

std::wstring ProgramFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool ReadAt(HANDLE file, LONGLONG offset, void* into, DWORD size)
{
    LARGE_INTEGER at;
    at.QuadPart = offset;
    DWORD read = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ReadFile(file, into, size, &read, nullptr) &&
           read == size;
}

bool ReadPackedFiles(std::vector<PackedFile>* files)
{
    const std::wstring self = ProgramFile();
    HANDLE file = CreateFileW(self.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool read = false;
    LARGE_INTEGER size;
    std::uint8_t trailer[PAYLOAD_TRAILER_SIZE];
    if (GetFileSizeEx(file, &size) && size.QuadPart >= static_cast<LONGLONG>(PAYLOAD_TRAILER_SIZE) &&
        ReadAt(file, size.QuadPart - PAYLOAD_TRAILER_SIZE, trailer, PAYLOAD_TRAILER_SIZE)) {
        const std::uint32_t payloadSize = PayloadSize(trailer);
        const LONGLONG start = size.QuadPart - PAYLOAD_TRAILER_SIZE - payloadSize;
        std::vector<std::uint8_t> entries(payloadSize);
        read = payloadSize > 0 && start >= 0 && ReadAt(file, start, entries.data(), payloadSize) &&
               ReadPayload(entries.data(), entries.size(), trailer, files);
    }
    CloseHandle(file);
    return read;
}

// The folder the command line names as the program's one argument; empty
// where it names no folder, or more than one argument.
std::wstring FolderArgument()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return std::wstring();
    std::wstring folder;
    if (count == 2) {
        const DWORD attributes = GetFileAttributesW(arguments[1]);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            folder = arguments[1];
    }
    LocalFree(arguments);
    return folder;
}

std::wstring Wide(const std::string& plain)
{
    return std::wstring(plain.begin(), plain.end());
}

class PackedRelease {
public:
    PackedRelease()
    {
        std::vector<PackedFile> files;
        if (!ReadPackedFiles(&files) || !MakeFolder()) {
            const std::wstring dropped = FolderArgument();
            if (!dropped.empty())
                SetCurrentDirectoryW(dropped.c_str());
            return;
        }
        for (const PackedFile& packed : files) {
            const std::wstring path = m_folder + L"\\" + Wide(packed.name);
            HANDLE file =
                CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
            if (file == INVALID_HANDLE_VALUE)
                continue;
            m_files.push_back(path);
            DWORD written = 0;
            const bool whole =
                WriteFile(file, packed.data.data(), static_cast<DWORD>(packed.data.size()), &written, nullptr) &&
                written == packed.data.size();
            CloseHandle(file);
            // A file cut short would show as a broken one; better none.
            if (!whole)
                DeleteFileW(path.c_str());
        }
        SetCurrentDirectoryW(m_folder.c_str());
    }

    ~PackedRelease()
    {
        if (m_folder.empty())
            return;
        // The folder cannot go while it is the current one.
        SetCurrentDirectoryW(m_parent.c_str());
        for (const std::wstring& path : m_files)
            DeleteFileW(path.c_str());
        RemoveDirectoryW(m_folder.c_str());
    }

    PackedRelease(const PackedRelease&) = delete;
    PackedRelease& operator=(const PackedRelease&) = delete;

private:
    // A new folder in the temporary folder, named for this process.
    bool MakeFolder()
    {
        wchar_t temporary[MAX_PATH + 1];
        const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
        if (length == 0 || length > MAX_PATH)
            return false;
        m_parent.assign(temporary, length);
        const std::wstring base = m_parent + L"readme-intro-" + std::to_wstring(GetCurrentProcessId());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::wstring folder = attempt == 0 ? base : base + L"-" + std::to_wstring(attempt);
            if (CreateDirectoryW(folder.c_str(), nullptr)) {
                m_folder = folder;
                return true;
            }
        }
        return false;
    }

    std::wstring m_parent;
    std::wstring m_folder;
    std::vector<std::wstring> m_files;
};

PackedRelease g_packedRelease;

}  // namespace
