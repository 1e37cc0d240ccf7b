#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/label_data.h"
#include "app/workspace.h"
#include "data/outcome.h"
#include "printing/label_layout.h"
#include "printing/label_scheme.h"
#include "printing/label_sheet.h"
#include "printing/label_table.h"
#include "printing/printer_setup.h"
#endif

#include <QDialog>
#include <QString>

#include <filesystem>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace barvell::gui {

class LabelPreview;

// The label dialog: a data table of one row per label, the sheet fields, two title bands, a
// layout of up to 5 x 4 cells, a preview, the nine label schemes of "default.opt", and Print All /
// Print Selected on the program's printer from any start position of the first sheet. One
// instance lives for the whole run; a caller fills it (SetLabelData, SetSchemeIndex) and shows
// it modally; on show it loads the selected scheme.
class TFormPrintLabel : public QDialog
{
    Q_OBJECT

  public:
    // The label schemes are kept in the start folder's option file; prints to a file start there.
    TFormPrintLabel(app::SettingsState& settings, std::filesystem::path startFolder,
                    QWidget* parent = nullptr);
    ~TFormPrintLabel() override;

    // RefreshPrintLabelCaption: the texts of the caption table; rebuilds the scheme list with no
    // scheme selected.
    void RefreshPrintLabelCaption();
    // The column list and the rows (the sort state stays; Distinct is enabled again).
    void SetLabelData(const app::LabelData& data);
    // The scheme list's selection (-1: none; outside the nine names selects none).
    void SetSchemeIndex(int index);
    int SchemeIndex() const;

    // onchangeLabelScheme: loads the selected slot from "default.opt" of the start folder.
    void onchangeLabelScheme();
    // ButtonSaveLabelSchemeClick: saves the dialog into the selected slot; nothing without one.
    void ButtonSaveLabelSchemeClick();
    // ReadPrintLabelOption / ReadPrintOptions on the boxes: empty boxes get their texts; a bad
    // field gives its warning (when warn) and the focus.
    bool ReadPrintLabelOption(bool warn = true);
    bool ReadPrintOptions();
    void ButtonPrintAllLabelClick();
    void ButtonPrintSelectedClick();
    // PrintLabelFromTo: data rows nFromRow..nToRow (1-based) on LabelPrinterSetup's printer.
    void PrintLabelFromTo(int nFromRow, int nToRow);
    void ButtonPrintSetupClick();
    void ButtonLabelFontSetupClick();
    void ButtonMergeTheSameClick();
    void ButtonRefreshPreviewLabelClick();
    void ScrollBarLabelRowCountChange(int value);
    void ScrollBarLabelColCountChange(int value);

    const printing::LabelTable& Table() const { return m_table; }
    const printing::LabelGeometry& Geometry() const { return m_geometry; }
    // The label layout and sheet fields as the controls hold them.
    printing::LabelScheme SchemeFromControls() const;
    // Paints the label of the data table's current row for the preview (false when a field is
    // invalid). Used by the preview box.
    bool PaintPreview(QPainter& painter);

    // The printer the labels print on: the program's printer setup in the orientation of the
    // loaded scheme (or of the dialog's own print setup). The orientation is the labels' alone:
    // it never turns the prints after them.
    printing::PrinterSetup LabelPrinterSetup() const;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void onshowlabelprint();
    void FillDataTable();
    void ControlsFromScheme(const printing::LabelScheme& scheme);
    void ShowFieldsOnBoxes(const printing::LabelSheetFields& fields);
    void ShowOutcome(const data::Outcome& outcome);
    void FieldChanged();
    void onclickLabelData(int row, int column);
    void onlostfocus();
    void SortByHeader(int column);
    void ResizeLayoutRows();
    int CurrentDataRow() const;
    void SetPortrait(bool portrait);
    const printing::PrintablePage& LabelPage();

    app::SettingsState& m_settings;
    std::filesystem::path m_startFolder;
    bool m_portrait = true;
    // The printable area of LabelPrinterSetup, made when first needed after a change.
    std::optional<printing::PrintablePage> m_page;
    printing::LabelTable m_table;
    printing::LabelGeometry m_geometry;
    std::vector<std::string> m_columnList;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_fieldsChanged = true;
    bool m_loading = false;

    QTableWidget* m_data = nullptr;
    QComboBox* m_measure = nullptr;
    QLineEdit* m_colNumber = nullptr;
    QLineEdit* m_rowNumber = nullptr;
    QLineEdit* m_horizontalGap = nullptr;
    QLineEdit* m_verticalGap = nullptr;
    QLineEdit* m_lengthMarge = nullptr;
    QLineEdit* m_widthMarge = nullptr;
    QLineEdit* m_topTitleWidth = nullptr;
    QLineEdit* m_leftTitleLength = nullptr;
    QLineEdit* m_fromRow = nullptr;
    QLineEdit* m_fromCol = nullptr;
    QCheckBox* m_topTitle = nullptr;
    QLineEdit* m_topCaption = nullptr;
    QComboBox* m_topData = nullptr;
    QCheckBox* m_leftTitle = nullptr;
    QLineEdit* m_leftCaption = nullptr;
    QComboBox* m_leftData = nullptr;
    QScrollBar* m_rowCount = nullptr;
    QScrollBar* m_colCount = nullptr;
    QLabel* m_rowCountValue = nullptr;
    QLabel* m_colCountValue = nullptr;
    QTableWidget* m_layout = nullptr;
    QComboBox* m_cellChoice = nullptr;
    LabelPreview* m_preview = nullptr;
    QComboBox* m_schemes = nullptr;
    QPushButton* m_saveScheme = nullptr;
    QPushButton* m_fontButton = nullptr;
    QPushButton* m_distinct = nullptr;
    QPushButton* m_printSetup = nullptr;
    QPushButton* m_printAll = nullptr;
    QPushButton* m_printSelected = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_close = nullptr;
    std::vector<std::pair<QWidget*, const char*>> m_captioned; // widget, caption key
};

} // namespace barvell::gui
