/*
 * Turns a layout's TOML text into a checked Layout. The layout named common is read first and the
 * requested one is laid over it; either may extend another, which is read recursively and serves
 * as the base beneath it. The merged table is then copied into the struct, with defaults for
 * absent keys, and its ranges are checked last.
 */
#include "print/layout.h"

#include "base/error.h"
#include "base/files.h"

#include <QFile>

#include <toml++/toml.h>

namespace velkor {
namespace {

Error faulty(const QString& name, const QString& reason)
{
    // Name and reason go in by one call of arg, so a %1 inside either stays as it is.
    return {ErrorCode::Layout, QString("The layout %1 cannot be used: %2").arg(name, reason)};
}

/// A variant's keys replace its base's, except that tables such as [parts] are merged key by key.
void overlay(toml::table& base, const toml::table& variant)
{
    for (const auto& [key, value] : variant) {
        // Looking a key up does not add it to the base, so a new key goes to the else branch. An
        // array is replaced whole: a variant with two columns over a base with ten ends with two.
        if (toml::table* inner = base[key].as_table(); inner && value.is_table())
            overlay(*inner, *value.as_table());
        else
            base.insert_or_assign(key, value);
    }
}

toml::table read(const QString& name, const Folders& folders, const QStringList& extendedBy = {})
{
    // An office's file may extend the built-in layout of its own name.
    const QString builtIn = ":/layouts/" + name + ".toml";
    // If an office's "letter" extends "letter", the first read takes the office's file, the second
    // finds the name once in extendedBy and takes the built-in one, and a third would find it
    // twice and throw. So a circle of layouts comes to an end.
    const bool again = extendedBy.contains(name);
    if (again && (extendedBy.count(name) > 1 || !QFile::exists(builtIn)))
        throw faulty(name, "it extends itself.");
    const QString own = again ? QString() : folders.find(name + ".toml");
    const QByteArray text = readFile(own.isEmpty() ? builtIn : own);
    if (text.isEmpty())
        throw faulty(name, "there is no such layout.");

    toml::table table;
    try {
        table = toml::parse(text.toStdString());
    } catch (const toml::parse_error& failure) {
        throw faulty(name, QString("line %1: %2").arg(failure.source().begin.line).arg(failure.what()));
    }
    const auto baseName = table["extends"].value<std::string>();
    if (!baseName)
        return table;
    toml::table base = read(QString::fromStdString(*baseName), folders, QStringList(extendedBy) << name);
    overlay(base, table);
    return base;
}

QString text(toml::node_view<const toml::node> node)
{
    return QString::fromStdString(node.value_or(std::string()));
}

// A key that is absent or no array gives no elements. The views point into the parsed table and
// must not outlive it.
std::vector<toml::node_view<const toml::node>> elements(toml::node_view<const toml::node> node)
{
    std::vector<toml::node_view<const toml::node>> found;
    for (size_t i = 0; node[i]; ++i)
        found.push_back(node[i]);
    return found;
}

} // namespace

Layout Layout::load(const QString& name, const Folders& folders)
{
    toml::table merged = read("common", folders);
    overlay(merged, read(name, folders));
    const toml::table& file = merged;

    // The list keeps the order of Layout::Kind, because the index is cast to it: "labels" is 2,
    // Kind::Labels. A missing kind reads as empty text, gives -1 and is refused.
    const qsizetype kind = QStringList{"listing", "letter", "labels"}.indexOf(text(file["kind"]));
    if (kind < 0)
        throw faulty(name, "its kind must be listing, letter or labels.");

    Layout layout{.name = name,
                  .kind = Kind(kind),
                  .title = text(file["title"]),
                  .landscape = file["landscape"].value_or(false),
                  .office = text(file["office"]),
                  .total = text(file["total"]),
                  .body = text(file["body"]),
                  .across = file["across"].value_or(1),
                  .down = file["down"].value_or(1)};
    for (const auto line : elements(file["parameters"]))
        layout.parameters << text(line);
    for (const auto column : elements(file["columns"])) {
        Column& added = layout.columns.emplace_back(Column{text(column["field"]),
                                                           text(column["heading"]),
                                                           column["width"].value_or(10.0),
                                                           column["total"].value_or(false),
                                                           text(column["less"]),
                                                           {},
                                                           text(column["when"])});
        if (const toml::table* words = column["words"].as_table()) {
            for (const auto& [value, word] : *words)
                added.words[QString::fromUtf8(value.str())] = text(toml::node_view(word));
        }
    }
    for (const auto group : elements(file["groups"]))
        layout.groups.push_back(
            {text(group["by"]), text(group["heading"]), text(group["footer"]), group["new_page"].value_or(false)});
    if (const toml::table* parts = file["parts"].as_table()) {
        for (const auto& [key, part] : *parts)
            layout.parts[QString::fromUtf8(key.str())] = text(toml::node_view(part));
    }

    if (layout.kind == Kind::Listing ? layout.columns.empty() : layout.body.isEmpty())
        throw faulty(name, "it has nothing to print.");
    // Letters divides by across times down to count its sheets, so neither may be 0.
    const auto isSensibleCount = [](int count) { return count >= 1 && count <= 20; };
    // The negated comparison also catches a width of nan, which TOML allows and a test for 0 or
    // less would let by.
    if (!isSensibleCount(layout.across) || !isSensibleCount(layout.down)
        || std::ranges::any_of(layout.columns, [](const Column& column) { return !(column.width > 0); }))
        throw faulty(name, "a width or a count of labels is out of range.");
    return layout;
}

} // namespace velkor
