#pragma once
// Replaces a file whole (replace_file.h) on a thread of its own, so that a poll of the monitor
// does not wait for the disk: a collector's metrics file is rewritten after every poll, and the
// replacement costs the user-interface thread more under Wine than the poll itself. The newest
// text wins: one that waits is replaced by the next. One thread for the writer's life.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class BackgroundFileWriter {
public:
    BackgroundFileWriter();
    // Writes what waits, then ends the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Returns at once; the file is replaced soon after.
    void Write(const std::wstring& path, std::string text);
    // Waits until nothing waits.
    void Flush();
    // How the newest replacement ended since the last call: nothing when none ended since; an
    // empty text when it succeeded, else why it failed.
    std::optional<std::string> TakeOutcome();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::pair<std::wstring, std::string>> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    std::optional<std::string> outcome_;
    std::thread thread_;  // last: it starts once the rest is there
};
