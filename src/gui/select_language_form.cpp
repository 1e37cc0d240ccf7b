/*
 * Shows the offered language names in a large list, sorted for reading, with OK and Cancel. OK,
 * Enter and a double-click on an item all go through btnOKClick, which records the selected name
 * before accepting. Cancel clears the name, so ChosenName is empty after any way out except OK
 * with a selection.
 */
#include "gui/select_language_form.h"

#include <QCollator>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace barvell::gui {

TFormSelectLanguage::TFormSelectLanguage(const QStringList& names, QWidget* parent) : QDialog(parent)
{
    setObjectName("TFormSelectLanguage");
    setWindowTitle(QStringLiteral("Select Language"));

    m_list = new QListWidget(this);
    m_list->setObjectName("lstSelectLanguage");
    QFont big = m_list->font();
    // The list font is 1.5 times the normal size and bold. The list is at least 14 'M' wide and 8
    // lines high in that font.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_list->setFont(big);
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Text, QColor(0, 0, 200));
    m_list->setPalette(palette);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->addItems(SortedForReading(names));
    m_list->setMinimumSize(QFontMetrics(big).horizontalAdvance(QLatin1Char('M')) * 14,
                           QFontMetrics(big).height() * 8);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnCancel");
    connect(ok, &QPushButton::clicked, this, &TFormSelectLanguage::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TFormSelectLanguage::btnCancelClick);
    // Activating an item, by double-click or Enter, acts as OK.
    connect(m_list, &QListWidget::itemActivated, this, &TFormSelectLanguage::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    m_list->setFocus();
}

QStringList TFormSelectLanguage::SortedForReading(QStringList names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal for the collator keep a fixed order: by their code units.
    std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        // The tie-break gives a strict total order for std::sort. "english" and "English" collate
        // equal when case is ignored, and then "English" goes first because 'E' (0x45) comes
        // before 'e' (0x65).
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

void TFormSelectLanguage::btnOKClick()
{
    const int row = m_list->currentRow();
    // A current row can exist without being selected; then the dialog is still accepted but the
    // chosen name is empty.
    const bool selected = row >= 0 && row < m_list->count() && m_list->item(row)->isSelected();
    m_chosen = selected ? m_list->item(row)->text() : QString();
    accept();
}

void TFormSelectLanguage::btnCancelClick()
{
    m_chosen.clear();
    reject();
}

} // namespace barvell::gui
