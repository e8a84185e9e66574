#pragma once

#include "print/layout.h"
#include "print/report.h"

#include <memory>

namespace velkor {

enum class Markup { Plain, Html };

/// One of a layout's Mustache templates, read once to be filled from many rows, as a letter is for each row.
/// It fills as `fillWording` does. Filling changes what it holds, so one Wording is filled on one thread at a time.
class Wording {
public:
    Wording(const QString& wording, const Layout& layout);
    ~Wording();

    [[nodiscard]] QString fill(const Report& report, int row, Markup markup = Markup::Plain, int firstRow = -1) const;

private:
    struct Form;

    const Layout* layout_;
    std::unique_ptr<Form> form_;
};

/// Fills one of a layout's Mustache templates from a row of the report's table (none when -1) and its named values.
/// A name that neither has is an Error. In a section, an empty value or a zero counts as false.
/// Given the first row of a group, `{{first.name}}` names that row's column, as a group's footer says where it began.
[[nodiscard]] QString fillWording(const QString& wording, const Layout& layout, const Report& report, int row,
                                  Markup markup = Markup::Plain, int firstRow = -1);

} // namespace velkor
