#pragma once

#include "captions/caption_refresh.h"
#include "captions/caption_table.h"

#include <QString>
#include <string_view>
#include <vector>

class QWidget;

namespace barvell::gui {

QString Qs(std::string_view text);

// Puts the caption and the hint (its short part as tooltip, the long part as status tip) of
// caption entry key onto the child of root named control (or root itself), for the parts the
// entry stores. Buttons and labels take the caption as text, group boxes as title.
void ApplyCaption(QWidget* root, std::string_view control, std::string_view key,
                  const captions::CaptionTable& table);

// Puts the refreshed free texts (and their hints, where they have one) onto the children of root
// they name; a control that root does not hold is left to the page that does.
void ApplyControlTexts(QWidget* root, const std::vector<captions::ControlText>& controls);

// Sets a widget's text and hint directly (an empty hint leaves no tooltip).
void SetWidgetText(QWidget* widget, const QString& caption);
void SetWidgetHint(QWidget* widget, std::string_view hint);

} // namespace barvell::gui
