/*
 * Hands a file to the desktop's opener without blocking: xdg-open runs in a QProcess parented to
 * owner, and its signals are handled later on the event loop. A crash or a non-zero exit reports
 * the last line of output. A run that can't start falls back to QDesktopServices. Each outcome
 * ends by scheduling the process for deletion.
 */
#include "gui/desktop_open.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace barvell::gui {

void OpenWithDesktop(QObject* owner, const QString& file, std::function<void(const QString& reason)> failed)
{
    auto* opener = new QProcess(owner);
    // Merged channels let readAll below see what xdg-open wrote to standard error as well.
    opener->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(
        opener, &QProcess::finished, opener, [opener, failed](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0) {
                const QStringList lines =
                    QString::fromLocal8Bit(opener->readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                failed(lines.isEmpty() ? QString() : lines.back().trimmed());
            }
            opener->deleteLater();
        });
    // Without xdg-open, Qt's own way to the desktop is the last resort.
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, file, failed](QProcess::ProcessError error) {
                         // Other errors such as a crash also arrive through finished, which
                         // reports them; acting on them here would report twice.
                         if (error != QProcess::FailedToStart)
                             return;
                         if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
                             failed(QString());
                         opener->deleteLater();
                     });
    opener->start(QStringLiteral("xdg-open"), {file});
}

} // namespace barvell::gui
