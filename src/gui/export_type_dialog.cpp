/*
 * A small chooser with two format buttons and a check box. Each button records its format in the
 * public flags and accepts the dialog, ChosenFormat turns the flags into a format id, and
 * showEvent clears them so that a dialog shown again never reports an earlier choice. The check
 * box state is copied into a file-level variable, so each new dialog starts with the last state
 * chosen while the program runs.
 */
#include "gui/export_type_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace barvell::gui {

namespace {

// The check box's state between exports.
bool g_IncludeColumnTitles = false;

} // namespace

TFormExportFileTypeSelect::TFormExportFileTypeSelect(const QString& title, const QString& includeTitlesText,
                                                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName("FormExportFileTypeSelect");
    setWindowTitle(title);
    m_titles = new QCheckBox(includeTitlesText, this);
    m_titles->setObjectName("CheckBoxExportColumnTitle");
    // Starts from the shared state; the toggled connection below keeps that state current.
    m_titles->setChecked(g_IncludeColumnTitles);
    // The lambda captures nothing because it writes the file-level state, not this dialog.
    connect(m_titles, &QCheckBox::toggled, this, [](bool checked) { g_IncludeColumnTitles = checked; });

    auto* csv = new QPushButton("CSV", this);
    csv->setObjectName("ButtonExportTXTFile");
    auto* excel = new QPushButton("EXCEL", this);
    excel->setObjectName("ButtonExportEXCELFile");
    for (QPushButton* button : {csv, excel})
        button->setMinimumSize(120, 40);
    connect(csv, &QPushButton::clicked, this, [this] {
        // Both flags are set on every click, so at most one is true when accept closes the dialog.
        bIsTXTfile = true;
        bIsEXCELfile = false;
        accept();
    });
    connect(excel, &QPushButton::clicked, this, [this] {
        bIsEXCELfile = true;
        bIsTXTfile = false;
        accept();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(csv);
    buttons->addWidget(excel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titles);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(300);
}

std::optional<exchange::TableFormatId> TFormExportFileTypeSelect::ChosenFormat() const
{
    // CSV is checked first. With neither flag set, as after a cancel, there is no format.
    if (bIsTXTfile)
        return exchange::TableFormatId::CommaSeparated;
    if (bIsEXCELfile)
        return exchange::TableFormatId::Xlsx;
    return std::nullopt;
}

bool TFormExportFileTypeSelect::IncludeColumnTitles() const
{
    return m_titles->isChecked();
}

void TFormExportFileTypeSelect::showEvent(QShowEvent* event)
{
    // Cleared before the base showEvent, so cancelling a dialog that was used before returns no
    // format.
    bIsTXTfile = false;
    bIsEXCELfile = false;
    QDialog::showEvent(event);
}

} // namespace barvell::gui
