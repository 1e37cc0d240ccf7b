#pragma once

#include <QObject>

namespace barvell::gui {

class TSDIAppForm;
class TFormPrintLabel;

// The main window's printing: File › Print Setup (PrintSetup1Click), File › Print Cutting Plan,
// the Report tab's Print
// button (ButtonPrintReportClick) and the Print Label buttons of both tables
// (ButtonPrintSheetLabelClick, ButtonPrintPartLabelClick) with the one label dialog of the run.
// Made by the window, which it wires and shows its buttons on.
class PrintCommands : public QObject
{
    Q_OBJECT

  public:
    explicit PrintCommands(TSDIAppForm& window);

    void PrintSetup1Click();
    // Prints the heading lines and the report lines in the printer font on a printer made
    // from the program's printer setup.
    void ButtonPrintReportClick();
    // File › Print Cutting Plan: the pages of the PDF cutting plan, laid out for the paper of the
    // program's printer setup, in the print preview; its Print button sends them to the printer.
    void PrintCuttingPlanClick();
    void ButtonPrintSheetLabelClick();
    void ButtonPrintPartLabelClick();

    TFormPrintLabel* LabelDialog() const { return m_labels; }

  private:
    void OpenLabels(bool stocks);

    TSDIAppForm& m_window;
    TFormPrintLabel* m_labels = nullptr;
};

} // namespace barvell::gui
