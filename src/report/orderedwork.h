#pragma once

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Pieces of an export made on worker threads and taken in order on the calling thread.
//
// make(i) runs for i = 0 .. count-1 on a few threads of the export's own, at most a window of
// pieces ahead of the one the caller waits for, so memory stays small for a report of any
// length. take(i, result) runs on the calling thread in the order of i: it writes the piece and
// may report progress or throw to stop. A failure in make is rethrown on the calling thread; once
// either side throws, the workers take no further piece, and the call returns only after every
// worker has finished.
inline int exportWorkerCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, 8u));
}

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

    std::vector<std::thread> threads;
    struct Joiner
    {
        std::vector<std::thread> &threads;
        std::mutex &mutex;
        std::condition_variable &changed;
        bool &stopped;
        ~Joiner()
        {
            {
                const std::lock_guard lock(mutex);
                stopped = true;
            }
            changed.notify_all();
            for (std::thread &t : threads)
                t.join();
        }
    } joiner{threads, mutex, changed, stopped};
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(work);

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
