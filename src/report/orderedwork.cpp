#include "report/orderedwork.h"

#include <deque>

namespace {

class ExportThreads final
{
public:
    void start(std::function<void()> job)
    {
        const std::lock_guard lock(m_mutex);
        // Every job starts at once: a thread more where none waits for it.
        if (m_idle <= int(m_jobs.size()))
            std::thread([this] { serve(); }).detach();
        m_jobs.push_back(std::move(job));
        m_queued.notify_one();
    }

private:
    [[noreturn]] void serve()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_queued.wait(lock, [&] { return !m_jobs.empty(); });
            --m_idle;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr;
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<std::function<void()>> m_jobs;
    int m_idle = 0; // threads waiting for a job
};

} // namespace

void startExportWork(std::function<void()> job)
{
    // Never destroyed: its threads wait in it until the process ends.
    static ExportThreads *const threads = new ExportThreads;
    threads->start(std::move(job));
}
