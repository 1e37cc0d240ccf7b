/*
 * Writes drawings to a PDF file. WritePdf sets up a QPdfWriter on a memory buffer from PdfSetup,
 * asks the layout callback for pages sized to that paper's printable area at the writer's
 * resolution, and paints them. The finished bytes then go to WriteFileAtomic in one write.
 * LocalePageSize and ShortDate take the paper size and date format from the locale.
 */
#include "printing/pdf_file.h"

#include "data/text_file.h"
#include "printing/page_painter.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

namespace barvell::printing {

QPageSize::PageSizeId LocalePageSize()
{
    // Only the US imperial system gives Letter; the metric and UK imperial systems give A4.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

std::string ShortDate(std::time_t when, const QLocale& locale)
{
    // fromSecsSinceEpoch gives local time, so the day shown is the local calendar day.
    const QDate day = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(when)).date();
    return locale.toString(day, QLocale::ShortFormat).toStdString();
}

std::string WritePdf(const std::filesystem::path& file, const PdfSetup& setup,
                     const std::function<Drawing(const PrintablePage& page)>& layout)
{
    const std::string failed = "Unable to write to " + file.string();
    // qobject_cast returns null when no application exists or when it is only a QCoreApplication,
    // and in both cases fonts cannot be used.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return failed + " (no fonts without a Qt GUI application)";

    // The document is made in memory and written as one file write, as every other file is.
    QByteArray bytes;
    QBuffer target(&bytes);
    if (!target.open(QIODevice::WriteOnly))
        return failed;
    {
        // The inner block ends the painter and the writer before the buffer is closed and its
        // bytes are read.
        QPdfWriter pdf(&target);
        pdf.setResolution(setup.dpi);
        pdf.setPageSize(QPageSize(setup.pageSize));
        pdf.setPageMargins(QMarginsF(setup.marginMm, setup.marginMm, setup.marginMm, setup.marginMm),
                           QPageLayout::Millimeter);
        pdf.setTitle(QString::fromStdString(setup.title));
        pdf.setCreator(QStringLiteral("Barvell 1D"));

        // The printable area is the page minus the margins in pixels at the writer's resolution,
        // so the layout is computed for the same pixels it is painted in.
        const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
        const Drawing doc = layout(PrintablePage{area.width(), area.height(), pdf.resolution()});

        QPainter painter;
        // Nothing has reached the file at this point, so a failure leaves any existing file
        // unchanged.
        if (!painter.begin(&pdf))
            return failed;
        for (size_t i = 0; i < doc.pages.size(); ++i) {
            // The writer begins with one page, so a new page is added only before the second and
            // later pages.
            if (i > 0)
                pdf.newPage();
            PaintCommands(painter, doc.pages[i].commands);
        }
        painter.end();
    }
    target.close();
    return data::WriteFileAtomic(file,
                                 std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace barvell::printing
