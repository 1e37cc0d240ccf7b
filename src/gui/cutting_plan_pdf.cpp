/*
 * Turns a workspace's cutting plan into a PDF file through Qt's printing classes.
 * WriteCuttingPlanPdf builds the plan and its texts, sets up a page of the locale's size at the
 * plan's resolution, and has the printing layer split the plan into pages that fit the printable
 * area. It then replays each page's drawing commands through a QPainter into a QSaveFile, so the
 * file on disk changes only on commit. WriteCuttingPlanFile wraps this for callers with no Qt
 * application: it mutes Qt's log, creates a QGuiApplication (offscreen when there is no display)
 * only when none exists, and destroys it on return.
 */
#include "gui/cutting_plan_pdf.h"

#include "app/cutting_plan.h"
#include "gui/painter_renderer.h"
#include "gui/window_program.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <ctime>
#include <memory>

namespace barvell::gui {

QPageSize::PageSizeId LocalePageSize()
{
    // Any measurement system other than US imperial gets A4, including the UK's imperial system.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                              : QPageSize::A4;
}

std::string WriteCuttingPlanPdf(const app::Workspace& ws, const std::filesystem::path& file)
{
    // Built up front so that every failure, whether opening, painting or committing, returns the
    // same text.
    const std::string failed = "Unable to write to " + file.string();
    const printing::CuttingPlan plan = app::CuttingPlanOf(ws);
    // The current time is handed to the texts, so two runs on the same workspace can produce
    // different texts.
    const printing::CuttingPlanTexts texts = app::CuttingPlanTextsOf(ws, plan, std::time(nullptr));

    // QSaveFile writes to a temporary file and replaces the target only on commit, so every early
    // return leaves an existing file as it was.
    QSaveFile target(QString::fromStdString(file.string()));
    if (!target.open(QIODevice::WriteOnly))
        return failed;
    {
        // The enclosing block destroys the writer before the commit below, so nothing it holds
        // still refers to target when the file is replaced.
        QPdfWriter pdf(&target);
        pdf.setResolution(app::CuttingPlanDpi);
        pdf.setPageSize(QPageSize(LocalePageSize()));
        pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        pdf.setTitle(QString::fromStdString(texts.Title));
        pdf.setCreator(QStringLiteral("Barvell 1D"));

        // The rectangle inside the 12 mm margins, in device pixels at the chosen resolution; the
        // pages are laid out to this width and height.
        const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
        const printing::PrintablePage page{area.width(), area.height(), pdf.resolution()};
        // All pagination happens here, before the painter opens; the loop below only replays the
        // finished pages.
        const printing::Drawing doc = printing::CuttingPlanPages(plan, texts, page, app::CuttingPlanFont(ws));

        QPainter painter;
        // If painting can't start, returning here drops the QSaveFile without a commit.
        if (!painter.begin(&pdf))
            return failed;
        for (size_t i = 0; i < doc.pages.size(); ++i) {
            // The writer starts on its first page, so newPage is called only between pages.
            if (i > 0)
                pdf.newPage();
            PaintCommands(painter, doc.pages[i].commands);
        }
        painter.end();
    }
    if (!target.commit())
        return failed;
    // An empty string means success.
    return {};
}

std::string WriteCuttingPlanFile(const app::Workspace& ws, const std::filesystem::path& file)
{
    // Holds the application only when this call created it; it is destroyed when the function
    // returns, after the write.
    std::unique_ptr<QGuiApplication> own;
    // Standard error carries the run's own messages; Qt's notes about its environment (no
    // runtime folder, no display) would only confuse them. A failure comes back as our message.
    struct QuietQt
    {
        // Replaces Qt's message handler with one that drops everything and keeps the old one; the
        // destructor puts it back on every return path.
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        ~QuietQt() { qInstallMessageHandler(previous); }
    } quiet;
    // An application that already exists is used as it is and left running.
    if (!QCoreApplication::instance()) {
        // A QT_QPA_PLATFORM the user has set takes precedence over the offscreen fallback.
        if (!DisplayAvailable() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv for its whole life, so they are static
        // instead of locals that would go out of scope.
        static int argc = 1;
        static char name[] = "barvell1d";
        static char* argv[] = {name, nullptr};
        own = std::make_unique<QGuiApplication>(argc, argv);
    }
    return WriteCuttingPlanPdf(ws, file);
}

} // namespace barvell::gui
