#include "gui/job_runner.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace barvell::gui {

namespace {
// Thrown from the progress callback when the job is to stop; the job turns it into a failure,
// which the runner drops.
struct JobStopped : std::runtime_error
{
    JobStopped() : std::runtime_error("stopped") {}
};
} // namespace

JobRunner::JobRunner(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<barvell::app::JobResult>("barvell::app::JobResult");
    m_timer = new QTimer(this);
    m_timer->setInterval(50); // at most 20 repaints of the bar a second
    connect(m_timer, &QTimer::timeout, this, &JobRunner::PollProgress);
}

JobRunner::~JobRunner()
{
    Stop();
}

void JobRunner::Start(app::JobInput input)
{
    if (m_thread)
        return;
    m_result = std::make_shared<app::JobResult>();
    m_steps = std::make_shared<std::atomic<int>>(0);
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_shown = -1;
    auto result = m_result;
    auto steps = m_steps;
    auto stop = m_stop;
    m_stopSource = std::make_shared<std::stop_source>();
    const std::stop_token token = m_stopSource->get_token();
    JobFunction job =
        m_job ? m_job : JobFunction([token](const app::JobInput& in, const app::JobProgress& progress) {
            return app::RunJob(in, progress, token);
        });
    m_thread = QThread::create([input = std::move(input), result, steps, stop, job]() {
        const app::JobProgress progress = [steps, stop](engine::ProgressStep step) {
            if (stop->load())
                throw JobStopped();
            if (step == engine::ProgressStep::Full)
                steps->store(ProgressMaximum);
            else if (steps->load() < ProgressMaximum)
                steps->fetch_add(1);
        };
        try {
            *result = job(input, progress);
        } catch (const std::exception&) {
            // Only a stop ends up here: RunJob turns every other exception into its JobError.
        }
    });
    m_thread->setObjectName("TMyThread");
    connect(m_thread, &QThread::finished, this, &JobRunner::OnThreadFinished, Qt::QueuedConnection);
    m_timer->start();
    m_thread->start();
}

namespace {
std::atomic<int> s_abandoned{0};
}

int JobRunner::AbandonedWorkers()
{
    return s_abandoned.load();
}

void JobRunner::RequestStop()
{
    if (m_thread && m_stopSource)
        m_stopSource->request_stop();
}

void JobRunner::Stop(int graceMs)
{
    if (!m_thread)
        return;
    m_stopSource->request_stop();
    m_stop->store(true);
    m_timer->stop();
    disconnect(m_thread, nullptr, this, nullptr);
    if (m_thread->wait(QDeadlineTimer(graceMs))) {
        delete m_thread;
    } else {
        // A step of the job that does not look at the stop request: the window goes on without
        // it. The worker holds its own copies of everything it uses and deletes itself at its end.
        QThread* worker = m_thread;
        worker->setParent(nullptr);
        ++s_abandoned;
        connect(worker, &QThread::finished, worker, [worker] {
            --s_abandoned;
            worker->deleteLater();
        });
    }
    m_thread = nullptr;
    m_result.reset();
}

void JobRunner::PollProgress()
{
    if (!m_steps)
        return;
    const int position = std::min(m_steps->load(), ProgressMaximum);
    if (position != m_shown) {
        m_shown = position;
        emit ProgressChanged(position);
    }
}

void JobRunner::OnThreadFinished()
{
    if (!m_thread)
        return;
    PollProgress();
    m_timer->stop();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    app::JobResult result = std::move(*m_result);
    m_result.reset();
    emit Finished(std::move(result));
}

} // namespace barvell::gui
