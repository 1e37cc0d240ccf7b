#include "gui/report_view.h"

#include "gui/caption_apply.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>

namespace barvell::gui {

namespace {

// "Courier New" where it is installed, otherwise the first monospaced family the system has.
QFont ReportFont()
{
    QString family;
    for (const QString& candidate : {QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"),
                                     QStringLiteral("Liberation Mono"), QStringLiteral("Noto Mono")})
        if (QFontDatabase::hasFamily(candidate)) {
            family = candidate;
            break;
        }
    if (family.isEmpty())
        for (const QString& candidate : QFontDatabase::families())
            if (QFontDatabase::isFixedPitch(candidate)) {
                family = candidate;
                break;
            }
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(14);
    return font;
}

} // namespace

ReportView::ReportView(QWidget* parent) : QListWidget(parent)
{
    setObjectName("ListBoxReport");
    setFont(ReportFont());
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every line has one size (SetLines): it is taken once, not line by line (a report of many
    // thousand lines would otherwise hold the window while each is measured).
    setUniformItemSizes(true);
}

void ReportView::SetLines(const std::vector<std::string>& lines)
{
    setUpdatesEnabled(false);
    clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        items << Qs(line);
    addItems(items);
    // Every line gets the size of the widest one (the lines are one font high): the view then
    // scrolls sideways as far as the longest line, whichever line it measures.
    if (!items.isEmpty()) {
        const QFontMetrics metrics(font());
        qsizetype longest = 0;
        for (const QString& line : items)
            longest = std::max(longest, line.size());
        int widest = 0;
        for (const QString& line : items)
            if (line.size() * 2 >= longest) // a wide character takes two columns
                widest = std::max(widest, metrics.horizontalAdvance(line));
        const QSize first = sizeHintForIndex(model()->index(0, 0));
        const int padding = std::max(0, first.width() - metrics.horizontalAdvance(items.front()));
        const QSize size(widest + padding, first.height());
        for (int i = 0; i < count(); ++i)
            item(i)->setSizeHint(size);
    }
    setUpdatesEnabled(true);
}

std::vector<std::string> ReportView::Lines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < count(); ++i)
        lines.push_back(item(i)->text().toStdString());
    return lines;
}

} // namespace barvell::gui
