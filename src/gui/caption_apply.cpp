/*
 * Moves texts from the caption table onto Qt widgets found by object name. ApplyCaption and
 * ApplyControlTexts locate the widget under a root and both write through SetWidgetText and
 * SetWidgetHint, so which widget types take a caption is decided in one place. A name that matches
 * no widget is skipped without error.
 */
#include "gui/caption_apply.h"

#include "captions/caption_entries.h"
#include "captions/caption_refresh.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace barvell::gui {

QString Qs(std::string_view text)
{
    // The explicit length means the view needs no terminating NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void SetWidgetText(QWidget* widget, const QString& caption)
{
    // Widgets other than buttons, labels and group boxes keep their text unchanged.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(caption);
}

void SetWidgetHint(QWidget* widget, std::string_view hint)
{
    widget->setToolTip(Qs(captions::ShortHint(hint)));
    widget->setStatusTip(Qs(captions::LongHint(hint)));
}

void ApplyCaption(QWidget* root, std::string_view control, std::string_view key,
                  const captions::CaptionTable& table)
{
    // The root is checked first because findChild searches only its descendants.
    QWidget* widget = root->objectName() == Qs(control) ? root : root->findChild<QWidget*>(Qs(control));
    const int index = captions::FindCaptionEntry(key);
    if (!widget || index < 0)
        return;
    const captions::EntryKind kind = captions::CaptionEntries()[static_cast<size_t>(index)].kind;
    if (captions::StoresCaption(kind))
        SetWidgetText(widget, Qs(table.Caption(key)));
    if (captions::StoresHint(kind))
        SetWidgetHint(widget, table.Hint(key));
}

void ApplyControlTexts(QWidget* root, const std::vector<captions::ControlText>& controls)
{
    for (const captions::ControlText& control : controls) {
        QWidget* widget = root->findChild<QWidget*>(Qs(control.control));
        if (!widget)
            continue;
        SetWidgetText(widget, Qs(control.caption));
        if (control.hint)
            SetWidgetHint(widget, *control.hint);
    }
}

} // namespace barvell::gui
