/*
 * Draws text, rules, frames and pictures on a QPrinter and divides the output into documents. A
 * document is open while painter_ is set: the first drawing call starts it through painter() and
 * begin(), and EndDoc() or KillDoc() ends it. Positions are kept in units of the current scale and
 * turned into device dots only when something is drawn or measured. A document that cannot be
 * started, continued or finished raises VbError 482.
 */
#include "platform/print/VbPrinter.h"

#include "platform/text/VbError.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace platform {

namespace {

constexpr double TwipsPerInch = 1440.0;
// Tab stops stand every six average characters: the labels of a summary ("Antall:",
// "Tidspunkt:") line their values up with one or two tabs.
constexpr int TabStopCharacters = 6;

// Twips per unit of a scale, across (x) and down.
double TwipsPerUnit(int scale, bool down, double dotsPerInch)
{
    // Only pixels depend on the device: at 600 dots per inch one is 1440 / 600 = 2.4 twips. Twips
    // themselves take the default branch.
    switch (scale) {
    case vbPoints:
        return 20.0;
    case vbPixels:
        return TwipsPerInch / dotsPerInch;
    case vbCharacters:
        return down ? 240.0 : 120.0;
    case vbInches:
        return TwipsPerInch;
    case vbMillimeters:
        return TwipsPerInch / 25.4;
    case vbCentimeters:
        return TwipsPerInch / 2.54;
    default:
        return 1.0;
    }
}

// "rapport.pdf" as its n-th job: "rapport (n).pdf".
QString NumberedFile(const QString& file, int n)
{
    // Only the last suffix counts: "a.tar.gz" as job 2 becomes "a.tar (2).gz". Without a suffix
    // the number goes at the end.
    const QFileInfo info(file);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    const QString base = suffix.isEmpty() ? file : file.left(file.size() - suffix.size());
    return base + QStringLiteral(" (%1)").arg(n) + suffix;
}

// A file the print goes to must be one that can be written (no file: a real printer).
bool Writable(const QString& file)
{
    if (file.isEmpty())
        return true;
    // Opening for writing creates the file or empties an existing one, so this belongs only right
    // before a document is written there.
    QFile probe(file);
    return probe.open(QIODevice::WriteOnly);
}

} // namespace

VbPrinter::VbPrinter() : device_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    font_.setFamily(QStringLiteral("Arial"));
    font_.setPointSizeF(10);
}

VbPrinter::~VbPrinter()
{
    // A document not finished with EndDoc() is discarded, not printed.
    KillDoc();
}

void VbPrinter::setScaleMode(int scale)
{
    // An unknown scale falls back to twips. The position returns to 0, 0 because the old numbers
    // would mean another place in the new unit.
    scaleMode_ = scale >= vbTwips && scale <= vbCentimeters ? scale : vbTwips;
    currentX_ = 0;
    currentY_ = 0;
}

double VbPrinter::dotsPerUnitX() const
{
    // At 600 dots per inch an inch gives 600 dots and a point 600 * 20 / 1440 = 8.33; for pixels
    // the resolution cancels out and leaves 1.
    return device_->resolution() * TwipsPerUnit(scaleMode_, false, device_->resolution()) / TwipsPerInch;
}

double VbPrinter::dotsPerUnitY() const
{
    return device_->resolution() * TwipsPerUnit(scaleMode_, true, device_->resolution()) / TwipsPerInch;
}

double VbPrinter::ScaleWidth() const
{
    return device_->pageRect(QPrinter::DevicePixel).width() / dotsPerUnitX();
}

double VbPrinter::ScaleHeight() const
{
    return device_->pageRect(QPrinter::DevicePixel).height() / dotsPerUnitY();
}

void VbPrinter::setFontName(const QString& name)
{
    // font_ outlasts the documents and begin() gives it to each new painter; a painter already at
    // work has to be told here.
    font_.setFamily(name);
    if (painter_)
        painter_->setFont(font_);
}

void VbPrinter::setFontSize(double points)
{
    font_.setPointSizeF(points);
    if (painter_)
        painter_->setFont(font_);
}

void VbPrinter::setFontBold(bool bold)
{
    font_.setBold(bold);
    if (painter_)
        painter_->setFont(font_);
}

void VbPrinter::setDrawWidth(int dots)
{
    drawWidth_ = std::max(1, dots);
    if (painter_)
        applyPen();
}

int VbPrinter::Orientation() const
{
    return device_->pageLayout().orientation() == QPageLayout::Landscape ? vbPRORLandscape : vbPRORPortrait;
}

void VbPrinter::setOrientation(int orientation)
{
    device_->setPageOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
}

double VbPrinter::lineHeight() const
{
    // Measured against the printer, not the screen, so the height comes in the printer's dots
    // before it is converted.
    return QFontMetricsF(font_, device_.get()).height() / dotsPerUnitY();
}

double VbPrinter::TextWidth(const QString& text) const
{
    const QFontMetricsF metrics(font_, device_.get());
    qreal widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(QString(line).remove(u'\r')));
    return widest / dotsPerUnitX();
}

double VbPrinter::TextHeight(const QString& text) const
{
    // Counts line breaks plus one, so an empty text is still one line high.
    return lineHeight() * double(text.count(u'\n') + 1);
}

void VbPrinter::Print(const QString& text)
{
    // Starts the document if need be. The reference stays good across page breaks, as NewPage()
    // keeps the same painter.
    QPainter& dc = painter();
    const QFontMetricsF metrics(font_, device_.get());
    const qreal tabStop = metrics.averageCharWidth() * TabStopCharacters;
    const QStringList lines = text.split(u'\n');
    // A break needs CurrentY above 0, so a line taller than the page is drawn at the top of a page
    // and not pushed on to another.
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // A line that would run off the page starts the next one.
        if (currentY_ > 0 && currentY_ + lineHeight() > ScaleHeight())
            NewPage();
        // Computed after the possible page break, which sets CurrentX and CurrentY to 0.
        qreal x = currentX_ * dotsPerUnitX();
        // drawText() places text by its baseline, so the ascent is added to get from the top of
        // the line to it.
        const qreal baseline = currentY_ * dotsPerUnitY() + metrics.ascent();
        const QStringList parts = QString(lines[n]).remove(u'\r').split(u'\t');
        for (qsizetype p = 0; p < parts.size(); ++p) {
            // Stops count from X 0, not from where the text began, and a tab always moves on: with
            // stops every 60 dots, 0 goes to 60, 60 to 120 and 75 to 120.
            if (p > 0)
                x = (std::floor(x / tabStop) + 1) * tabStop;
            dc.drawText(QPointF(x, baseline), parts[p]);
            x += metrics.horizontalAdvance(parts[p]);
        }
        currentX_ = 0;
        currentY_ += lineHeight();
    }
}

void VbPrinter::Line(double x1, double y1, double x2, double y2)
{
    painter().drawLine(QPointF(x1 * dotsPerUnitX(), y1 * dotsPerUnitY()),
                       QPointF(x2 * dotsPerUnitX(), y2 * dotsPerUnitY()));
    currentX_ = x2;
    currentY_ = y2;
}

// CurrentX and CurrentY move to the second corner, as they do with Line().
void VbPrinter::Box(double x1, double y1, double x2, double y2)
{
    QPainter& dc = painter();
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(QRectF(QPointF(x1 * dotsPerUnitX(), y1 * dotsPerUnitY()),
                       QPointF(x2 * dotsPerUnitX(), y2 * dotsPerUnitY())));
    currentX_ = x2;
    currentY_ = y2;
}

// Leaves CurrentX and CurrentY where they were.
void VbPrinter::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    QPainter& dc = painter();
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.drawImage(
        QRectF(x * dotsPerUnitX(), y * dotsPerUnitY(), width * dotsPerUnitX(), height * dotsPerUnitY()),
        picture);
}

void VbPrinter::NewPage()
{
    if (!painter_) {
        // A new page before anything is drawn still counts: the first page stays empty.
        begin();
    }
    if (!device_->newPage())
        throw VbError(482);
    // begin() has set the page to 1, so a NewPage() on a closed document arrives at page 2.
    ++page_;
    currentX_ = 0;
    currentY_ = 0;
}

void VbPrinter::EndDoc()
{
    if (!painter_)
        return;
    // The state is cleared before any error is thrown, so a failed document does not stay open and
    // the next drawing call starts a new one.
    const bool ended = painter_->end();
    painter_.reset();
    page_ = 0;
    currentX_ = 0;
    currentY_ = 0;
    // Puts the chosen name back after a numbered job. Otherwise begin() would take "rapport
    // (2).pdf" for a newly chosen file and start its count again.
    if (!chosenFile_.isEmpty())
        device_->setOutputFileName(chosenFile_);
    if (!ended || device_->printerState() == QPrinter::Error)
        throw VbError(482);
}

void VbPrinter::KillDoc()
{
    if (!painter_)
        return;
    // Has to come before end(), which would otherwise complete the job.
    device_->abort();
    painter_->end();
    painter_.reset();
    page_ = 0;
    if (!chosenFile_.isEmpty())
        device_->setOutputFileName(chosenFile_);
}

void VbPrinter::StartRun()
{
    // With no chosen file remembered, begin() counts from 1 again even if the same name is chosen
    // once more.
    chosenFile_.clear();
    fileJobs_ = 0;
}

QPainter& VbPrinter::painter()
{
    if (!painter_)
        begin();
    return *painter_;
}

void VbPrinter::begin()
{
    const QString file = device_->outputFileName();
    if (!file.isEmpty()) {
        // A changed name restarts the count. For "rapport.pdf" the first job keeps the name and
        // the second goes to "rapport (2).pdf"; without a file name nothing is counted.
        if (chosenFile_ != file) {
            chosenFile_ = file;
            fileJobs_ = 0;
        }
        if (++fileJobs_ > 1)
            device_->setOutputFileName(NumberedFile(chosenFile_, fileJobs_));
    }
    // Held locally until begin() succeeds, so painter_ is never set without a running document.
    // The checks stop at the first failure: an invalid device leaves the file untouched.
    auto dc = std::make_unique<QPainter>();
    if (!device_->isValid() || !Writable(device_->outputFileName()) || !dc->begin(device_.get())) {
        if (!chosenFile_.isEmpty())
            device_->setOutputFileName(chosenFile_);
        throw VbError(482);
    }
    painter_ = std::move(dc);
    painter_->setFont(font_);
    applyPen();
    page_ = 1;
}

void VbPrinter::applyPen()
{
    QPen pen(Qt::black);
    // The width is in device dots, so the scale does not affect it.
    pen.setWidth(drawWidth_);
    painter_->setPen(pen);
}

static std::unique_ptr<VbPrinter>& TheOnePrinter()
{
    static std::unique_ptr<VbPrinter> printer;
    return printer;
}

VbPrinter& Printer()
{
    std::unique_ptr<VbPrinter>& printer = TheOnePrinter();
    if (!printer)
        printer = std::make_unique<VbPrinter>();
    return *printer;
}

void PrinterReset()
{
    // Destroys the printer along with any open document. References obtained from Printer()
    // earlier are no longer valid; the next call to it makes a new one.
    TheOnePrinter().reset();
}

} // namespace platform
