#pragma once

#include <vector>

namespace velkor::testing {

/// One member of every row, in the rows' order: what a check compares a column of stored rows with.
template <class Row, class Member>
[[nodiscard]] std::vector<Member> column(const std::vector<Row>& rows, Member Row::*member)
{
    std::vector<Member> values;
    values.reserve(rows.size());
    for (const Row& row : rows)
        values.push_back(row.*member);
    return values;
}

} // namespace velkor::testing
