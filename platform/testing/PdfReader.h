#pragma once

#include "platform/ui/Dialogs.h"

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>

// Reads back what a test printed to a PDF file, through poppler's command-line tools.
namespace testing_support {

inline QString RunPoppler(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000))
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The text of the document, pages separated by form feeds, in reading layout.
inline QString PdfText(const QString& pdf)
{
    return RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// One word of a page and where it stands, in points from the page's top left.
struct PdfWord {
    QString text;
    double x = 0;
    double y = 0;
};

// The words of every page, page by page.
inline QList<QList<PdfWord>> PdfWords(const QString& pdf)
{
    const QString html =
        RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<QList<PdfWord>> pages;
    for (const QString& page : html.split(QStringLiteral("<page "))) {
        if (!page.contains(QStringLiteral("</page>")))
            continue;
        QList<PdfWord> words;
        for (auto match = word.globalMatch(page); match.hasNext();) {
            const auto m = match.next();
            words.append({m.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                          m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        pages.append(words);
    }
    return pages;
}

// The size of each page in points, as width × height (a landscape page is wider).
inline QList<QSizeF> PdfPageSizes(const QString& pdf)
{
    const QString info =
        RunPoppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("999"), pdf});
    static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    QList<QSizeF> sizes;
    for (auto match = size.globalMatch(info); match.hasNext();) {
        const auto m = match.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

// A picture placed on a page: its pixels and the resolution it is printed at.
struct PdfPicture {
    int page = 0;
    int width = 0;
    int height = 0;
    double xPpi = 0;
    double yPpi = 0;
    double widthMm() const { return xPpi > 0 ? width / xPpi * 25.4 : 0; }
    double heightMm() const { return yPpi > 0 ? height / yPpi * 25.4 : 0; }
};

inline QList<PdfPicture> PdfPictures(const QString& pdf)
{
    QList<PdfPicture> pictures;
    const QStringList lines =
        RunPoppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(u' ');
        if (f.size() < 14 || f[2] != QStringLiteral("image"))
            continue;
        pictures.append({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[12].toDouble(), f[13].toDouble()});
    }
    return pictures;
}

// A print dialog answer that sends the print to the PDF file on A4 with 10 mm margins
// all round, so the printable area is 190 × 277 mm.
inline std::function<void(QPrinter&)> PrintToPdf(const QString& pdf)
{
    return [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    };
}

} // namespace testing_support
