#pragma once

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

// Pieces of an export made on worker threads and taken in order on the calling thread.
//
// make(i) runs for i = 0 .. count-1 on a few worker threads, at most a window of pieces ahead of
// the one the caller waits for, so memory stays small for a report of any length. take(i, result)
// runs on the calling thread in the order of i: it writes the piece and may report progress or
// throw to stop. A failure in make is rethrown on the calling thread; once either side throws,
// the workers take no further piece, and the call returns only after every worker has finished.
inline int exportWorkerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, 8u));
}

// Starts job on a thread of the exports' own at once. The threads are made as they are needed
// and are kept, waiting for the next job, until the process ends: a thread that ends runs the
// destructors of its thread-local objects, and in a MinGW build on Windows those of Qt's
// regular expressions (which the JPEG writer and the fonts use) free memory the runtime has
// already freed, which crashes the program. Throws std::system_error when no thread can be made.
void startExportWork(std::function<void()> job);

template <typename Result>
void runInOrder(int count, const std::function<Result(int)> &make, const std::function<void(int, Result &&)> &take,
                int workers = exportWorkerCount())
{
    if (count <= 0)
        return;
    workers = std::clamp(workers, 1, count);
    const int window = 2 * workers;

    std::mutex mutex;
    std::condition_variable changed;
    int claimed = 0; // pieces handed to workers
    int taken = 0;   // pieces handed to take
    bool stopped = false;
    std::exception_ptr failure;
    std::map<int, Result> made;

    auto work = [&] {
        for (;;) {
            int i;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stopped || claimed >= count || claimed < taken + window; });
                if (stopped || claimed >= count)
                    return;
                i = claimed++;
            }
            try {
                Result r = make(i);
                const std::lock_guard lock(mutex);
                made.emplace(i, std::move(r));
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                stopped = true;
            }
            changed.notify_all();
        }
    };

    // How many workers have not returned yet: shared with them, so that the last one to leave
    // may still signal after this call has returned and its own state is gone.
    struct Running
    {
        std::mutex mutex;
        std::condition_variable done;
        int workers = 0;
    };
    const auto running = std::make_shared<Running>();
    struct Waiter
    {
        Running &running;
        std::mutex &mutex;
        std::condition_variable &changed;
        bool &stopped;
        ~Waiter()
        {
            {
                const std::lock_guard lock(mutex);
                stopped = true;
            }
            changed.notify_all();
            std::unique_lock lock(running.mutex);
            running.done.wait(lock, [&] { return running.workers == 0; });
        }
    } waiter{*running, mutex, changed, stopped};
    for (int w = 0; w < workers; ++w) {
        {
            const std::lock_guard lock(running->mutex);
            ++running->workers;
        }
        try {
            startExportWork([&work, running] {
                work();
                const std::lock_guard lock(running->mutex);
                --running->workers;
                running->done.notify_all();
            });
        } catch (...) {
            const std::lock_guard lock(running->mutex);
            --running->workers;
            throw;
        }
    }

    for (int i = 0; i < count; ++i) {
        Result r;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return failure || made.count(i) > 0; });
            if (failure)
                std::rethrow_exception(failure);
            auto it = made.find(i);
            r = std::move(it->second);
            made.erase(it);
            taken = i + 1;
        }
        changed.notify_all();
        take(i, std::move(r));
    }
}
