#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringDecoder>
#include <climits>
#include <map>
#include <memory>
#include <vector>

namespace platform {

namespace rtf_detail {
enum class Word : int;
}

// How reading an RTF text ended. Whatever the end, what was read up to it has been handed
// on, so a damaged file still shows its readable part.
enum class RtfEnd {
    Complete,  // the outermost group closed
    Truncated, // the text ended inside a group, or a \bin announced more bytes than are left
    TooDeep,   // groups nested deeper than RtfMaxDepth: reading stopped there
    NotRtf,    // the text does not begin with "{\rtf"
};

// Groups may nest this deep; deeper groups end the reading. Skipped groups (font and colour
// details, unknown destinations) are passed over without counting against it.
inline constexpr int RtfMaxDepth = 512;

// The character properties in force for a run of text.
struct RtfCharFormat {
    QString family;         // empty: the document's default font
    int halfPoints = 24;    // \fs
    bool bold = false;      // \b
    bool italic = false;    // \i
    bool underline = false; // \ul
    bool strike = false;    // \strike
    bool hidden = false;    // \v: text kept in the document but not shown
    int vertical = 0;       // 0 baseline, 1 \super, -1 \sub
    QColor foreground;      // \cf; invalid for the automatic colour
    QColor background;      // \highlight or \cb; invalid for none
    QString href;           // the target of the HYPERLINK field the run belongs to

    bool operator==(const RtfCharFormat&) const = default;
};

// The paragraph properties; lengths in twips.
struct RtfParaFormat {
    enum Alignment { Left, Center, Right, Justify };
    Alignment alignment = Left; // \ql \qc \qr \qj
    int leftIndent = 0;         // \li
    int rightIndent = 0;        // \ri
    int firstIndent = 0;        // \fi
    int spaceBefore = 0;        // \sb
    int spaceAfter = 0;         // \sa

    bool operator==(const RtfParaFormat&) const = default;
};

// What the parser finds, in document order. A paragraph end, a picture and each character
// of text take one position each, the same in every sink, so positions found in one sink's
// result hold in another's.
class RtfSink {
public:
    virtual ~RtfSink() = default;
    // Text without line ends: tabs, line separators (U+2028) and plain characters.
    virtual void text(const QString& run, const RtfCharFormat& format) = 0;
    // Ends the current paragraph, which takes the given properties.
    virtual void paragraph(const RtfParaFormat& format) = 0;
    // A PNG or JPEG picture; sizes in pixels at 96 dpi (0: the picture's own size).
    virtual void picture(const QByteArray& data, int width, int height, const RtfCharFormat& format) = 0;
    // The properties of the paragraph the text ended in.
    virtual void finish(const RtfParaFormat& format) = 0;
};

// Reads RTF bytes and hands their content to a sink. Nesting is kept on an explicit stack,
// never in the call stack, so no input can exhaust the program's stack; every length read
// from the input is checked against what is left of it.
class RtfParser {
public:
    explicit RtfParser(RtfSink& sink);
    ~RtfParser();

    RtfEnd parse(const QByteArray& rtf);

private:
    enum class Destination { Text, FontTable, ColourTable, Picture, FieldInstruction };

    struct Group {
        RtfCharFormat character;
        RtfParaFormat paragraph;
        Destination destination = Destination::Text;
        int font = -1;       // \f, an index into fonts_
        int uc = 1;          // \uc: characters standing in for each \u
        int codePage = 1252; // of the current font
        int field = -1;      // the field whose instruction a \fldinst group adds to
        bool starred = false;
    };

    struct Font {
        QString family;
        int codePage = 0; // 0: the document's
    };

    struct Picture {
        QByteArray data;
        bool wanted = false;
        int width = 0, height = 0; // \picwgoal, \pichgoal in twips
        int scaleX = 100, scaleY = 100;
        int nibble = -1;
    };

    using Word = rtf_detail::Word;
    static constexpr int kNoFontEntry = INT_MIN;

    RtfEnd run();
    bool openGroup();
    void closeGroup();
    RtfEnd controlWord();
    void controlSymbol(char symbol);
    bool applyDocumentWord(Word kind, int param);
    bool applyCharacterWord(Word kind, bool hasParam, int param);
    bool applyParagraphWord(Word kind, int param);
    void specialCharacter(Word kind);
    void applyFontTableWord(Word kind, int param);
    void applyPictureWord(Word kind, int param);
    RtfEnd binary(int length);
    RtfEnd skipGroup();

    void textByte(char byte);
    void hexByte(unsigned char byte);
    void unicode(int value);
    void appendText(const QString& text);
    void flushBytes();
    void flush();
    void endParagraph();
    void endPicture();
    void endFontEntry();
    void endColourEntry();
    void selectFont(int index);
    int fontCodePage(int index) const;
    QString fieldTarget(int field) const;
    QStringDecoder& decoder(int codePage);

    Group& top()
    {
        Q_ASSERT(!stack_.empty());
        return stack_.back();
    }

    RtfSink& sink_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    std::vector<Group> stack_;
    RtfParaFormat lastParagraph_;
    int ansiCodePage_ = 1252;
    int defaultFont_ = -1;
    std::map<int, Font> fonts_;
    int fontEntry_ = kNoFontEntry;
    QByteArray fontName_;
    std::vector<QColor> colours_;
    int colourParts_[3] = {0, 0, 0};
    bool colourGiven_ = false;
    std::vector<QString> fieldInstructions_;
    Picture picture_;
    int pictureDepth_ = -1;
    int ucSkip_ = 0;
    QByteArray bytes_;
    QString run_;
    RtfCharFormat runFormat_;
    std::map<int, std::unique_ptr<QStringDecoder>> decoders_;
};

// The code page of a font's \fcharset; 0 for the document's own.
int RtfCharsetCodePage(int charset);

} // namespace platform
