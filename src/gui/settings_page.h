#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "app/workspace.h"
#include "data/outcome.h"
#endif

#include <QWidget>

#include <filesystem>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;

namespace barvell::gui {

// The Settings tab: the job's settings (blade width, unit, shortest reusable offcut, offcut
// prefix, cost and bundle optimisation, planning method and its time limit, speed), the material
// type button, the printer group,
// the language button and the caption editor. Every control writes its value into the
// Workspace's option values as the user changes it, so the next job and the option file written
// at shut-down see what the tab shows. The page scrolls when the window is too small for it.
class SettingsPage : public QWidget
{
    Q_OBJECT

  public:
    // settings: what the page shows and edits; tables: read for the best-dimension switch; the
    // start folder holds the type file and the language files.
    SettingsPage(app::SettingsState& settings, const app::TablesState& tables,
                 std::filesystem::path startFolder, QWidget* parent = nullptr);

    // Shows the option values as the settings hold them (after start-up or a job).
    void RefreshFromWorkspace();
    // Texts of this page from the caption table (after RefreshCaption of the core).
    void RefreshCaption();
    // Gives the field's box the focus with its text selected, scrolled into view (after a message
    // about it). A field with no box on the tab (kept only in the option file) changes nothing.
    void FocusField(data::SettingsField field);
    // The box that shows a field on this tab, or nullptr.
    QLineEdit* FieldBox(data::SettingsField field) const;

    // Handlers (public so that tests and the window reach them).
    void OnChangeMinLength();
    // The shortest-offcut box loses the focus or takes Enter: a text that does not read is warned
    // about (once per text), the box given the focus with its text selected.
    void OnMinLengthFinished();
    void ButtonTypeSetupClick();
    void ButtonFontSetupClick();
    void CheckBoxCustomCaptionClick(bool checked);
    void ComboBoxInterfaceCaptionChange(int index);
    void ButtonConfirmCaptionClick();
    void ButtonLoadCaptionClick();
    void ButtonSaveCaptionClick();
    void ButtonSetAsDefaultCaptionClick();
    void btnSelectLanguageClick();

  signals:
    // An operation asks the window to show a message and take the user to a place.
    void OutcomeRaised(const barvell::data::Outcome& outcome);
    // The caption table changed: the window retitles every control (RefreshCaption).
    void CaptionsChanged();
    // The material type list changed (the tables' type editor has new items).
    void TypeNamesChanged();

  private:
    // Tints the shortest-offcut box, its tooltip naming the field, the text and why, while the
    // outcome of reading it is a failure; takes the tint away when it reads.
    void ShowMinLengthProblem(const data::Outcome& outcome);
    QWidget* BuildJobSettings(QWidget* parent);
    QWidget* BuildPrinterGroup(QWidget* parent);
    QWidget* BuildCaptionEditor(QWidget* parent);
    void SetTabOrder();
    // The editor boxes show the selected entry's texts again (after the table changed).
    void ShowSelectedEntry();
    void Warn(const std::string& message);

    app::SettingsState& m_settings;
    const app::TablesState& m_tables;
    std::filesystem::path m_startFolder;
    QScrollArea* m_scroll = nullptr;
    QLineEdit* m_bladeWidth = nullptr;
    QLineEdit* m_measure = nullptr;
    QCheckBox* m_costOptimize = nullptr;
    QCheckBox* m_bundleOptimize = nullptr;
    QComboBox* m_planMethod = nullptr;
    QSpinBox* m_planTimeLimit = nullptr;
    QLineEdit* m_minLength = nullptr;
    QString m_minLengthWarned; // the text last warned about
    QLineEdit* m_offcutsPrefix = nullptr;
    QLabel* m_speedLabel = nullptr;
    QSlider* m_speed = nullptr;
    QPushButton* m_typeSetup = nullptr;
    QLineEdit* m_fontName = nullptr;
    QLineEdit* m_fontSize = nullptr;
    QPushButton* m_fontSetup = nullptr;
    QLineEdit* m_printTitle = nullptr;
    QPushButton* m_selectLanguage = nullptr;
    QCheckBox* m_customCaption = nullptr;
    QGroupBox* m_captionEditor = nullptr;
    QComboBox* m_captionKeys = nullptr;
    QLineEdit* m_captionEdit = nullptr;
    QLineEdit* m_hintEdit = nullptr;
    QLabel* m_captionEditLabel = nullptr;
    QLabel* m_hintEditLabel = nullptr;
    QPushButton* m_confirmCaption = nullptr;
    QPushButton* m_loadCaption = nullptr;
    QPushButton* m_saveCaption = nullptr;
    QPushButton* m_setAsDefault = nullptr;
};

} // namespace barvell::gui
