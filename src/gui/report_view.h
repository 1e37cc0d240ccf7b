#pragma once

#include <QListWidget>
#include <string>
#include <vector>

namespace barvell::gui {

// The text report (ListBoxReport): one line per item in a monospaced font, so that the report's
// padded columns line up; scrolls sideways for long lines.
class ReportView : public QListWidget
{
    Q_OBJECT

  public:
    explicit ReportView(QWidget* parent = nullptr);

    void SetLines(const std::vector<std::string>& lines);
    // The shown lines, in order.
    std::vector<std::string> Lines() const;
};

} // namespace barvell::gui
