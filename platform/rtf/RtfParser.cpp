/*
 * Reads RTF in one forward pass and hands a sink its text runs, paragraph ends and pictures. run()
 * dispatches on the byte at the cursor, and a stack of groups holds the formatting, which "{"
 * copies and "}" drops. Text passes through two buffers: bytes_ holds undecoded bytes in the
 * current group's code page, and run_ holds decoded text in one character format. So bytes_ must
 * be flushed before the group, destination or code page changes, and run_ before the sink is given
 * a paragraph end or picture. Font and colour tables are collected on the way and looked up by
 * later control words.
 */
#include "platform/rtf/RtfParser.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Control words longer than this are not RTF; their further letters are read and dropped.
constexpr int kMaxWordLength = 32;
// A parameter keeps at most this many digits; further digits are read and dropped.
constexpr int kMaxDigits = 10;
// A \uc larger than this would make a few bytes swallow the rest of a file.
constexpr int kMaxUc = 16;
// Font sizes and lengths from the file are kept within what a page can show.
constexpr int kMaxHalfPoints = 3276;
constexpr int kMaxTwips = 31680; // 22 inches
// At 15 twips to a pixel this is 10000 pixels before the picture's own scaling.
constexpr int kMaxPictureTwips = 150000;

} // namespace

// What a control word means to the parser. Several spellings may share one value, and Unknown is
// what a failed lookup gives.
enum class rtf_detail::Word : int {
    Unknown,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    Bin,
    // characters
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    Font,
    FontSize,
    Colour,
    Highlight,
    Super,
    Sub,
    NoSuperSub,
    Uc,
    Unicode,
    // paragraphs
    Pard,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    // special characters
    Par,
    Line,
    Tab,
    Cell,
    EmDash,
    EnDash,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
    EmSpace,
    EnSpace,
    QmSpace,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
    // font table and colour table
    FontCharset,
    FontCodePage,
    Red,
    Green,
    Blue,
    // pictures
    PngBlip,
    JpegBlip,
    OtherBlip,
    PicWidthGoal,
    PicHeightGoal,
    PicScaleX,
    PicScaleY,
    // destinations
    FontTable,
    ColourTable,
    Picture,
    Field,
    FieldInstruction,
    FieldResult,
    ShapePicture,
    Skip,
};

namespace {

using rtf_detail::Word;

// The table is built on the first call and shared afterwards. Lookup is case-sensitive. The
// skipped destinations are inserted last, so a name entered in both lists would end up as Skip.
const QHash<QByteArray, Word>& Words()
{
    static const QHash<QByteArray, Word> words = [] {
        QHash<QByteArray, Word> w;
        const std::pair<const char*, Word> table[] = {
            {"ansi", Word::Ansi},
            {"mac", Word::Mac},
            {"pc", Word::Pc},
            {"pca", Word::Pca},
            {"ansicpg", Word::AnsiCpg},
            {"deff", Word::Deff},
            {"bin", Word::Bin},
            {"plain", Word::Plain},
            {"b", Word::Bold},
            {"i", Word::Italic},
            {"ul", Word::Underline},
            {"uld", Word::Underline},
            {"uldb", Word::Underline},
            {"ulw", Word::Underline},
            {"ulth", Word::Underline},
            {"uldash", Word::Underline},
            {"ulwave", Word::Underline},
            {"ulnone", Word::UnderlineNone},
            {"strike", Word::Strike},
            {"striked", Word::Strike},
            {"v", Word::Hidden},
            {"f", Word::Font},
            {"fs", Word::FontSize},
            {"cf", Word::Colour},
            {"cb", Word::Highlight},
            {"highlight", Word::Highlight},
            {"super", Word::Super},
            {"sub", Word::Sub},
            {"nosupersub", Word::NoSuperSub},
            {"uc", Word::Uc},
            {"u", Word::Unicode},
            {"pard", Word::Pard},
            {"ql", Word::AlignLeft},
            {"qc", Word::AlignCenter},
            {"qr", Word::AlignRight},
            {"qj", Word::AlignJustify},
            {"li", Word::LeftIndent},
            {"lin", Word::LeftIndent},
            {"ri", Word::RightIndent},
            {"rin", Word::RightIndent},
            {"fi", Word::FirstIndent},
            {"sb", Word::SpaceBefore},
            {"sa", Word::SpaceAfter},
            {"par", Word::Par},
            {"row", Word::Par},
            {"page", Word::Par},
            {"sect", Word::Par},
            {"line", Word::Line},
            {"tab", Word::Tab},
            {"cell", Word::Cell},
            {"emdash", Word::EmDash},
            {"endash", Word::EnDash},
            {"bullet", Word::Bullet},
            {"lquote", Word::LQuote},
            {"rquote", Word::RQuote},
            {"ldblquote", Word::LDblQuote},
            {"rdblquote", Word::RDblQuote},
            {"emspace", Word::EmSpace},
            {"enspace", Word::EnSpace},
            {"qmspace", Word::QmSpace},
            {"zwj", Word::ZeroWidthJoiner},
            {"zwnj", Word::ZeroWidthNonJoiner},
            {"fcharset", Word::FontCharset},
            {"cpg", Word::FontCodePage},
            {"red", Word::Red},
            {"green", Word::Green},
            {"blue", Word::Blue},
            {"pngblip", Word::PngBlip},
            {"jpegblip", Word::JpegBlip},
            {"wmetafile", Word::OtherBlip},
            {"emfblip", Word::OtherBlip},
            {"dibitmap", Word::OtherBlip},
            {"wbitmap", Word::OtherBlip},
            {"macpict", Word::OtherBlip},
            {"pmmetafile", Word::OtherBlip},
            {"picwgoal", Word::PicWidthGoal},
            {"pichgoal", Word::PicHeightGoal},
            {"picscalex", Word::PicScaleX},
            {"picscaley", Word::PicScaleY},
            {"fonttbl", Word::FontTable},
            {"colortbl", Word::ColourTable},
            {"pict", Word::Picture},
            {"field", Word::Field},
            {"fldinst", Word::FieldInstruction},
            {"fldrslt", Word::FieldResult},
            {"shppict", Word::ShapePicture},
        };
        for (const auto& [name, word] : table)
            w.insert(QByteArray(name), word);
        // Destinations whose content is not part of the text.
        for (const char* name : {"stylesheet",
                                 "info",
                                 "header",
                                 "headerl",
                                 "headerr",
                                 "headerf",
                                 "footer",
                                 "footerl",
                                 "footerr",
                                 "footerf",
                                 "footnote",
                                 "annotation",
                                 "pn",
                                 "pnseclvl",
                                 "listtable",
                                 "listoverridetable",
                                 "revtbl",
                                 "rsidtbl",
                                 "xmlnstbl",
                                 "object",
                                 "objdata",
                                 "themedata",
                                 "colorschememapping",
                                 "latentstyles",
                                 "datastore",
                                 "generator",
                                 "userprops",
                                 "docvar",
                                 "fchars",
                                 "lchars",
                                 "private",
                                 "bkmkstart",
                                 "bkmkend",
                                 "atnid",
                                 "atnauthor",
                                 "author",
                                 "operator",
                                 "title",
                                 "subject",
                                 "comment",
                                 "keywords",
                                 "doccomm",
                                 "txe",
                                 "xe",
                                 "tc",
                                 "template",
                                 "ftnsep",
                                 "ftnsepc",
                                 "ftncn",
                                 "aftnsep",
                                 "aftnsepc",
                                 "aftncn",
                                 "nonshppict",
                                 "shp",
                                 "shpinst",
                                 "sp",
                                 "sn",
                                 "sv",
                                 "listpicture",
                                 "pgdsctbl",
                                 "filetbl",
                                 "panose",
                                 "falt",
                                 "fname",
                                 "blipuid",
                                 "defchp",
                                 "defpap",
                                 "mmathPr",
                                 "wgrffmtfilter",
                                 "pgptbl",
                                 "mhtmltag",
                                 "htmltag",
                                 "upr"})
            w.insert(QByteArray(name), Word::Skip);
        return w;
    }();
    return words;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is no hex digit, which lets callers stop at it or pass over it.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Clamp(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

// A byte that ends a run of plain text in the text destination.
bool EndsPlainRun(char c)
{
    // A tab and a null byte end the run because run() handles them apart from other text: the tab
    // bypasses the decoder and the null is dropped.
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\t' || c == '\0';
}

// The listed code pages have converter names of their own; the rest follow the pattern, so 1252
// gives "windows-1252". The name may be one that no converter knows, and decoder() deals with
// that.
QString DecoderName(int codePage)
{
    switch (codePage) {
    case 437:
        return QStringLiteral("IBM437");
    case 850:
        return QStringLiteral("IBM850");
    case 932:
        return QStringLiteral("windows-31j");
    case 936:
        return QStringLiteral("GBK");
    case 949:
        return QStringLiteral("windows-949");
    case 950:
        return QStringLiteral("Big5");
    case 10000:
        return QStringLiteral("macintosh");
    case 65001:
        return QStringLiteral("UTF-8");
    default:
        return QStringLiteral("windows-%1").arg(codePage);
    }
}

} // namespace

// Translates a font's \fcharset number to a code page: 238 gives 1250, for example. 0 means that
// the charset settles nothing, and fontCodePage() then falls back on the code page of the
// document.
int RtfCharsetCodePage(int charset)
{
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

RtfParser::RtfParser(RtfSink& sink) : sink_(sink)
{
}

RtfParser::~RtfParser() = default;

// Input without the opening mark is refused before the sink is called. In the other cases finish()
// is called whatever the result, so a truncated or too deeply nested file still delivers what was
// read before the stop.
RtfEnd RtfParser::parse(const QByteArray& rtf)
{
    static const char kStart[] = "{\\rtf";
    if (!rtf.startsWith(kStart))
        return RtfEnd::NotRtf;
    pos_ = rtf.constData();
    end_ = pos_ + rtf.size();
    stack_.clear();
    stack_.reserve(64);
    const RtfEnd end = run();
    // When the stack is empty, closeGroup() has already emptied bytes_, so this returns before it
    // needs a group. With groups still open it saves the text read just before the stop.
    flushBytes();
    flush();
    // The last paragraph may have no \par after it, so its format is passed here. If the outermost
    // group has closed, the format comes from the copy that closeGroup() kept.
    sink_.finish(stack_.empty() ? lastParagraph_ : top().paragraph);
    return end;
}

// parse() has seen the opening "{", so the first step opens the outermost group. The
// document ends where that group closes, by its own "}" or as a skipped destination: nothing
// after it is read, so every step below has a group to work in.
RtfEnd RtfParser::run()
{
    // The condition stands at the bottom because the stack is empty until the first pass has
    // opened the outermost group.
    do {
        const char c = *pos_++;
        switch (c) {
        case '{':
            if (!openGroup())
                return RtfEnd::TooDeep;
            break;
        case '}':
            closeGroup();
            break;
        case '\\': {
            const RtfEnd end = controlWord();
            if (end != RtfEnd::Complete)
                return end;
            break;
        }
        case '\r':
        case '\n':
            break;
        default:
            if (ucSkip_ > 0) {
                --ucSkip_;
                break;
            }
            if (c == '\t' && top().destination == Destination::Text) {
                flushBytes();
                appendText(QStringLiteral("\t"));
                break;
            }
            if (top().destination == Destination::Text) {
                // Most of a file is plain text: take the whole run at once.
                const char* runEnd = pos_;
                // No fallback is owed at this point, so the run can be taken without counting
                // bytes. In "Hei\b" the "H" is already in c and the loop adds "ei", stopping at
                // the backslash.
                while (runEnd < end_ && !EndsPlainRun(*runEnd))
                    ++runEnd;
                if (c != '\0')
                    bytes_.append(c);
                bytes_.append(pos_, runEnd - pos_);
                pos_ = runEnd;
            } else {
                textByte(c);
            }
        }
    } while (!stack_.empty() && pos_ < end_);
    return stack_.empty() ? RtfEnd::Complete : RtfEnd::Truncated;
}

// The new group starts as a copy of the one around it and so inherits format, destination, code
// page and field. Pending bytes are flushed first, while their own group is on top. False means
// that RtfMaxDepth groups are already open.
bool RtfParser::openGroup()
{
    flushBytes();
    ucSkip_ = 0;
    if (stack_.empty()) {
        stack_.emplace_back();
        return true;
    }
    if (int(stack_.size()) >= RtfMaxDepth)
        return false;
    stack_.push_back(top());
    // The mark from \* concerns the group it stands in, not the groups inside that one.
    top().starred = false;
    return true;
}

// Ends the current group, which restores the formatting around it. The flush comes before the pop,
// since the bytes need this group's code page and destination.
void RtfParser::closeGroup()
{
    flushBytes();
    ucSkip_ = 0;
    const Destination destination = top().destination;
    // Groups nested inside a picture close without ending it. If \pict stood at depth 3, closing
    // depth 4 changes nothing and closing depth 3 delivers the picture.
    const bool endsPicture = int(stack_.size()) == pictureDepth_;
    if (stack_.size() == 1)
        lastParagraph_ = top().paragraph;
    stack_.pop_back();
    // This waits until after the pop, so that endPicture() sees the destination and character
    // format of the surrounding group.
    if (endsPicture) {
        pictureDepth_ = -1;
        endPicture();
    }
    if (destination == Destination::FontTable) {
        endFontEntry();
        // \deff is normally read before the fonts exist, so the default font can be selected only
        // when the table has closed. A group that has already chosen a font keeps it.
        if (!stack_.empty() && top().destination != Destination::FontTable && top().font < 0)
            selectFont(defaultFont_);
    }
}

// Handles what follows a backslash: a hex escape, a symbol, or a word with an optional number. A
// word is first offered to those that change the destination, and then to the handlers that fit
// the current destination.
RtfEnd RtfParser::controlWord()
{
    if (pos_ >= end_)
        return RtfEnd::Truncated;
    if (!IsLetter(*pos_)) {
        const char symbol = *pos_++;
        if (symbol == '\'') {
            // Two hex digits; a cut-off escape reads as far as it goes.
            int value = 0, digits = 0;
            while (digits < 2 && pos_ < end_ && HexValue(*pos_) >= 0) {
                value = value * 16 + HexValue(*pos_++);
                ++digits;
            }
            // The whole escape counts as one fallback character. One with fewer than two digits
            // adds no byte.
            if (ucSkip_ > 0)
                --ucSkip_;
            else if (digits == 2)
                hexByte(static_cast<unsigned char>(value));
            return RtfEnd::Complete;
        }
        if (ucSkip_ > 0) {
            --ucSkip_;
            return RtfEnd::Complete;
        }
        controlSymbol(symbol);
        return RtfEnd::Complete;
    }

    const char* start = pos_;
    while (pos_ < end_ && IsLetter(*pos_))
        ++pos_;
    // A word cut at the limit matches nothing in the table and is treated as unknown.
    const QByteArray word(start, int(std::min<qsizetype>(pos_ - start, kMaxWordLength)));
    bool hasParam = false;
    bool negative = false;
    qint64 param = 0;
    // The minus belongs to the word only when a digit follows. In "\b-" it stays in the input and
    // is read as text.
    if (pos_ < end_ && *pos_ == '-' && pos_ + 1 < end_ && IsDigit(pos_[1])) {
        negative = true;
        ++pos_;
    }
    int digits = 0;
    while (pos_ < end_ && IsDigit(*pos_)) {
        // Ten digits give at most 9999999999, which fits 64 bits. The clamp below then brings the
        // value into the range of int, where a plain cast could change its sign.
        if (digits++ < kMaxDigits)
            param = param * 10 + (*pos_ - '0');
        ++pos_;
        hasParam = true;
    }
    // One space ends the word and belongs to it; a second space is text.
    if (pos_ < end_ && *pos_ == ' ')
        ++pos_;
    param = std::clamp<qint64>(negative ? -param : param, INT32_MIN, INT32_MAX);
    const int value = int(param);

    const Word kind = Words().value(word, Word::Unknown);
    // \bin is handled before the fallback count, because its raw bytes must be stepped over in
    // either case. Read as RTF, a brace among them would upset the group stack.
    if (kind == Word::Bin)
        return binary(hasParam ? value : 0);
    if (ucSkip_ > 0) {
        --ucSkip_;
        return RtfEnd::Complete;
    }
    // The word may change the code page or destination, so the bytes before it are decoded under
    // the old state. run_ can wait: appendText() compares formats when more text arrives.
    flushBytes();

    Group& group = top();
    // \* affects just the next control word, so the mark is taken and cleared here.
    const bool starred = group.starred;
    group.starred = false;
    switch (kind) {
    case Word::FontTable:
        group.destination = Destination::FontTable;
        fontEntry_ = -1;
        return RtfEnd::Complete;
    case Word::ColourTable:
        group.destination = Destination::ColourTable;
        // A new colour table replaces the earlier one, and its indices start from 0 again.
        colours_.clear();
        colourGiven_ = false;
        return RtfEnd::Complete;
    case Word::Picture:
        group.destination = Destination::Picture;
        picture_ = Picture();
        // Remembers which group the picture belongs to, so that closeGroup() can tell its end from
        // that of a nested group.
        pictureDepth_ = int(stack_.size());
        return RtfEnd::Complete;
    case Word::Field:
        // The field's index is inherited by the groups inside it. That is how the instruction and
        // the result, which stand in sibling groups, find the same entry.
        group.field = int(fieldInstructions_.size());
        fieldInstructions_.emplace_back();
        return RtfEnd::Complete;
    case Word::FieldInstruction:
        if (group.field >= 0) {
            group.destination = Destination::FieldInstruction;
            return RtfEnd::Complete;
        }
        return skipGroup();
    // The instruction comes before the result in the file, so its target can be read now. The link
    // is part of the character format and therefore ends with this group.
    case Word::FieldResult:
        group.destination = Destination::Text;
        if (group.field >= 0)
            group.character.href = fieldTarget(group.field);
        return RtfEnd::Complete;
    // Being known is enough: the usual \* in front then does not skip the group, and the \pict
    // inside is read. Its counterpart \nonshppict is skipped, so a picture stored in both forms is
    // not shown twice.
    case Word::ShapePicture:
        return RtfEnd::Complete;
    case Word::Skip:
        return skipGroup();
    // Without \* just the word is ignored, and the group's text is still read.
    case Word::Unknown:
        // An ignorable destination that this reader does not know.
        return starred ? skipGroup() : RtfEnd::Complete;
    default:
        break;
    }

    switch (group.destination) {
    case Destination::FontTable:
        applyFontTableWord(kind, value);
        break;
    case Destination::ColourTable:
        if (kind == Word::Red || kind == Word::Green || kind == Word::Blue) {
            colourParts_[kind == Word::Red ? 0 : kind == Word::Green ? 1 : 2] = Clamp(value, 0, 255);
            colourGiven_ = true;
        }
        break;
    case Destination::Picture:
        applyPictureWord(kind, value);
        break;
    case Destination::Text:
    case Destination::FieldInstruction:
        // The handlers are tried in turn until one returns true. What none of them accepts is
        // tried as a special character.
        if (!applyDocumentWord(kind, value) && !applyCharacterWord(kind, hasParam, value) &&
            !applyParagraphWord(kind, value))
            specialCharacter(kind);
        break;
    }
    return RtfEnd::Complete;
}

void RtfParser::controlSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // An escaped backslash or brace is ordinary text and joins the bytes around it.
        textByte(symbol);
        break;
    case '*':
        top().starred = true;
        break;
    case '~':
        unicode(0x00A0);
        ucSkip_ = 0;
        break;
    case '-':
        unicode(0x00AD);
        ucSkip_ = 0;
        break;
    case '_':
        unicode(0x2011);
        ucSkip_ = 0;
        break;
    // A backslash at the end of a line means the same as \par.
    case '\r':
    case '\n':
        endParagraph();
        break;
    default:
        break;
    }
}

bool RtfParser::applyDocumentWord(Word kind, int param)
{
    switch (kind) {
    case Word::Ansi:
        ansiCodePage_ = 1252;
        break;
    case Word::Mac:
        ansiCodePage_ = 10000;
        break;
    case Word::Pc:
        ansiCodePage_ = 437;
        break;
    case Word::Pca:
        ansiCodePage_ = 850;
        break;
    case Word::AnsiCpg:
        ansiCodePage_ = param > 0 ? param : 1252;
        break;
    case Word::Deff:
        // Just stored: the fonts may not be known yet, and the default is applied by \plain or at
        // the end of the font table.
        defaultFont_ = param;
        return true;
    default:
        return false;
    }
    // The current group's code page was worked out from the old document code page. It changes
    // here unless the group's font has a code page of its own.
    top().codePage = fontCodePage(top().font);
    return true;
}

bool RtfParser::applyCharacterWord(Word kind, bool hasParam, int param)
{
    RtfCharFormat& c = top().character;
    // A bare \b and \b1 switch on; \b0 switches off.
    const bool on = !hasParam || param != 0;
    switch (kind) {
    case Word::Plain: {
        // The link comes from the field, not from the formatting, so it survives \plain. The
        // format is reset before selectFont(), which writes the family into it.
        const QString href = c.href;
        c = RtfCharFormat();
        c.href = href;
        selectFont(defaultFont_);
        break;
    }
    case Word::Bold:
        c.bold = on;
        break;
    case Word::Italic:
        c.italic = on;
        break;
    case Word::Underline:
        c.underline = on;
        break;
    case Word::UnderlineNone:
        c.underline = false;
        break;
    case Word::Strike:
        c.strike = on;
        break;
    case Word::Hidden:
        c.hidden = on;
        break;
    case Word::Font:
        selectFont(param);
        break;
    case Word::FontSize:
        // Sizes are in half-points: \fs24 is 12 points, which is also the size when the number is
        // left out.
        c.halfPoints = hasParam ? Clamp(param, 1, kMaxHalfPoints) : 24;
        break;
    case Word::Colour:
        // Index 0 and indices outside the table give an invalid QColor, meaning no colour of its
        // own. The bound is checked before the lookup, since the number comes from the file.
        c.foreground = (param > 0 && size_t(param) < colours_.size()) ? colours_[size_t(param)] : QColor();
        break;
    case Word::Highlight:
        c.background = (param > 0 && size_t(param) < colours_.size()) ? colours_[size_t(param)] : QColor();
        break;
    case Word::Super:
        c.vertical = 1;
        break;
    case Word::Sub:
        c.vertical = -1;
        break;
    case Word::NoSuperSub:
        c.vertical = 0;
        break;
    case Word::Uc:
        // Kept in the group, so the closing brace brings the former count back.
        top().uc = Clamp(param, 0, kMaxUc);
        break;
    case Word::Unicode:
        unicode(param < 0 ? param + 65536 : param);
        break;
    default:
        return false;
    }
    return true;
}

// Changes the paragraph format of the current group, so the changes go when it closes. Indents may
// be negative: with \li720\fi-360 the first line starts at 360 twips and the others at 720.
// Spacing stops at zero.
bool RtfParser::applyParagraphWord(Word kind, int param)
{
    RtfParaFormat& p = top().paragraph;
    const int twips = Clamp(param, -kMaxTwips, kMaxTwips);
    switch (kind) {
    case Word::Pard:
        p = RtfParaFormat();
        break;
    case Word::AlignLeft:
        p.alignment = RtfParaFormat::Left;
        break;
    case Word::AlignCenter:
        p.alignment = RtfParaFormat::Center;
        break;
    case Word::AlignRight:
        p.alignment = RtfParaFormat::Right;
        break;
    case Word::AlignJustify:
        p.alignment = RtfParaFormat::Justify;
        break;
    case Word::LeftIndent:
        p.leftIndent = twips;
        break;
    case Word::RightIndent:
        p.rightIndent = twips;
        break;
    case Word::FirstIndent:
        p.firstIndent = twips;
        break;
    case Word::SpaceBefore:
        p.spaceBefore = std::max(0, twips);
        break;
    case Word::SpaceAfter:
        p.spaceAfter = std::max(0, twips);
        break;
    default:
        return false;
    }
    return true;
}

// Adds characters that have a word of their own. They bypass the decoder, so the font's code page
// does not matter, and controlWord() has already flushed the bytes before them, which keeps the
// order.
void RtfParser::specialCharacter(Word kind)
{
    char16_t ch = 0;
    switch (kind) {
    case Word::Par:
        endParagraph();
        return;
    case Word::Line:
        // U+2028 breaks the line inside the paragraph, so the sink gets no paragraph end.
        ch = 0x2028;
        break;
    // Cells become tabs and \row ends a paragraph, so a table comes out as lines of tab-separated
    // text.
    case Word::Tab:
    case Word::Cell:
        ch = '\t';
        break;
    case Word::EmDash:
        ch = 0x2014;
        break;
    case Word::EnDash:
        ch = 0x2013;
        break;
    case Word::Bullet:
        ch = 0x2022;
        break;
    case Word::LQuote:
        ch = 0x2018;
        break;
    case Word::RQuote:
        ch = 0x2019;
        break;
    case Word::LDblQuote:
        ch = 0x201C;
        break;
    case Word::RDblQuote:
        ch = 0x201D;
        break;
    case Word::EmSpace:
        ch = 0x2003;
        break;
    case Word::EnSpace:
        ch = 0x2002;
        break;
    case Word::QmSpace:
        ch = 0x2005;
        break;
    case Word::ZeroWidthJoiner:
        ch = 0x200D;
        break;
    case Word::ZeroWidthNonJoiner:
        ch = 0x200C;
        break;
    default:
        return;
    }
    appendText(QString(QChar(ch)));
}

void RtfParser::applyFontTableWord(Word kind, int param)
{
    switch (kind) {
    case Word::Font:
        // A new \f closes an entry that lacked its ";". Assigning a fresh Font also means that a
        // repeated number replaces the earlier definition.
        endFontEntry();
        fontEntry_ = param;
        fonts_[param] = Font();
        break;
    // \fcharset and \cpg set the same value, so the later one wins. Both act before the name is
    // decoded, which waits for the end of the entry.
    case Word::FontCharset:
        if (fontEntry_ != kNoFontEntry)
            fonts_[fontEntry_].codePage = RtfCharsetCodePage(param);
        break;
    case Word::FontCodePage:
        if (fontEntry_ != kNoFontEntry)
            fonts_[fontEntry_].codePage = std::max(0, param);
        break;
    default:
        break;
    }
}

void RtfParser::applyPictureWord(Word kind, int param)
{
    switch (kind) {
    case Word::PngBlip:
    case Word::JpegBlip:
        picture_.wanted = true;
        break;
    // The data of other formats is still read, but endPicture() drops it.
    case Word::OtherBlip:
        picture_.wanted = false;
        break;
    case Word::PicWidthGoal:
        picture_.width = Clamp(param, 0, kMaxPictureTwips);
        break;
    case Word::PicHeightGoal:
        picture_.height = Clamp(param, 0, kMaxPictureTwips);
        break;
    case Word::PicScaleX:
        // The scale is a percentage, kept from 1 to 1000.
        picture_.scaleX = Clamp(param, 1, 1000);
        break;
    case Word::PicScaleY:
        picture_.scaleY = Clamp(param, 1, 1000);
        break;
    default:
        break;
    }
}

// Steps over raw bytes, keeping them if they belong to a picture. A negative length counts as
// zero.
RtfEnd RtfParser::binary(int length)
{
    length = std::max(0, length);
    // Compared with what is left before the cursor moves, so that it cannot pass the end of the
    // input.
    if (length > end_ - pos_) {
        pos_ = end_;
        return RtfEnd::Truncated;
    }
    // A whole binary block counts as one fallback character.
    if (ucSkip_ > 0)
        --ucSkip_;
    else if (top().destination == Destination::Picture)
        picture_.data.append(pos_, length);
    pos_ += length;
    return RtfEnd::Complete;
}

// Passes over the rest of the current group, counting braces only: nothing inside it is
// kept, so its nesting costs no memory. The group then ends as any group does.
RtfEnd RtfParser::skipGroup()
{
    // The current group counts as the first level. In "{\*\x {a}b}" the inner braces take the
    // depth to 2 and back to 1, and the last brace takes it to 0.
    qint64 depth = 1;
    while (pos_ < end_) {
        const char c = *pos_++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                closeGroup();
                return RtfEnd::Complete;
            }
        } else if (c == '\\' && pos_ < end_) {
            // An escaped brace is passed over with its backslash and does not change the depth.
            if (!IsLetter(*pos_)) {
                ++pos_;
                continue;
            }
            const char* start = pos_;
            while (pos_ < end_ && IsLetter(*pos_))
                ++pos_;
            // Binary data may contain bytes that look like braces, so \bin is the one word whose
            // number matters here: its bytes are jumped over uncounted.
            if (pos_ - start != 3 || std::memcmp(start, "bin", 3) != 0)
                continue;
            qint64 length = 0;
            int digits = 0;
            while (pos_ < end_ && IsDigit(*pos_)) {
                if (digits++ < kMaxDigits)
                    length = length * 10 + (*pos_ - '0');
                ++pos_;
            }
            if (pos_ < end_ && *pos_ == ' ')
                ++pos_;
            // Too few bytes are left, so this leaves the loop and ends as truncated.
            if (length > end_ - pos_)
                break;
            pos_ += length;
        }
    }
    pos_ = end_;
    return RtfEnd::Truncated;
}

// Takes one byte of content and stores it as the destination requires. Plain text normally goes
// straight from run() to bytes_; in the text destination just the escaped symbols come this way.
void RtfParser::textByte(char byte)
{
    switch (top().destination) {
    case Destination::Text:
    case Destination::FieldInstruction:
        bytes_.append(byte);
        break;
    case Destination::FontTable:
        if (byte == ';')
            endFontEntry();
        else
            fontName_.append(byte);
        break;
    case Destination::ColourTable:
        if (byte == ';')
            endColourEntry();
        break;
    case Destination::Picture: {
        const int value = HexValue(byte);
        // Line breaks and spaces between the hex digits are passed over.
        if (value < 0)
            break;
        // Two digits make a byte, and the first waits in nibble between calls: "4F" stores 4, then
        // appends 4 * 16 + 15 = 79.
        if (picture_.nibble < 0) {
            picture_.nibble = value;
        } else {
            picture_.data.append(char(picture_.nibble * 16 + value));
            picture_.nibble = -1;
        }
        break;
    }
    }
}

// Adds a byte written as \'hh. It is content even when it equals a delimiter, so \'3b in a font
// name does not end the entry. Neighbouring escapes stay together in bytes_, which lets \'82\'a0
// decode as one character in code page 932.
void RtfParser::hexByte(unsigned char byte)
{
    if (top().destination == Destination::FontTable)
        fontName_.append(char(byte));
    else if (top().destination == Destination::Text || top().destination == Destination::FieldInstruction)
        bytes_.append(char(byte));
}

void RtfParser::unicode(int value)
{
    flushBytes();
    ucSkip_ = top().uc;
    const QString text = QChar(char16_t(value));
    if (top().destination == Destination::Text)
        appendText(text);
    else if (top().destination == Destination::FieldInstruction)
        fieldInstructions_[size_t(top().field)] += text;
}

// Adds decoded text to the run. Line ends inside text end the paragraph, as the viewer
// would make them do; other control characters are dropped, so every character the run
// holds is one character of the document.
void RtfParser::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    const bool clean = std::all_of(text.cbegin(), text.cend(), [](QChar ch) {
        return (ch.unicode() >= 0x20 || ch == u'\t') && ch.unicode() != 0x2029;
    });
    if (!clean) {
        QString part;
        for (const QChar ch : text) {
            if (ch == u'\r' || ch == u'\n' || ch.unicode() == 0x2029) {
                // The part holds nothing but characters that pass the test above, so this call
                // does not split it again.
                appendText(part);
                part.clear();
                endParagraph();
            } else if (ch.unicode() == 0x0B) {
                part += QChar(0x2028);
            } else if (ch.unicode() >= 0x20 || ch == u'\t') {
                part += ch;
            }
        }
        appendText(part);
        return;
    }
    if (run_.isEmpty()) {
        runFormat_ = top().character;
    } else if (!(runFormat_ == top().character)) {
        // The run is sent when text in another format arrives, not when the format changes. Bold
        // switched on and off with no text between does not split it.
        flush();
        runFormat_ = top().character;
    }
    run_ += text;
}

void RtfParser::flushBytes()
{
    if (bytes_.isEmpty())
        return;
    QString text = decoder(top().codePage).decode(bytes_);
    // Cleared before the text is passed on, because appendText() can reach endParagraph(), which
    // calls this method again. The same bytes would otherwise be decoded twice.
    bytes_.clear();
    if (top().destination == Destination::FieldInstruction)
        fieldInstructions_[size_t(top().field)] += text;
    else
        appendText(text);
}

void RtfParser::flush()
{
    if (run_.isEmpty())
        return;
    // A \u pair stands for one character beyond the 16-bit range; a half left alone is
    // no character at all.
    for (qsizetype i = 0; i < run_.size(); ++i) {
        const QChar ch = run_.at(i);
        if (ch.isHighSurrogate() && i + 1 < run_.size() && run_.at(i + 1).isLowSurrogate())
            ++i;
        else if (ch.isSurrogate())
            run_[i] = QChar::ReplacementCharacter;
    }
    sink_.text(run_, runFormat_);
    run_.clear();
}

void RtfParser::endParagraph()
{
    if (top().destination != Destination::Text)
        return;
    // Both buffers are emptied first, so the sink has the paragraph's text before it is told that
    // the paragraph ends. An empty paragraph is reported as well.
    flushBytes();
    flush();
    sink_.paragraph(top().paragraph);
}

void RtfParser::endPicture()
{
    if (!picture_.wanted || picture_.data.isEmpty() || stack_.empty() ||
        top().destination != Destination::Text)
        return;
    // Text read before the picture must reach the sink before it.
    flush();
    // A pixel is 15 twips, or 96 to the inch. A goal of 2880 twips at 50 percent gives 1440 twips,
    // which is 96 pixels. A missing goal size is not filled in here.
    const auto pixels = [](int twips, int scale) { return int(qint64(twips) * scale / 100 / 15); };
    sink_.picture(picture_.data, pixels(picture_.width, picture_.scaleX),
                  pixels(picture_.height, picture_.scaleY), top().character);
    picture_ = Picture();
}

// Completes the open font entry and leaves none open, so a second call does no more than clear the
// name. The name is decoded here because its code page is known by now; an empty name leaves the
// family as it was.
void RtfParser::endFontEntry()
{
    if (fontEntry_ == kNoFontEntry) {
        fontName_.clear();
        return;
    }
    const QByteArray name = fontName_.trimmed();
    fontName_.clear();
    if (!name.isEmpty())
        fonts_[fontEntry_].family = decoder(fontCodePage(fontEntry_)).decode(name);
    fontEntry_ = kNoFontEntry;
}

// An entry without red, green or blue becomes an invalid QColor but still takes an index. In
// ";\red255;" index 0 has no colour and index 1 is red.
void RtfParser::endColourEntry()
{
    colours_.push_back(colourGiven_ ? QColor(colourParts_[0], colourParts_[1], colourParts_[2]) : QColor());
    colourParts_[0] = colourParts_[1] = colourParts_[2] = 0;
    colourGiven_ = false;
}

// Sets the family and the code page together, so that later bytes are decoded to suit the font.
// Pending bytes must be flushed before the call. A number not in the table gives an empty family
// and the document's code page.
void RtfParser::selectFont(int index)
{
    Group& group = top();
    group.font = index;
    const auto found = fonts_.find(index);
    group.character.family = found == fonts_.end() ? QString() : found->second.family;
    group.codePage = fontCodePage(index);
}

int RtfParser::fontCodePage(int index) const
{
    // find() is used rather than [], which would add an entry for an unknown number.
    const auto found = fonts_.find(index);
    return found != fonts_.end() && found->second.codePage > 0 ? found->second.codePage : ansiCodePage_;
}

// The link target of a HYPERLINK field: its first quoted argument, or its first word;
// "\l" names a place in the same document.
QString RtfParser::fieldTarget(int field) const
{
    const QString instruction = fieldInstructions_[size_t(field)].trimmed();
    static const QString kHyperlink = QStringLiteral("HYPERLINK");
    // Other kinds of field have no target, and an empty one leaves the result as plain text.
    if (!instruction.startsWith(kHyperlink, Qt::CaseInsensitive))
        return {};
    QString rest = instruction.mid(kHyperlink.size()).trimmed();
    QString prefix;
    // The "#" marks a place in the same document: HYPERLINK \l "kap2" gives "#kap2".
    if (rest.startsWith(QLatin1String("\\l"))) {
        prefix = QStringLiteral("#");
        rest = rest.mid(2).trimmed();
    }
    if (rest.startsWith(u'"')) {
        // In "ab" with its quotes the closing one is at 3, so two characters are taken. If it is
        // missing, the rest of the instruction is used.
        const qsizetype close = rest.indexOf(u'"', 1);
        return prefix + rest.mid(1, close < 0 ? -1 : close - 1);
    }
    return prefix + rest.section(u' ', 0, 0);
}

// Makes a decoder the first time a code page is asked for and keeps it. The decoders are
// stateless, so a character cut off at the end of one piece of text cannot affect the next.
QStringDecoder& RtfParser::decoder(int codePage)
{
    auto found = decoders_.find(codePage);
    if (found != decoders_.end())
        return *found->second;
    auto made = std::make_unique<QStringDecoder>(DecoderName(codePage).toLatin1().constData(),
                                                 QStringConverter::Flag::Stateless);
    // Without a converter for the code page, windows-1252 stands in. It is stored under the number
    // asked for, so the failed attempt is not repeated.
    if (!made->isValid())
        made = std::make_unique<QStringDecoder>("windows-1252", QStringConverter::Flag::Stateless);
    return *decoders_.emplace(codePage, std::move(made)).first->second;
}

} // namespace platform
