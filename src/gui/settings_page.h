#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/workspace.h"
#endif

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QSlider;

namespace barvell::gui {

// The Settings tab. For now it shows the settings as the option file gave them, read-only.
class SettingsPage : public QWidget
{
    Q_OBJECT

  public:
    SettingsPage(app::Workspace& ws, QWidget* parent = nullptr);

    void RefreshFromWorkspace();
    void RefreshCaption();
    // Gives the named field the focus with its text selected (after a message about it).
    void FocusField(const QString& field);

  private:
    app::Workspace& m_ws;
    QLineEdit* m_bladeWidth = nullptr;
    QLineEdit* m_measure = nullptr;
    QCheckBox* m_costOptimize = nullptr;
    QCheckBox* m_bundleOptimize = nullptr;
    QLineEdit* m_minLength = nullptr;
    QLineEdit* m_offcutsPrefix = nullptr;
    QSlider* m_speed = nullptr;
    QLineEdit* m_printTitle = nullptr;
};

} // namespace barvell::gui
