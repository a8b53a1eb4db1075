#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

namespace platform {

// The units a drawn print measures in.
enum PrinterScale : int {
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    // 120 twips across and 240 twips down.
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

// Paper orientations.
enum PrinterOrientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };

// The program's printer: a pen that writes text, rules, frames and pictures at CurrentX and
// CurrentY on the printable area of the page, in the chosen scale, page after page, and
// hands each document over as one print job. The print dialog sets up its device.
//
// A document starts with the first thing drawn and ends with EndDoc. When the device prints
// to a file, the jobs after the first since the last print dialog go to numbered files
// beside it ("rapport.pdf", "rapport (2).pdf", ...), so that no job overwrites another.
// A device that cannot start a document raises error 482.
class VbPrinter {
public:
    VbPrinter();
    ~VbPrinter();
    VbPrinter(const VbPrinter&) = delete;
    VbPrinter& operator=(const VbPrinter&) = delete;

    // What the print dialog sets up; changes made while a document is open apply to the next.
    QPrinter& device() { return *device_; }

    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int scale);
    // The printable area in the current scale.
    double ScaleWidth() const;
    double ScaleHeight() const;

    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    QString FontName() const { return font_.family(); }
    void setFontName(const QString& name);
    double FontSize() const { return font_.pointSizeF(); }
    void setFontSize(double points);
    bool FontBold() const { return font_.bold(); }
    void setFontBold(bool bold);

    // The width of rules and frames in the device's dots.
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int dots);

    int Orientation() const;
    void setOrientation(int orientation);

    // The text's size in the current font and scale; a text of several lines is as high as
    // its lines together.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Writes the text with its top at CurrentY, from CurrentX; a line break starts the next
    // line at X 0, and a line that would run off the page starts a new page. Tabs move on to
    // the next stop, every six average characters. Afterwards CurrentX is 0 and CurrentY one
    // line further down.
    void Print(const QString& text);
    // A straight rule; CurrentX and CurrentY move to its end.
    void Line(double x1, double y1, double x2, double y2);
    // The outline of the rectangle between the two corners.
    void Box(double x1, double y1, double x2, double y2);
    // The whole picture stretched into the rectangle.
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);

    // Page number of the document under way (1 on the first page).
    int Page() const { return page_; }
    void NewPage();
    // Ends the document and sends it to the device.
    void EndDoc();
    // Throws the document under way away.
    void KillDoc();
    // The next job is the first of a new print run (called when the print dialog is accepted).
    void StartRun();

private:
    QPainter& painter();
    void begin();
    void applyPen();
    double dotsPerUnitX() const;
    double dotsPerUnitY() const;
    double lineHeight() const;

    std::unique_ptr<QPrinter> device_;
    std::unique_ptr<QPainter> painter_;
    int scaleMode_ = vbTwips;
    double currentX_ = 0;
    double currentY_ = 0;
    QFont font_;
    int drawWidth_ = 1;
    int page_ = 0;
    // The file the dialog chose and the jobs sent to it in this run.
    QString chosenFile_;
    int fileJobs_ = 0;
};

// The program's one printer.
VbPrinter& Printer();
// A fresh printer in its place (tests).
void PrinterReset();

} // namespace platform
