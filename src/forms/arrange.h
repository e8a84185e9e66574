#pragma once

#include <QBoxLayout>
#include <QLabel>

// The words in which a screen declares where its controls stand. The tab order follows the order of declaration.
namespace velkor {

/// A widget, a layout, or (when it is neither) spare room.
struct Item {
    Item() = default;
    Item(QWidget* shown) : widget(shown) {}
    Item(QLayout* arranged) : layout(arranged) {}

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int stretch = 0;
};

inline constexpr Item spare;

/// Lets the item take the spare room, in proportion to `shares`.
[[nodiscard]] Item growing(Item item, int shares = 1);

[[nodiscard]] QLayout* row(const std::vector<Item>& items);
[[nodiscard]] QLayout* column(const std::vector<Item>& items);
/// Controls under one another, each behind its caption.
[[nodiscard]] QLayout* captioned(const std::vector<std::pair<QString, Item>>& lines);
/// Related controls on a card under a title, which may be empty.
[[nodiscard]] QWidget* group(const QString& title, Item content);
/// One page of a set of tabs, with the theme's margin inside the tab's frame.
[[nodiscard]] QWidget* tabPage(Item content);
/// Keeps content of a modest width in the middle of a full screen.
[[nodiscard]] QLayout* centred(QWidget* content, int width);

/// One line of plain text; the role is one of the theme's, such as "note", "title" or "warning".
[[nodiscard]] QLabel* label(const QString& text, const char* role = "");
/// Plain text that wraps.
[[nodiscard]] QLabel* paragraph(const QString& text, const char* role = "");

} // namespace velkor
