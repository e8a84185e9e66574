#include "print/wording.h"

#include "base/error.h"
#include "print/rich_text_document.h"

#include <kainjow/mustache.hpp>

#include <QRegularExpression>

#include <deque>

namespace velkor {
namespace {

namespace mustache = kainjow::mustache;

/// Mustache itself does not tell a section's name from a variable's, so sections are given this mark.
constexpr char conditionMark = '?';
/// Rich text stands in the filled wording between two of these until it is put in, formatted, after escaping.
constexpr char richTextMark = '\x01';

std::string richTextPlace(const QString& name)
{
    return richTextMark + name.toStdString() + richTextMark;
}

std::string withMarkedSections(QString wording)
{
    static const QRegularExpression sectionTag(R"(\{\{([#^/])\s*)");
    return wording.replace(sectionTag, QString("{{\\1") + conditionMark).toStdString();
}

class Names : public mustache::basic_context<std::string> {
public:
    Names(const Layout& layout, const Report& report, int row, int firstRow)
        : layout_(layout), report_(report), row_(row), firstRow_(firstRow)
    {
    }

    void push(const mustache::data*) override {}
    void pop() override {}

    const mustache::data* get(const std::string& name) const override
    {
        if (name.starts_with(conditionMark)) {
            const QString asked = QString::fromStdString(name.substr(1));
            if (const auto rich = report_.richText.find(asked); rich != report_.richText.end())
                return &answers_.emplace_back(!rich->second.isEmpty());
            return &answers_.emplace_back(!valueOf(asked).isEmpty());
        }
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
        if (++partsIncluded_ > mostParts)
            throw Error(ErrorCode::Layout, QString("In the layout %1 a part includes itself.").arg(layout_.name));
        return &answers_.emplace_back(withMarkedSections(part->second));
    }

private:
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
    mutable std::deque<mustache::data> answers_;
    mutable size_t partsIncluded_ = 0;
};

} // namespace

QString fillWording(const QString& wording, const Layout& layout, const Report& report, int row, Markup markup,
                    int firstRow)
{
    mustache::mustache form(withMarkedSections(wording));
    form.set_custom_escape([markup](const std::string& text) {
        return markup == Markup::Html ? QString::fromStdString(text).toHtmlEscaped().replace('\n', "<br>").toStdString()
                                      : text;
    });
    Names names(layout, report, row, firstRow);
    const std::string filled = form.is_valid() ? form.render(names) : std::string();
    if (!form.is_valid())
        throw Error(ErrorCode::Layout,
                    QString("The layout %1 cannot be used: %2").arg(layout.name, form.error_message().c_str()));
    QString wordingFilled = QString::fromStdString(filled);
    for (const auto& [name, rtf] : report.richText) {
        const QString place = QString::fromStdString(richTextPlace(name));
        if (wordingFilled.contains(place))
            wordingFilled.replace(place, markup == Markup::Html ? htmlOfRtf(rtf) : plainTextOfRtf(rtf));
    }
    return wordingFilled;
}

} // namespace velkor
