#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/job.h"
#endif

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>

class QThread;
class QTimer;

namespace barvell::gui {

// Runs the engine part of a job (app::RunJob) on a worker thread (TMyThread). The worker only
// counts progress steps; a timer on the user-interface thread reads the count at a bounded rate
// (ProgressChanged). Finished is delivered on the user-interface thread once the worker has
// ended. Stop asks the worker to give up at its next progress step and waits for it.
class JobRunner : public QObject
{
    Q_OBJECT

  public:
    static constexpr int ProgressMaximum = 1024;

    explicit JobRunner(QObject* parent = nullptr);
    ~JobRunner() override;

    // The engine part a job runs; app::RunJob unless replaced (tests stand in a job of their own).
    using JobFunction = std::function<app::JobResult(const app::JobInput&, const app::JobProgress&)>;
    void SetJobFunction(JobFunction job) { m_job = std::move(job); }

    bool Running() const { return m_thread != nullptr; }
    void Start(app::JobInput input);
    // The Stop command: the planning ends early and Finished brings the best plan found by then
    // (its result marked Stopped).
    void RequestStop();
    bool StopRequested() const { return m_stopSource && m_stopSource->stop_requested(); }
    // Stops a running job; its result is dropped (Finished is not sent). The worker is asked to
    // give up at its next progress step and waited for up to graceMs; a worker still busy after
    // that is left to end on its own (it touches nothing of the window) and counts in
    // AbandonedWorkers until it does.
    void Stop(int graceMs = DefaultStopGraceMs);
    static constexpr int DefaultStopGraceMs = 1500;
    // Workers left running by Stop: the program ends without waiting for them.
    static int AbandonedWorkers();

  signals:
    // Position of the progress bar, 0 to ProgressMaximum.
    void ProgressChanged(int position);
    void Finished(barvell::app::JobResult result);

  private:
    void PollProgress();
    void OnThreadFinished();

    QThread* m_thread = nullptr;
    QTimer* m_timer = nullptr;
    std::shared_ptr<app::JobResult> m_result;
    std::shared_ptr<std::atomic<int>> m_steps;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<std::stop_source> m_stopSource;
    int m_shown = -1;
    JobFunction m_job;
};

} // namespace barvell::gui
