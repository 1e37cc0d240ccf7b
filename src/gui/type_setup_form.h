#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/type_setup_dialog.h"
#include "app/workspace.h"
#endif

#include <QDialog>

#include <filesystem>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace barvell::gui {

// The material type dialog (TFormSetupTypeString): the name box, the check list of every
// material type (ticked: selected for optimising) and the buttons add, modify, delete, remove
// all, save (the default button: writes "default.typ" and closes) and confirm (closes without
// writing). Enter in the name box adds the name, as the add button does. The operations are
// app::TypeSetupDialog's; this class only shows them. Save and confirm copy the list into the Workspace's
// TypeNames and CheckedTypeNames; the close box leaves both alone.
class TFormSetupTypeString : public QDialog
{
    Q_OBJECT

  public:
    // Activates the dialog on the settings' current lists; Save writes the type file of the start
    // folder.
    TFormSetupTypeString(app::SettingsState& settings, std::filesystem::path typeFile,
                         QWidget* parent = nullptr);

    // The entries as the dialog holds them now (what the tables' type editor takes afterwards).
    std::vector<std::string> EntryNames();

    QLineEdit* NameBox() const { return m_edit; }
    QListWidget* CheckList() const { return m_list; }

    void ButtonAddGlassTypeClick();
    void ButtonModifyGlassTypeClick();
    void ButtonDeleteGlassTypeClick();
    void ButtonRemoveAllGlassTypeClick();
    void ButtonSaveTypeListClick();
    void ButtonCloseTypeSetupClick();

  protected:
    // Enter in the name box adds the name (instead of pressing the default button).
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* AddButton(const char* name, const char* key);
    // Widgets to model before an operation, model to widgets after it.
    void TakeWidgets();
    void ShowEntries();

    app::SettingsState& m_settings;
    std::filesystem::path m_typeFile;
    app::TypeSetupDialog m_dialog;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace barvell::gui
