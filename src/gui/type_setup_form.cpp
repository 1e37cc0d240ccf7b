/*
 * A dialog for editing the list of material type names and their check marks. The list is held in
 * m_dialog, and the widgets only show it and collect edits. Each button handler first calls
 * TakeWidgets to copy the typed name, check marks and selection into m_dialog, then runs one
 * m_dialog operation, then calls ShowEntries to rebuild the list widget from m_dialog. Save and
 * Close hand the lists to the settings and accept the dialog; only Save also writes them to the
 * type file.
 */
#include "gui/type_setup_form.h"

#include "gui/caption_apply.h"
#include "gui/message_box.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace barvell::gui {

TFormSetupTypeString::TFormSetupTypeString(app::SettingsState& settings, std::filesystem::path typeFile,
                                           QWidget* parent)
    : QDialog(parent), m_settings(settings), m_typeFile(std::move(typeFile))
{
    setObjectName("TFormSetupTypeString");
    const captions::CaptionTable& captions = m_settings.Captions;
    setWindowTitle(Qs(captions.Caption("Material Type Setup Button")));
    SetWidgetHint(this, captions.Hint("Material Type Setup Button"));

    m_label = new QLabel(Qs(captions.Caption("Material Type Caption")), this);
    m_label->setObjectName("LabelTypeString");
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("EditTypeString");
    m_label->setBuddy(m_edit);
    m_edit->installEventFilter(this);
    m_list = new QListWidget(this);
    m_list->setObjectName("CheckListBoxMaterialType");
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // At least 18 widths of 'M' wide and 12 text lines high, so the size follows the dialog's
    // font.
    m_list->setMinimumSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18,
                           fontMetrics().height() * 12);

    auto* buttons = new QVBoxLayout;
    QPushButton* add = AddButton("ButtonAddGlassType", "Add Material Type Caption");
    QPushButton* modify = AddButton("ButtonModifyGlassType", "Modify Material Type Caption");
    QPushButton* remove = AddButton("ButtonDeleteGlassType", "Delete Material Type Caption");
    QPushButton* removeAll = AddButton("ButtonRemoveAllGlassType", "Remove All Material Type Caption");
    QPushButton* save = AddButton("ButtonSaveTypeList", "Save Material Type Caption");
    QPushButton* close = AddButton("ButtonCloseTypeSetup", "Confirm Data Caption");
    // Save is the only default button, because AddButton turns auto-default off on every button it
    // makes.
    save->setDefault(true);
    for (QPushButton* button : {add, modify, remove, removeAll})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    connect(add, &QPushButton::clicked, this, &TFormSetupTypeString::ButtonAddGlassTypeClick);
    connect(modify, &QPushButton::clicked, this, &TFormSetupTypeString::ButtonModifyGlassTypeClick);
    connect(remove, &QPushButton::clicked, this, &TFormSetupTypeString::ButtonDeleteGlassTypeClick);
    connect(removeAll, &QPushButton::clicked, this, &TFormSetupTypeString::ButtonRemoveAllGlassTypeClick);
    connect(save, &QPushButton::clicked, this, &TFormSetupTypeString::ButtonSaveTypeListClick);
    connect(close, &QPushButton::clicked, this, &TFormSetupTypeString::ButtonCloseTypeSetupClick);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label, 0, 0);
    layout->addWidget(m_edit, 1, 0);
    layout->addWidget(m_list, 2, 0);
    layout->addLayout(buttons, 1, 1, 2, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 1);

    setTabOrder(m_edit, add);
    setTabOrder(add, modify);
    setTabOrder(modify, remove);
    setTabOrder(remove, removeAll);
    setTabOrder(removeAll, m_list);
    setTabOrder(m_list, save);
    setTabOrder(save, close);

    // Loads the settings' names and check marks into m_dialog before the first ShowEntries.
    m_dialog.Activate(m_settings.TypeNames, m_settings.CheckedTypeNames);
    ShowEntries();
    m_edit->setFocus();
}

QPushButton* TFormSetupTypeString::AddButton(const char* name, const char* key)
{
    auto* button = new QPushButton(Qs(m_settings.Captions.Caption(key)), this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Collects the widgets first, so the names include edits not yet saved.
std::vector<std::string> TFormSetupTypeString::EntryNames()
{
    TakeWidgets();
    return m_dialog.EntryNames();
}

void TFormSetupTypeString::TakeWidgets()
{
    m_dialog.m_Edit = m_edit->text().toStdString();
    // Check marks are copied by index, up to the shorter of the widget list and m_Entries, so a
    // row without a matching entry is ignored.
    for (int i = 0; i < m_list->count() && i < static_cast<int>(m_dialog.m_Entries.size()); ++i)
        m_dialog.m_Entries[static_cast<size_t>(i)].checked = m_list->item(i)->checkState() == Qt::Checked;
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // With no selected item the selection becomes -1.
    m_dialog.m_Selected = selected.isEmpty() ? -1 : m_list->row(selected.front());
}

void TFormSetupTypeString::ShowEntries()
{
    // Rebuilt from scratch each time, so the widget always mirrors m_Entries in order and with its
    // check marks.
    m_list->clear();
    for (const app::TypeEntry& entry : m_dialog.m_Entries) {
        auto* item = new QListWidgetItem(Qs(entry.name), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
    }
    // The selection is restored only when m_Selected lies within the rebuilt list.
    if (m_dialog.m_Selected >= 0 && m_dialog.m_Selected < m_list->count()) {
        m_list->setCurrentRow(m_dialog.m_Selected);
        m_list->scrollToItem(m_list->currentItem());
    }
}

bool TFormSetupTypeString::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the name box adds the name and is consumed, so it never reaches the default
        // Save button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ButtonAddGlassTypeClick();
            // The next name typed replaces this one.
            m_edit->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSetupTypeString::ButtonAddGlassTypeClick()
{
    TakeWidgets();
    m_dialog.Add();
    ShowEntries();
    // The list scrolls to its end after each add.
    m_list->scrollToBottom();
}

void TFormSetupTypeString::ButtonModifyGlassTypeClick()
{
    TakeWidgets();
    m_dialog.Modify();
    ShowEntries();
}

void TFormSetupTypeString::ButtonDeleteGlassTypeClick()
{
    TakeWidgets();
    m_dialog.Delete();
    ShowEntries();
}

void TFormSetupTypeString::ButtonRemoveAllGlassTypeClick()
{
    TakeWidgets();
    m_dialog.RemoveAll();
    ShowEntries();
}

void TFormSetupTypeString::ButtonSaveTypeListClick()
{
    TakeWidgets();
    // An empty string means the save worked.
    const std::string error = m_dialog.Save(m_settings.TypeNames, m_settings.CheckedTypeNames, m_typeFile);
    // The lists are taken either way; shut-down writes the file again.
    if (!error.empty())
        ShowWarning(this, Qs(error));
    // The dialog closes whether the save failed or not.
    accept();
}

void TFormSetupTypeString::ButtonCloseTypeSetupClick()
{
    TakeWidgets();
    // Hands the lists to the settings without writing the type file.
    m_dialog.Close(m_settings.TypeNames, m_settings.CheckedTypeNames);
    accept();
}

} // namespace barvell::gui
