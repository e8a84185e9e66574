/*
 * Fills a layout's wording with the values of a report by means of the Mustache library. Section
 * tags are marked before the template is parsed, so that the lookup class can answer a section
 * with yes or no and a variable with text. Rich text passes through the library as a placeholder
 * and is put in after escaping, as HTML or plain text. A Wording keeps its parsed template and
 * marked parts for repeated filling, whereas fillWording() builds one for a single use.
 */
#include "print/wording.h"

#include "base/error.h"
#include "print/rich_text_document.h"

#include <kainjow/mustache.hpp>

#include <QRegularExpression>

#include <deque>
#include <map>

namespace velkor {
namespace {

namespace mustache = kainjow::mustache;

/// Mustache itself does not tell a section's name from a variable's, so sections are given this mark.
constexpr char conditionMark = '?';
/// Rich text stands in the filled wording between two of these until it is put in, formatted, after escaping.
constexpr char richTextMark = '\x01';

// The mark on both sides keeps a name from being found inside a longer one, and HTML escaping
// leaves the mark alone.
std::string richTextPlace(const QString& name)
{
    return richTextMark + name.toStdString() + richTextMark;
}

// Turns {{#note}} into {{#?note}} and {{/note}} into {{/?note}}; opening and closing tags must
// change alike to stay a pair. Spaces before the name are dropped, so that the mark stands
// directly before it.
std::string withMarkedSections(QString wording)
{
    static const QRegularExpression sectionTag(R"(\{\{([#^/])\s*)");
    return wording.replace(sectionTag, QString("{{\\1") + conditionMark).toStdString();
}

// Answers the names the library comes across during one filling. Entering a section changes
// nothing about what a name means, so push() and pop() have nothing to do.
class Names : public mustache::basic_context<std::string> {
public:
    Names(const Layout& layout, const Report& report, int row, int firstRow, std::map<QString, mustache::data>& parts)
        : layout_(layout), report_(report), row_(row), firstRow_(firstRow), parts_(parts)
    {
    }

    void push(const mustache::data*) override {}
    void pop() override {}

    const mustache::data* get(const std::string& name) const override
    {
        // A marked name asks whether there is something to show: rich text or a value that is not
        // empty. The name must be known even so, or valueOf() throws.
        if (name.starts_with(conditionMark)) {
            const QString asked = QString::fromStdString(name.substr(1));
            if (const auto rich = report_.richText.find(asked); rich != report_.richText.end())
                return &answers_.emplace_back(!rich->second.isEmpty());
            return &answers_.emplace_back(!valueOf(asked).isEmpty());
        }
        // Rich text goes before a column or value of the same name.
        if (report_.richText.contains(QString::fromStdString(name)))
            return &answers_.emplace_back(richTextPlace(QString::fromStdString(name)));
        return &answers_.emplace_back(valueOf(QString::fromStdString(name)).toString().toStdString());
    }

    const mustache::data* get_partial(const std::string& name) const override
    {
        constexpr size_t mostParts = 200;
        const auto part = layout_.parts.find(QString::fromStdString(name));
        if (part == layout_.parts.end())
            throw unknown(QString::fromStdString(name));
        // Counts inclusions over the whole filling, not their depth; the 201st throws, which ends
        // a part that includes itself.
        if (++partsIncluded_ > mostParts)
            throw Error(ErrorCode::Layout, QString("In the layout %1 a part includes itself.").arg(layout_.name));
        // Marked once and kept for later fillings. Adding to a std::map does not move its entries,
        // so the address returned stays good.
        auto marked = parts_.find(part->first);
        if (marked == parts_.end())
            marked = parts_.emplace(part->first, withMarkedSections(part->second)).first;
        return &marked->second;
    }

private:
    // Looks in the current row first, then in the first row for names with the prefix, then among
    // the report's single values. "first.total" is cut by its six leading characters and read from
    // column "total" of row firstRow_. A negative row number means that there is no such row.
    [[nodiscard]] const Value& valueOf(const QString& name) const
    {
        if (const qsizetype column = report_.table.columns.indexOf(name); column >= 0 && row_ >= 0)
            return report_.table.rows[row_][column];
        if (const qsizetype column = report_.table.columns.indexOf(name.mid(6));
            firstRow_ >= 0 && name.startsWith("first.") && column >= 0)
            return report_.table.rows[firstRow_][column];
        const auto named = report_.values.find(name);
        if (named == report_.values.end())
            throw unknown(name);
        return named->second;
    }

    [[nodiscard]] Error unknown(const QString& name) const
    {
        return {ErrorCode::Layout,
                QString("The layout %1 names \"%2\", which it was not given.").arg(layout_.name, name)};
    }

    const Layout& layout_;
    const Report& report_;
    int row_;
    int firstRow_;
    std::map<QString, mustache::data>& parts_; ///< each with its sections marked, as first included
    // The library is given pointers to these answers. A deque does not move its elements when one
    // is added at the end, as a vector might.
    mutable std::deque<mustache::data> answers_;
    mutable size_t partsIncluded_ = 0;
};

// Line breaks are replaced after escaping, or the <br> tags would themselves be escaped.
std::string escaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().replace('\n', "<br>").toStdString();
}

} // namespace

/// The template read, and the parts it includes once they are first asked for. The library reads an included part
/// anew each time it is filled; the wording itself is read once.
struct Wording::Form {
    // `text` is declared before `form`, and the members are set in that order. `readable` records
    // whether the template parsed by itself, before a part was included.
    explicit Form(std::string marked) : text(std::move(marked)), form(text), readable(form.is_valid()) {}

    std::string text;
    mustache::mustache form;
    bool readable;
    std::map<QString, mustache::data> parts;
};

// Keeps the layout's address, so the layout must outlive this object.
Wording::Wording(const QString& wording, const Layout& layout)
    : layout_(&layout), form_(std::make_unique<Form>(withMarkedSections(wording)))
{
}

// Defined here, where Form is complete, as the unique_ptr needs it to be for deletion.
Wording::~Wording() = default;

// Although const, this sets the escape function and adds parts in the shared Form, so one Wording
// must not be filled from two threads at once.
QString Wording::fill(const Report& report, int row, Markup markup, int firstRow) const
{
    mustache::mustache& form = form_->form;
    if (markup == Markup::Html)
        form.set_custom_escape(escaped);
    else
        form.set_custom_escape([](const std::string& text) { return text; });
    Names names(*layout_, report, row, firstRow, form_->parts);
    const std::string filled = form.is_valid() ? form.render(names) : std::string();
    // Tested again after rendering, because a faulty part makes the form invalid only while it is
    // being filled.
    if (!form.is_valid()) {
        const QString message =
            QString("The layout %1 cannot be used: %2").arg(layout_->name, form.error_message().c_str());
        if (form_->readable) // a faulty part met in this filling spoils no other: the template is read again
            form = mustache::mustache(form_->text);
        throw Error(ErrorCode::Layout, message);
    }
    QString wordingFilled = QString::fromStdString(filled);
    for (const auto& [name, rtf] : report.richText) {
        const QString place = QString::fromStdString(richTextPlace(name));
        // Rich text is converted only if the wording uses it.
        if (wordingFilled.contains(place))
            wordingFilled.replace(place, markup == Markup::Html ? htmlOfRtf(rtf) : plainTextOfRtf(rtf));
    }
    return wordingFilled;
}

QString fillWording(const QString& wording, const Layout& layout, const Report& report, int row, Markup markup,
                    int firstRow)
{
    return Wording(wording, layout).fill(report, row, markup, firstRow);
}

} // namespace velkor
