#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace barvell::gui {

// The language dialog (TFormSelectLanguage): the languages of the start folder in a list sorted
// as the user's language sorts words (ignoring case, accents where that language does), OK and
// Cancel. ChosenName is empty unless OK was pressed with a language selected.
class TFormSelectLanguage : public QDialog
{
    Q_OBJECT

  public:
    // names: the languages offered, in any order.
    explicit TFormSelectLanguage(const QStringList& names, QWidget* parent = nullptr);

    QString ChosenName() const { return m_chosen; }
    QListWidget* List() const { return m_list; }

    // names ordered for a person: case-insensitive, by the collation of the default locale.
    static QStringList SortedForReading(QStringList names);

    void btnOKClick();
    void btnCancelClick();

  private:
    QListWidget* m_list = nullptr;
    QString m_chosen;
};

} // namespace barvell::gui
