#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/startup.h"
#include "captions/caption_table.h"
#endif

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace barvell::gui {

// The save dialog of shut-down (TFormSaveSelectGrids): one box per table, starting with the
// remembered choices; its confirm button closes it and the boxes decide; Cancel, Esc and its
// close box reject it: the window is not closed.
class SaveSelectGrids : public QDialog
{
    Q_OBJECT

  public:
    SaveSelectGrids(const captions::CaptionTable& captions, const app::SaveChoices& initial,
                    QWidget* parent = nullptr);

    app::SaveChoices Choices() const;
    QCheckBox* SheetsBox() const { return m_sheets; }
    QCheckBox* PartsBox() const { return m_parts; }
    QPushButton* CancelButton() const { return m_cancel; }

  private:
    QCheckBox* m_sheets = nullptr;
    QCheckBox* m_parts = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace barvell::gui
