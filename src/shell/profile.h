#pragma once

#include <QStringList>

#include <array>

namespace velkor {

/// The customers whose rules differ. `Kestrow | Orvale` is either of them.
enum Customer : unsigned {
    Fenmark = 1U << 0,
    Carrowdale = 1U << 1,
    Ashvane = 1U << 2,
    Kestrow = 1U << 3,
    Orvale = 1U << 4,
    Brackwater = 1U << 5,
    Narrowby = 1U << 6,
    Glimmerton = 1U << 7,
    Harrowvale = 1U << 8,
    Mistleford = 1U << 9,
    Larkmoor = 1U << 10,
    Pellinor = 1U << 11,
    Wendmere = 1U << 12,
    Tiverane = 1U << 13,
};

constexpr Customer operator|(Customer a, Customer b)
{
    return Customer(unsigned(a) | unsigned(b));
}

/// Which customers a text names, by containing their words in any letter case. It may name several, or none.
class Profile {
public:
    explicit Profile(const QString& county);

    [[nodiscard]] bool is(Customer anyOf) const { return (named_ & anyOf) != 0; }

private:
    unsigned named_ = 0;
};

template <class T>
struct Otherwise {
    T value;
};

template <class T>
constexpr Otherwise<T> otherwise(T value)
{
    return {value};
}

/// One decision that differs between customers: the first branch that matches wins.
template <class T>
class ByProfile {
public:
    struct Branch {
        Customer customers{};
        T value{};
    };

    constexpr ByProfile(std::initializer_list<Branch> branches, Otherwise<T> rest) : rest_(rest.value)
    {
        size_t place = 0;
        for (const Branch& branch : branches)
            branches_.at(place++) = branch;
    }

    [[nodiscard]] T operator()(Profile profile) const
    {
        for (const Branch& branch : branches_) {
            if (profile.is(branch.customers))
                return branch.value;
        }
        return rest_;
    }

private:
    std::array<Branch, 14> branches_{};
    T rest_;
};

/// The customer values that an office can choose from. Tiverane's is typed by hand.
[[nodiscard]] QStringList countynames();

} // namespace velkor
