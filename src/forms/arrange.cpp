/*
 * Turns lists of Items into Qt layouts, from the inside out. The box layouts come from one routine
 * that settles margin, spacing and stretch, and the functions above it change only what they need
 * otherwise. Layouts start without a parent: group and tabPage install theirs on a new widget,
 * which then owns the controls, while the others hand back a layout that the caller must install.
 */
#include "forms/arrange.h"

#include "forms/theme.h"

#include <QGridLayout>
#include <QRegularExpression>

namespace velkor {
namespace {

// An item with neither pointer becomes a stretch of 1 whatever its own stretch says, so two spares
// in a box share the room equally.
QLayout* filled(QBoxLayout* box, const std::vector<Item>& items)
{
    box->setContentsMargins({});
    box->setSpacing(theme::gap);
    for (const Item& item : items) {
        if (item.widget)
            box->addWidget(item.widget, item.stretch);
        else if (item.layout)
            box->addLayout(item.layout, item.stretch);
        else
            box->addStretch(1);
    }
    return box;
}

} // namespace

Item growing(Item item, int shares)
{
    item.stretch = shares;
    return item;
}

QLayout* row(const std::vector<Item>& items)
{
    return filled(new QHBoxLayout, items);
}

QLayout* column(const std::vector<Item>& items)
{
    return filled(new QVBoxLayout, items);
}

QLayout* captioned(const std::vector<std::pair<QString, Item>>& lines)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(theme::gap);
    grid->setVerticalSpacing(theme::tight);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (const auto& [caption, item] : lines) {
        QLabel* shown = label(caption, "note");
        grid->addWidget(shown, line, 0);
        if (item.widget) {
            // Without the left alignment Qt would centre a box of bounded width in the wide second
            // column.
            const bool narrow = item.widget->maximumWidth() < QWIDGETSIZE_MAX;
            // "C&heck": Alt+H puts the cursor in the box.
            QString name = caption;
            if (name.contains(QRegularExpression("&[^&]"))) {
                shown->setBuddy(item.widget);
                // The placeholder saves doubled signs while single ones are dropped: "&Tax && fee"
                // is announced as "Tax & fee".
                name.replace("&&", "\x01").remove('&').replace('\x01', '&');
            }
            item.widget->setAccessibleName(name);
            grid->addWidget(item.widget, line, 1, narrow ? Qt::AlignLeft : Qt::Alignment());
        } else {
            grid->addLayout(item.layout, line, 1);
        }
        ++line;
    }
    return grid;
}

QWidget* group(const QString& title, Item content)
{
    auto* card = new QFrame;
    theme::setRole(card, "card");
    // Titles come as the office's screens had them, some with blanks around them that only push them off the edge.
    const QString shown = title.trimmed();
    // A title stands close over what it names; what it names keeps the gap between its own controls, which a
    // layout of no spacing of its own would otherwise take from the title's.
    if (auto* grid = qobject_cast<QGridLayout*>(content.layout)) {
        // Asked per direction because QGridLayout::spacing() answers -1 when the two differ, and
        // setSpacing would overwrite both.
        if (grid->horizontalSpacing() < 0)
            grid->setHorizontalSpacing(theme::gap);
        if (grid->verticalSpacing() < 0)
            grid->setVerticalSpacing(theme::gap);
    } else if (content.layout && content.layout->spacing() < 0) {
        content.layout->setSpacing(theme::gap);
    }
    QLayout* heading = shown.isEmpty() ? nullptr : column({label(shown, "title"), content});
    if (heading)
        heading->setSpacing(theme::tight);
    QLayout* inside = heading ? column({growing(heading, content.stretch), spare}) : column({content, spare});
    // The closing spare keeps content at the top of a taller card. Content that grows must not
    // share with it: at 1 share each it would get only half the spare room. takeAt hands over the
    // item, hence the delete.
    if (content.stretch > 0)
        delete inside->takeAt(inside->count() - 1);
    inside->setContentsMargins(theme::margin, theme::gap, theme::margin, theme::gap);
    card->setLayout(inside);
    return card;
}

QWidget* tabPage(Item content)
{
    auto* page = new QWidget;
    QLayout* inside = column({growing(content)});
    inside->setContentsMargins(theme::tight, theme::tight, theme::tight, theme::tight);
    page->setLayout(inside);
    return page;
}

QLayout* centred(QWidget* content, int width)
{
    content->setFixedWidth(width);
    // The width is fixed, so the spares on either side split what is left evenly.
    return column({spare, row({spare, content, spare}), spare});
}

QLabel* label(const QString& text, const char* role)
{
    auto* shown = new QLabel(text);
    // Keeps Qt from reading text that looks like markup as rich text.
    shown->setTextFormat(Qt::PlainText);
    theme::setRole(shown, role);
    return shown;
}

QLabel* paragraph(const QString& text, const char* role)
{
    QLabel* shown = label(text, role);
    shown->setWordWrap(true);
    return shown;
}

} // namespace velkor
