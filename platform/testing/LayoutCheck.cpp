/*
 * Walks a shown window's tree of widgets and lists what a user would see cut off, overlapping or
 * out of place. LayoutFaultsAtDefaultAndMinimumSize drives it: the window is shown, left to
 * settle, painted once and measured, then shrunk to its minimum and measured again. The painting
 * must come before the measuring, because controls that draw their own texts report them as last
 * painted. Walk gathers the faults in one list as it goes down the tree, and the tab heads are
 * added after it. The Expect functions turn a list that is not empty into a test failure.
 */
#include "platform/testing/LayoutCheck.h"

#include "platform/ui/DrawnTexts.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace testing_support {

namespace {

using platform::WithoutAccessKeys;

QString NameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

// Climbs from the control to the window and puts each name in front, so a fault reads like
// "page/frame/QLabel". The window's own name is left out; for the window itself the path is empty.
QString PathBelow(const QWidget& window, const QWidget& control)
{
    QStringList names;
    for (const QWidget* w = &control; w != nullptr && w != &window; w = w->parentWidget())
        names.prepend(NameOf(*w));
    return names.join(QLatin1Char('/'));
}

QString Text(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Compares with the object name alone, not with the class name NameOf falls back to: a control
// without an object name cannot be exempted by its class.
bool IsExempt(const QWidget& control, const QList<LayoutExemption>& exempt, LayoutExemption::Rule rule)
{
    for (const LayoutExemption& e : exempt)
        if (e.rule == rule && (e.control == QLatin1String("*") || control.objectName() == e.control))
            return true;
    return false;
}

// The families the install script brings; a text measured in another says nothing about the
// width it has on the machines the suite is tested on.
bool InstalledFamily(const QFont& font)
{
    // QFontInfo tells the family really used after font matching; the QFont itself would only
    // repeat the family asked for.
    const QString family = QFontInfo(font).family();
    return family.startsWith(QLatin1String("Liberation")) || family.startsWith(QLatin1String("DejaVu"));
}

// A measured width that rounds above the room by more than a pixel's antialiased edge.
bool Wider(qreal needed, int room)
{
    // In a room of 100, a need of 100.25 still fits (100.25 - 0.25 rounds up to 100), while 100.3
    // becomes 101 and is too wide.
    return std::ceil(needed - 0.25) > room;
}

// What a text needs in the room it is drawn in; a single line's lines each run unbroken.
QSizeF Needed(const platform::DrawnText& text)
{
    const QFontMetricsF metrics(text.font);
    if (text.wraps) {
        // The text is broken at the room's width but may run on below its height, so the height
        // returned can exceed the room's. A single word wider than the room shows up as excess
        // width.
        const QRectF bounds = metrics.boundingRect(QRectF(text.room), Qt::TextWordWrap, text.text);
        return bounds.size();
    }
    qreal widest = 0;
    const QStringList lines = text.text.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Splitting always gives at least one line, so even an empty text needs one line's height.
    return {widest, metrics.height() * lines.size()};
}

// The first and the last pixel row a line's letters ink, counted from its baseline: the line
// is painted as a control paints it, and every row with a visible part of a letter counts.
std::pair<int, int> InkedRows(const QFont& font, const QString& line)
{
    const QFontMetricsF metrics(font);
    // One line height of blank page on every side keeps letters that reach beyond their advance,
    // ascent or descent on the page, where they can be counted.
    const int margin = int(std::ceil(metrics.height()));
    QImage page(int(std::ceil(metrics.horizontalAdvance(line))) + 2 * margin, 3 * margin,
                QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // With a height of 15 and an ascent of 12 the page is 45 rows high and the baseline is row 27;
    // ink on rows 18 to 30 then comes back as {-9, 3}.
    const int baseline = margin + int(std::round(metrics.ascent()));
    painter.drawText(QPoint(margin, baseline), line);
    painter.end();
    // These start values stay when no pixel is inked, as with a line of spaces. The first row is
    // then greater than the last, which InkRows takes as "no ink".
    int first = page.height();
    int last = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qAlpha(page.pixel(x, y)) > 64) {
                first = std::min(first, y);
                last = y;
                // One inked pixel settles the row; the rest of it need not be looked at.
                break;
            }
    return {first - baseline, last - baseline};
}

// The pixel rows a text's ink takes where it stands in its room: the lines stacked from the
// room's top, middle or bottom as the text is aligned. {1, 0} for a text without ink.
std::pair<int, int> InkRows(const platform::DrawnText& text)
{
    const QFontMetricsF metrics(text.font);
    const QStringList lines = text.text.split(QLatin1Char('\n'));
    // For a room of 30 rows from row 10 and a block 20 high, the block starts at 10 when aligned
    // to the top, 15 when centred and 20 at the bottom. A block higher than its room starts above
    // it when centred or at the bottom, which is how cut tops come to light.
    const qreal block = metrics.height() * lines.size();
    qreal top = text.room.top();
    if (text.alignment & Qt::AlignBottom)
        top = text.room.top() + text.room.height() - block;
    else if (text.alignment & Qt::AlignVCenter)
        top = text.room.top() + (text.room.height() - block) / 2;
    int highest = std::numeric_limits<int>::max();
    int lowest = std::numeric_limits<int>::min();
    for (int i = 0; i < lines.size(); ++i) {
        const auto [first, last] = InkedRows(text.font, lines[i]);
        // An empty line has no ink but still takes up its height, since the next baseline is
        // counted from the line's index.
        if (first > last)
            continue;
        const int baseline = int(std::round(top + i * metrics.height() + metrics.ascent()));
        highest = std::min(highest, baseline + first);
        lowest = std::max(lowest, baseline + last);
    }
    if (highest > lowest)
        return {1, 0};
    return {highest, lowest};
}

QString Quoted(const QString& text)
{
    // Line breaks become spaces so that each fault stays on one line of the report.
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('"');
}

// The texts Qt's own controls draw, measured as the style lays them out.
QList<platform::DrawnText> LabelTexts(const QLabel& label)
{
    if (label.text().isEmpty() || label.pixmap().isNull() == false)
        return {};
    QString text = label.text();
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        // Markup takes no room on the screen, so only the plain text is measured. It is measured
        // in the label's own font, whatever fonts the markup sets.
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    if (label.hasSelectedText() || text.trimmed().isEmpty())
        return {};
    // A negative indent, Qt's default, leaves the indent to the label; it counts as none here. The
    // margin is taken off the left and right only.
    const int margin = label.margin() + std::max(0, label.indent());
    const QRect room = label.contentsRect().adjusted(margin, 0, -margin, 0);
    // A label treats "&" as an access key mark only when it has a buddy; without one the character
    // is drawn and must be measured.
    if (label.buddy() != nullptr)
        text = WithoutAccessKeys(text);
    return {{text, label.font(), room, label.wordWrap(), {}, label.alignment()}};
}

// The style is asked where the contents go, with an option filled as for painting, so the room
// follows the style in use. An icon takes its width and a gap of 4 pixels from the left: a 16
// pixel icon moves the text's room 20 pixels in.
template <class Button, class Option>
platform::DrawnText ButtonText(const Button& button, QStyle::SubElement contents, Option option)
{
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QRect room = button.style()->subElementRect(contents, &option, &button);
    if (!button.icon().isNull())
        room.setLeft(room.left() + button.iconSize().width() + 4);
    return {WithoutAccessKeys(button.text()), button.font(), room, false, {},
            Qt::AlignLeft | Qt::AlignVCenter};
}

// A drop-down list shows its current item in its field, the style shortening it with "...".
QList<platform::DrawnText> ComboText(const QComboBox& combo)
{
    // An editable list shows its text in a line edit, which scrolls instead of shortening it, so
    // there is nothing to measure.
    if (combo.isEditable() || combo.currentText().isEmpty())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.currentText = combo.currentText();
    option.frame = combo.hasFrame();
    QRect room =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    if (!combo.itemIcon(combo.currentIndex()).isNull())
        room.setLeft(room.left() + combo.iconSize().width() + 4);
    // The style draws the item a few pixels in from the field's edges.
    return {{combo.currentText(),
             combo.font(),
             room.adjusted(2, 0, -2, 0),
             false,
             {},
             Qt::AlignLeft | Qt::AlignVCenter}};
}

// Gives an empty list for controls of other kinds and for those without a caption; their texts are
// then not checked.
QList<platform::DrawnText> QtTexts(const QWidget& control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return ComboText(*combo);
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelTexts(*label);
    if (const auto* button = qobject_cast<const QPushButton*>(&control); button && !button->text().isEmpty())
        return {ButtonText(*button, QStyle::SE_PushButtonContents, QStyleOptionButton())};
    if (const auto* box = qobject_cast<const QCheckBox*>(&control); box && !box->text().isEmpty())
        return {ButtonText(*box, QStyle::SE_CheckBoxContents, QStyleOptionButton())};
    if (const auto* option = qobject_cast<const QRadioButton*>(&control); option && !option->text().isEmpty())
        return {ButtonText(*option, QStyle::SE_RadioButtonContents, QStyleOptionButton())};
    if (const auto* group = qobject_cast<const QGroupBox*>(&control); group && !group->title().isEmpty()) {
        // The style draws the title in bold, a few pixels in from either edge.
        QFont bold = group->font();
        bold.setBold(true);
        return {{WithoutAccessKeys(group->title()), bold, group->rect().adjusted(8, 0, -8, 0), false, {}}};
    }
    return {};
}

// A control that reports its own texts is believed before its Qt base class is looked at, so a
// derived button or label is not measured twice.
QList<platform::DrawnText> TextsOf(const QWidget& control)
{
    if (const auto* own = dynamic_cast<const platform::DrawsOwnTexts*>(&control))
        return own->DrawnTexts();
    return QtTexts(control);
}

// Serves for one walk of one window. It keeps references to the window and the exemptions, so both
// must outlive it.
class Walk {
public:
    Walk(const QWidget& window, const QList<LayoutExemption>& exempt, LayoutRules rules)
        : window_(window), exempt_(exempt), everything_(rules == LayoutRules::Everything)
    {
    }

    QList<LayoutFault> faults;

    // Goes down depth first. A window that is itself a scroll area is still walked; only scroll
    // areas inside it are passed over. A control with a Contents exemption has been checked by its
    // parent's turn already, and only what lies within it is skipped.
    void Children(const QWidget& parent)
    {
        // A scrolling view's viewport and bars are Qt's; what it shows moves under its frame.
        if (&parent != &window_ && qobject_cast<const QAbstractScrollArea*>(&parent) != nullptr)
            return;
        if (IsExempt(parent, exempt_, LayoutExemption::Contents))
            return;
        // Holds the siblings already passed, so each pair is compared once and the fault is noted
        // against the later one.
        QList<const QWidget*> shown;
        for (QObject* child : parent.children()) {
            auto* control = qobject_cast<QWidget*>(child);
            // isVisibleTo asks whether the control would show if the window did, so the answer
            // does not depend on the window being on screen. Child dialogs and popups are windows
            // of their own and have no place in this one.
            if (control == nullptr || control->isWindow() || !control->isVisibleTo(&window_))
                continue;
            // A control that fills its parent whole is the parent's surface (a painted
            // background, a page): the others lie on it.
            if (Check(parent, *control) && everything_ && control->geometry() != parent.rect()) {
                Overlaps(shown, *control);
                shown.append(control);
            }
            // Texts and children are looked at even when Check found an empty place or the control
            // fills its parent.
            if (everything_)
                Texts(*control);
            Children(*control);
        }
    }

private:
    // Whether the control lies inside its parent and the window.
    bool Check(const QWidget& parent, const QWidget& control)
    {
        // The result is false only for an empty place, which covers nothing and so cannot overlap.
        // A misplaced control is noted but still gives true and is compared with its siblings.
        const QRect place = control.geometry();
        if (place.isEmpty())
            return false;
        if (!parent.rect().contains(place)) {
            Note(control, QStringLiteral("%1 lies outside its parent %2 %3")
                              .arg(Text(place), NameOf(parent), Text(parent.rect())));
            // One fault for the misplacement is enough; the window test would often report the
            // same one again.
            return true;
        }
        // A control can lie inside its parent and still leave the window when the parent itself
        // sticks out, hence the second test in window coordinates.
        const QRect inWindow(control.mapTo(&window_, QPoint(0, 0)), place.size());
        if (!window_.rect().contains(inWindow))
            Note(control,
                 QStringLiteral("%1 lies outside the window %2").arg(Text(inWindow), Text(window_.rect())));
        return true;
    }

    void Overlaps(const QList<const QWidget*>& siblings, const QWidget& control)
    {
        if (IsExempt(control, exempt_, LayoutExemption::Overlap))
            return;
        for (const QWidget* sibling : siblings) {
            // Controls that only touch share no pixel: 10 wide at x 0 and 10 wide at x 10 have an
            // empty intersection. An Overlap exemption on either of the two silences the pair.
            const QRect common = sibling->geometry().intersected(control.geometry());
            if (common.isEmpty() || IsExempt(*sibling, exempt_, LayoutExemption::Overlap))
                continue;
            Note(control, QStringLiteral("%1 overlaps %2 %3 in %4")
                              .arg(Text(control.geometry()), NameOf(*sibling), Text(sibling->geometry()),
                                   Text(common)));
        }
    }

    void Texts(const QWidget& control)
    {
        if (IsExempt(control, exempt_, LayoutExemption::Text))
            return;
        for (const platform::DrawnText& text : TextsOf(control))
            Fits(control, text);
    }

    // The order matters: a text in a foreign font is reported for that alone, as its measurements
    // mean nothing here, and a text too large for its room is not also reported as cut. Being
    // covered by a child is tested first, whatever the font.
    void Fits(const QWidget& control, const platform::DrawnText& text)
    {
        if (text.text.isEmpty())
            return;
        Uncovered(control, text);
        if (!InstalledFamily(text.font)) {
            Note(control, QStringLiteral("%1 is measured in %2, not a font the install script brings")
                              .arg(Quoted(text.text), QFontInfo(text.font).family()));
            return;
        }
        // A room reaching beyond the control is clipped to it, since nothing is painted outside
        // the control.
        const QRect room = text.room.intersected(control.rect());
        const QSizeF needed = Needed(text);
        // A wrapped text's last line may lose its leading below the room.
        const qreal leading = std::max<qreal>(0, QFontMetricsF(text.font).leading()) + 1;
        // Height counts here for wrapped texts only; single lines are judged by their ink
        // afterwards. Without leading, a wrapped text 45 high fits a room of 44, because one pixel
        // is always forgiven, but not a room of 43.
        if (Wider(needed.width(), room.width()) ||
            (text.wraps && Wider(needed.height() - leading, room.height()))) {
            Note(control, QStringLiteral("%1 needs %2x%3 in %4 but has %5")
                              .arg(Quoted(text.text))
                              .arg(std::ceil(needed.width()))
                              .arg(std::ceil(needed.height()))
                              .arg(QFontInfo(text.font).family(), Text(room)));
            return;
        }
        if (!text.wraps && CutAtTopOrBottom(control, text))
            return;
        // Catches the opposite mistake: a control that shows a shortened text although the whole
        // one would have fitted.
        if (!text.whole.isEmpty() && text.whole != text.text &&
            !Wider(QFontMetricsF(text.font).horizontalAdvance(text.whole), room.width()))
            Note(control, QStringLiteral("%1 is shortened to %2 though it fits %3")
                              .arg(Quoted(text.whole), Quoted(text.text), Text(room)));
    }

    // A single line whose letters reach above or below what the control shows of its room
    // loses their tops or its descenders.
    bool CutAtTopOrBottom(const QWidget& control, const platform::DrawnText& text)
    {
        // A group box draws its title above its contents, in the margin it keeps for it.
        const QRect visible =
            qobject_cast<const QGroupBox*>(&control) ? control.rect() : control.contentsRect();
        // QRect::bottom() is the last row inside, so a room of 20 rows from row 10 shows rows 10
        // to 29, and ink on row 30 is cut.
        const QRect shown = text.room.intersected(visible);
        const auto [highest, lowest] = InkRows(text);
        if (highest > lowest || (highest >= shown.top() && lowest <= shown.bottom()))
            return false;
        Note(control, QStringLiteral("%1 inks rows %2 to %3 in %4 but only rows %5 to %6 show")
                          .arg(Quoted(text.text))
                          .arg(highest)
                          .arg(lowest)
                          .arg(QFontInfo(text.font).family())
                          .arg(shown.top())
                          .arg(shown.bottom()));
        return true;
    }

    // A control's own visible children must not lie over the text it paints under them.
    void Uncovered(const QWidget& control, const platform::DrawnText& text)
    {
        const int wrap = text.wraps ? int(Qt::TextWordWrap) : 0;
        // The bounds follow the text's alignment inside its room, so a child beside the words but
        // within the room is no fault. They are rounded outwards to whole pixels.
        const QRect inked = QFontMetricsF(text.font)
                                .boundingRect(QRectF(text.room), int(text.alignment) | wrap, text.text)
                                .toAlignedRect()
                                .intersected(control.rect());
        for (QObject* object : control.children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            if (child == nullptr || child->isWindow() || !child->isVisibleTo(&window_) ||
                IsExempt(*child, exempt_, LayoutExemption::Overlap))
                continue;
            // A child's geometry and the text's room are both in the control's coordinates and can
            // be compared directly. The fault and the exemption belong to the child, not to the
            // control that paints the text.
            const QRect over = child->geometry().intersected(inked);
            if (!over.isEmpty())
                Note(*child,
                     QStringLiteral("%1 lies over %2 of the text %3 of %4")
                         .arg(Text(child->geometry()), Text(over), Quoted(text.text), NameOf(control)));
        }
    }

    void Note(const QWidget& control, const QString& problem)
    {
        faults.append({NameOf(window_), PathBelow(window_, control), problem});
    }

    const QWidget& window_;
    const QList<LayoutExemption>& exempt_;
    bool everything_;
};

// The tab heads of Qt's tab bars are not widgets: each head's caption is checked against it.
void TabHeads(const QWidget& window, const QList<LayoutExemption>& exempt, QList<LayoutFault>& faults)
{
    // The search covers every depth below the window, so bars inside controls with a Contents
    // exemption are checked too; only a Text exemption on the bar itself spares it.
    for (const QTabBar* bar : window.findChildren<const QTabBar*>()) {
        if (!bar->isVisibleTo(&window) || IsExempt(*bar, exempt, LayoutExemption::Text))
            continue;
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            const QString caption = WithoutAccessKeys(bar->tabText(i));
            // A caption 50.2 wide with a style space of 24 needs 51 + 24 = 75 pixels; a 16 pixel
            // icon with its gap raises that to 95.
            int needed = int(std::ceil(QFontMetricsF(bar->font()).horizontalAdvance(caption))) + space;
            if (!bar->tabIcon(i).isNull())
                needed += bar->iconSize().width() + 4;
            if (needed > bar->tabRect(i).width())
                faults.append({NameOf(window), PathBelow(window, *bar),
                               QStringLiteral("the tab %1 needs %2 pixels but has %3")
                                   .arg(Quoted(caption))
                                   .arg(needed)
                                   .arg(Text(bar->tabRect(i)))});
        }
    }
}

// Takes the larger of each dimension: a set minimum of 300x50 and a layout's hint of 200x100 give
// 300x100. Without a layout only the set minimum counts, and if none was set the size is empty.
QSize MinimumSize(const QWidget& window)
{
    QSize minimum = window.minimumSize();
    if (window.layout() != nullptr)
        minimum = minimum.expandedTo(window.minimumSizeHint());
    return minimum;
}

// Takes its own copy of the found faults, so the size can be added to each problem without
// touching the caller's list.
void AddAt(QList<LayoutFault>& all, QList<LayoutFault> found, const QString& size)
{
    for (LayoutFault& fault : found) {
        fault.problem += QStringLiteral(" at ") + size;
        all.append(fault);
    }
}

// Writes a picture only when the environment variable names a folder. The file is called after the
// window and the size's label, so a later run replaces the pictures of an earlier one.
void SaveForLooking(const QWidget& window, const QPixmap& painted, const QString& size)
{
    const QString folder = qEnvironmentVariable("LAYOUT_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    painted.save(QDir(folder).filePath(NameOf(window) + QLatin1Char('-') + size + QStringLiteral(".png")));
}

// The window's faults as it stands now, after it has painted itself once (the suite's controls
// tell the places of their texts as they painted them).
QList<LayoutFault> FaultsNow(QWidget& window, const QList<LayoutExemption>& exempt, LayoutRules rules,
                             const QString& size)
{
    // The grab is what makes the window paint itself, and it happens whether or not a picture is
    // saved. Without it the texts could still have their places from before the resize.
    SaveForLooking(window, window.grab(), size);
    return ControlsOutsideTheirParents(window, exempt, rules);
}

} // namespace

// Measures the window as it stands, without showing, resizing or painting it; that is up to the
// caller. Under rules other than Everything only the places of controls are checked, not overlaps,
// texts or tab heads.
QList<LayoutFault> ControlsOutsideTheirParents(const QWidget& window, const QList<LayoutExemption>& exempt,
                                               LayoutRules rules)
{
    Walk walk(window, exempt, rules);
    walk.Children(window);
    if (rules == LayoutRules::Everything)
        TabHeads(window, exempt, walk.faults);
    return walk.faults;
}

void SettleLayout()
{
    // Anchored controls follow their container on a 10 ms timer; a few of its ticks suffice.
    for (int i = 0; i < 3; ++i) {
        // Delivers waiting layout requests first, so the timer ticks during the wait find the
        // containers at their new sizes.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(20);
    }
}

// Leaves the window shown and, when the two sizes differ, at its minimum size; it is not put back.
QList<LayoutFault> LayoutFaultsAtDefaultAndMinimumSize(QWidget& window, const QList<LayoutExemption>& exempt,
                                                       LayoutRules rules)
{
    if (!window.isVisible())
        window.show();
    SettleLayout();
    QList<LayoutFault> all;
    // Read after settling, as showing the window and laying it out can still change its size.
    const QSize standard = window.size();
    AddAt(all, FaultsNow(window, exempt, rules, QStringLiteral("default")),
          QStringLiteral("the default size %1x%2").arg(standard.width()).arg(standard.height()));
    const QSize minimum = MinimumSize(window);
    // One missing dimension is enough: 0x100 counts as empty too. The second pass is then left
    // out, as there is no size to shrink to.
    if (minimum.isEmpty()) {
        all.append({NameOf(window), QString(),
                    QStringLiteral("the window has no minimum size: its controls can be cut off")});
        return all;
    }
    if (minimum == standard)
        return all;
    window.resize(minimum);
    SettleLayout();
    // The size reported is the one the window really took, which may differ from the one asked
    // for.
    AddAt(all, FaultsNow(window, exempt, rules, QStringLiteral("minimum")),
          QStringLiteral("the minimum size %1x%2").arg(window.width()).arg(window.height()));
    return all;
}

QString Describe(const QList<LayoutFault>& faults)
{
    QStringList lines;
    // All three values go in with one call to arg, so a "%1" inside a caption is not taken for a
    // place to fill.
    for (const LayoutFault& f : faults)
        lines.append(QStringLiteral("%1: %2 %3").arg(f.window, f.control, f.problem));
    return lines.join(QLatin1Char('\n'));
}

void ExpectLaidOutWhole(QWidget& window, const QList<LayoutExemption>& exempt, LayoutRules rules)
{
    const QList<LayoutFault> faults = LayoutFaultsAtDefaultAndMinimumSize(window, exempt, rules);
    EXPECT_TRUE(faults.isEmpty()) << Describe(faults).toStdString();
}

// Each window is destroyed before the next one is made, so they do not influence each other. A
// fault in one does not stop the rest, and the trace adds the window's name to its failure.
void ExpectEveryWindowLaidOutWhole(const QList<WindowToCheck>& windows, LayoutRules rules)
{
    for (const WindowToCheck& w : windows) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<QWidget> window = w.make();
        ExpectLaidOutWhole(*window, w.exempt, rules);
    }
}

} // namespace testing_support
