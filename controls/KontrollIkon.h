#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <optional>

// The icon of a button with caption and icon (zqTButton, zqCommand): five sources that
// the host sets one by one and that are all kept (no source empties another), and one
// rule that picks the source drawn: an ICO file, else a PNG file, else the shell's icon
// of a file, folder or drive, else a numbered icon of the system's icon library, else the
// IconDefault picture. Every source is drawn at the icon size of the last IconFrom...
// call (16 unless given); a source that cannot be read draws nothing but keeps its place
// in the layout.
class KontrollIkon {
public:
    static constexpr int DefaultSize = 16;

    // Loads the ICO file at once, as an icon of size × size pixels (the image of the
    // file that fits that size best, scaled to it); a file that does not load leaves
    // no ICO icon, but the path is still the source drawn.
    void IconFromICO(const QString& path, int size = DefaultSize);
    // The PNG file, decoded once for the program (beginning at once, beside the window's
    // own work) and drawn into size × size, keeping its aspect ratio; faded to half its
    // opacity when disabled.
    void IconFromPNG(const QString& path, int size = DefaultSize);
    // The shell's icon of the path; drawn only at 16 and 32 pixels, and darkened by
    // half when disabled.
    void IconFromFile(const QString& path, int size = DefaultSize);
    // Icon `number` of the system's icon library (SystemIcons), drawn only at 16 and 32
    // pixels and in greys when disabled. A path or number the table does not know leaves
    // the icon as it was.
    void IconFromDLL(const QString& path, int number, int size = DefaultSize);

    const QImage& IconDefault() const { return iconDefault_; }
    void setIconDefault(const QImage& icon) { iconDefault_ = icon; }

    int iconSize() const { return size_; }
    QString pngPath() const { return pngPath_; }

    // Whether an ICO, PNG, file or library source is set: the icon size is then reserved.
    bool hasSource() const;
    // The size the layout reserves for the icon: size × size once a file source is set,
    // else IconDefault's own size; nothing when there is neither, so that the layout
    // keeps what it had.
    std::optional<QSize> layoutSize() const;

    // Draws the icon of the source that wins at (x, y): the ICO and IconDefault icons
    // embossed when disabled.
    void draw(QPainter& dc, int x, int y, bool enabled) const;

private:
    void drawPng(QPainter& dc, int x, int y, bool enabled) const;
    void drawFileIcon(QPainter& dc, int x, int y, bool enabled) const;
    void drawDllIcon(QPainter& dc, int x, int y, bool enabled) const;

    QString icoPath_;
    QImage icoImage_;
    QString pngPath_;
    QString filePath_;
    QString dllPath_;
    int dllNumber_ = 0;
    QImage iconDefault_;
    int size_ = DefaultSize;
};
