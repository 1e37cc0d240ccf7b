#pragma once

#include "exchange/table_formats.h"

#include <QDialog>

#include <optional>

class QCheckBox;

namespace barvell::gui {

// The chooser of the table export (TFormExportFileTypeSelect): "CSV" or "EXCEL", and whether the
// column titles are written. The check box keeps its state for every later export, on either
// tab, for as long as the program runs; it starts unticked.
class TFormExportFileTypeSelect : public QDialog
{
    Q_OBJECT

  public:
    TFormExportFileTypeSelect(const QString& title, const QString& includeTitlesText,
                              QWidget* parent = nullptr);

    // Set by the button that closed the dialog; both cleared when it is shown.
    bool bIsTXTfile = false;
    bool bIsEXCELfile = false;
    bool IncludeColumnTitles() const;
    // The format the closing button chose; none when the dialog was cancelled.
    std::optional<exchange::TableFormatId> ChosenFormat() const;
    QCheckBox* CheckBoxExportColumnTitle() const { return m_titles; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QCheckBox* m_titles = nullptr;
};

} // namespace barvell::gui
