/*
 * Shows a frameless, modal splash with the application title and version, and closes it from a
 * one-second timer.
 */
#include "gui/come_in_form.h"

#include "app/startup.h"
#include "gui/caption_apply.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace barvell::gui {

ComeInForm::ComeInForm(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("TComeInForm");
    setModal(true);
    auto* title = new QLabel(Qs(app::ApplicationTitle), this);
    title->setObjectName("Label1");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("Version ") + Qs(app::VersionText), this);
    version->setObjectName("Label4");
    version->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(48, 36, 48, 36);
    layout->addWidget(title);
    layout->addWidget(version);
    setStyleSheet("QDialog { border: 1px solid palette(mid); }");

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &ComeInForm::Timer1Timer);
    m_timer->start();
}

void ComeInForm::Timer1Timer()
{
    // m_second starts at 0, so the first tick makes it 1 and closes the splash. A caller that sets
    // it negative before the first tick delays the closing: -2 closes at the third tick.
    ++m_second;
    if (m_second > 0) {
        // The timer is stopped before accepting, so no further tick runs the handler again.
        m_timer->stop();
        accept();
    }
}

} // namespace barvell::gui
