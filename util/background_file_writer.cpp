/*
 * Moves file writing to one worker thread, so that Write returns without waiting for the disk.
 * Write fills the single slot pending_, Run empties it and writes with mutex_ released, then
 * leaves the result in outcome_ for TakeOutcome. Both Run and Flush wait on changed_, hence
 * notify_all.
 */
#include "util/background_file_writer.h"

#include "util/replace_file.h"

#include <utility>

BackgroundFileWriter::BackgroundFileWriter() : thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundFileWriter::Write(const std::wstring& path, std::string text)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A job still waiting is replaced, even one for a different path: only the newest is
        // written.
        pending_.emplace(path, std::move(text));
    }
    changed_.notify_all();
}

void BackgroundFileWriter::Flush()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

std::optional<std::string> BackgroundFileWriter::TakeOutcome()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(outcome_, std::nullopt);
}

void BackgroundFileWriter::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || stopping_; });
        // Testing pending_ rather than stopping_ lets the destructor's join wait for a last queued
        // job to be written.
        if (!pending_) {
            return;  // stopping, nothing waits
        }
        const std::pair<std::wstring, std::string> job = std::move(*pending_);
        pending_.reset();
        // Set under the same lock that empties pending_, so Flush cannot mistake a job in progress
        // for none.
        writing_ = true;
        lock.unlock();
        std::string error;
        // Written again at every poll: no flush, a reader sees a whole file either way.
        const bool written = ReplaceFileWhole(job.first, job.second, error, FileFlush::kUnflushed);
        lock.lock();
        writing_ = false;
        // An empty string means success; nullopt means no write has finished since the last
        // TakeOutcome.
        outcome_ = written ? std::string() : (error.empty() ? std::string("cannot be written") : error);
        changed_.notify_all();
    }
}
