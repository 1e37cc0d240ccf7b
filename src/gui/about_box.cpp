/*
 * Builds the fixed-size About dialog: the program icon, the application title in a larger bold
 * font, the version line and one accepting button, stacked and centred in a vertical layout.
 */
#include "gui/about_box.h"

#include "app/startup.h"
#include "gui/caption_apply.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace barvell::gui {

AboutBox::AboutBox(const captions::CaptionTable& captions, QWidget* parent) : QDialog(parent)
{
    setObjectName("TAboutBox");
    setWindowTitle(Qs(app::ApplicationTitle));
    auto* icon = new QLabel(this);
    icon->setObjectName("ProgramIcon");
    icon->setPixmap(QIcon(QStringLiteral(":/icons/barvell1d.png")).pixmap(96, 96));
    auto* product = new QLabel(Qs(app::ApplicationTitle), this);
    product->setObjectName("ProductName");
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel(QStringLiteral("version : ") + Qs(app::VersionText), this);
    version->setObjectName("Version");
    auto* buttons = new QDialogButtonBox(this);
    // The button text comes from the caption table entry. Its accept role is what makes the
    // accepted connection below close the dialog.
    auto* ok = buttons->addButton(Qs(captions.Caption("Confirm Data Caption")), QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 16);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(product, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(buttons);
    // The dialog takes its layout's preferred size, is never narrower than 320 pixels, and cannot
    // be resized.
    setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

} // namespace barvell::gui
