#pragma once

// The core headers use C++20 that moc does not parse; moc needs none of them.
#ifndef Q_MOC_RUN
#include "captions/caption_table.h"
#endif

#include <QDialog>

namespace barvell::gui {

// The About box (TAboutBox): the application title, "version : " and the version text, and the
// confirming button. Without a web site or support address in the build it offers no links.
class AboutBox : public QDialog
{
    Q_OBJECT

  public:
    AboutBox(const captions::CaptionTable& captions, QWidget* parent = nullptr);
};

} // namespace barvell::gui
