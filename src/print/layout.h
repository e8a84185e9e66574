#pragma once

#include "platform/folders.h"

#include <QStringList>

#include <map>
#include <vector>

namespace velkor {

/// A report layout, read from a TOML file. docs/layouts.md tells an office how to write one.
/// Every text in it is a Mustache template.
struct Layout {
    enum class Kind { Listing, Letter, Labels };

    struct Column {
        QString field;
        QString heading;
        double width = 10; ///< in proportion to the other columns
        bool total = false;
        QString less;                     ///< a field subtracted from this one, for a difference the table lacks
        std::map<QString, QString> words; ///< what a value prints as, where the stored value is a code
        QString when;                     ///< a named value without which the column is left out
    };

    struct Group {
        QString by; ///< a new group begins where this field changes
        QString heading;
        QString footer; ///< the caption of the group's totals; none without it
        bool newPage = false;
    };

    QString name;
    Kind kind = Kind::Listing;
    QString title;
    bool landscape = false;
    std::map<QString, QString> parts; ///< what `{{> name}}` includes

    // A listing
    QString office;
    QStringList parameters;
    std::vector<Column> columns;
    std::vector<Group> groups;
    QString total; ///< the caption of the grand totals; none without it

    // Letters and labels
    QString body;
    int across = 1;
    int down = 1;

    /// The office's own file of that name along the search path, or else the built-in one.
    [[nodiscard]] static Layout load(const QString& name, const Folders& folders);
};

} // namespace velkor
