#pragma once

#include <QDialog>

class QTimer;

namespace barvell::gui {

// The start-up splash (TComeInForm): the application title and its version, modal, closed by
// its timer at the first tick (about one second).
class ComeInForm : public QDialog
{
    Q_OBJECT

  public:
    explicit ComeInForm(QWidget* parent = nullptr);

    int m_second = 0;

  private:
    void Timer1Timer();
    QTimer* m_timer = nullptr;
};

} // namespace barvell::gui
