// Renders the user manual, written in Markdown, into the PDF the program opens as its help file.
// Usage: render_manual MANUAL.md OUTPUT.pdf
// Pictures are looked up beside the Markdown file. Every chapter (a second-level heading) starts
// on a new page; pictures are shrunk to the page's width. The PDF is written to a temporary file
// and renamed over OUTPUT, so a failed run leaves no half-written manual behind.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

// Loads every picture from folder into the document and shrinks one wider than width (in the
// document's units) to width, keeping its shape. Returns false when a picture cannot be read.
bool LoadPictures(QTextDocument& document, const QString& folder, qreal width)
{
    bool complete = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QImage picture(folder + QStringLiteral("/") + image.name());
            if (picture.isNull()) {
                std::fprintf(stderr, "render_manual: cannot read the picture %s\n", qPrintable(image.name()));
                complete = false;
                continue;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            const qreal shown = std::min<qreal>(width, picture.width());
            image.setWidth(shown);
            image.setHeight(shown * picture.height() / picture.width());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    return complete;
}

// Puts a page break before every chapter heading but the first.
void BreakBeforeChapters(QTextDocument& document)
{
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        if (first) {
            first = false;
            continue;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_manual MANUAL.md OUTPUT.pdf\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);

    QFile source(input);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "render_manual: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "render_manual: cannot write %s\n", argv[2]);
        return 1;
    }
    QPdfWriter writer(&file);
    writer.setTitle(QStringLiteral("Barvell 1D — user manual"));
    writer.setCreator(QStringLiteral("Barvell 1D"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(input).absolutePath() + QStringLiteral("/")));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    BreakBeforeChapters(document);
    // No ligatures: fi, fl and ff stay two letters, so that a search of the PDF finds the words
    // as typed.
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setFontStyleStrategy(QFont::PreferNoShaping);
    all.mergeCharFormat(plain);

    // QTextDocument::print lays the text out on pages of the writer's size at the screen's
    // resolution; the text width of such a page is what a picture may take.
    const QRectF page = writer.pageLayout().paintRectPoints();
    if (!LoadPictures(document, QFileInfo(input).absolutePath(), page.width() * 0.9))
        return 1;

    document.print(&writer);
    if (!file.commit()) {
        std::fprintf(stderr, "render_manual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
