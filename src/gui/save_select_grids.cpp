/*
 * Builds the shut-down save dialog from captions: two check boxes preset from the remembered
 * choices, a default confirm button that accepts and a Cancel button that rejects. The caller
 * reads the boxes through Choices after the dialog closes.
 */
#include "gui/save_select_grids.h"

#include "gui/caption_apply.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace barvell::gui {

SaveSelectGrids::SaveSelectGrids(const captions::CaptionTable& captions, const app::SaveChoices& initial,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TFormSaveSelectGrids");
    setWindowTitle(Qs(captions.Caption("Save File Button")));
    setToolTip(Qs(captions::ShortHint(captions.Hint("Save File Button"))));
    m_sheets = new QCheckBox(Qs(captions.Caption("Tab Stocks")), this);
    m_sheets->setObjectName("CheckBoxSaveSheets");
    m_sheets->setChecked(initial.saveSheets);
    m_parts = new QCheckBox(Qs(captions.Caption("Tab Pieces")), this);
    m_parts->setObjectName("CheckBoxSaveParts");
    m_parts->setChecked(initial.saveParts);
    auto* button = new QPushButton(Qs(captions.Caption("Confirm Data Caption")), this);
    button->setObjectName("ButtonSaveSelectGrids");
    button->setDefault(true);
    // It is the default button, so Enter in the dialog confirms.
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel (also Esc and the close box) goes back to the window, which stays open.
    m_cancel = new QPushButton(Qs(captions.Caption("Cancel Data Caption")), this);
    m_cancel->setObjectName("ButtonCancelSelectGrids");
    // Without auto-default, Cancel never takes Enter when it has the focus; only the confirm
    // button does.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addWidget(m_sheets);
    layout->addWidget(m_parts);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(260);
}

app::SaveChoices SaveSelectGrids::Choices() const
{
    // The two values go in the order of SaveChoices' members, sheets first and then parts.
    return {m_sheets->isChecked(), m_parts->isChecked()};
}

} // namespace barvell::gui
